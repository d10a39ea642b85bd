/*
 * Checks how UiManager fits its canvas to the screen, loads panels, items, pictures and rigs, and
 * lets them go again. Panels are cached in PanelDic, pictures in SpDic and rigs in RigDic; the
 * load counts in `assets` tell a cache hit from a second load. Templates and pictures are written
 * to a scratch folder that is searched before the packaged files, so each must be there before it
 * is first asked for. Two small panels that tear themselves down when hidden show what happens to
 * the caches when their nodes are freed.
 */
#include "game/ui/UiManager.h"

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/render/Png.h"
#include "engine/rig/RigGraphic.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Screen.h"
#include "game/ui/UiPanel.h"
#include "tests/game/ui/UiTestScene.h"

namespace {

constexpr const char* kPlainPanel = R"({"name": "Plain", "children": [{"name": "Inner"}]})";

// A panel that is torn down when hidden, counting its initialisations.
class TornPanel : public UiPanel<TornPanel> {
  public:
    static inline const std::string LoadPath = PanelUrl("TornPanel");
    // Static, so the count carries over from one test to the next; a test that reads it sets it to
    // zero first.
    static inline int inits = 0;
    void Init(eng::Node& obj) override {
        UiBase::Init(obj);
        ++inits;
    }
    void Hide() override { HideAndUnload(); }
};

// A panel torn down when hidden whose pictures come through the manager's caches: a shared one,
// one of its own and the character of rig 152000101.
class PicturePanel : public UiPanel<PicturePanel> {
  public:
    static inline const std::string LoadPath = PanelUrl("PicturePanel");
    static inline const std::string kShared = "Assets/Vorella/DynamicUI/headicon/head1";
    static inline const std::string kOwn = "Assets/Vorella/DynamicUI/headicon/head2";
    static constexpr int kRig = 152000101;
    // Both pictures are requested under LoadPath, the same key that ReleasePictures is given
    // later. The results go straight into the images, so outside the cache the panel's nodes are
    // the only holders it creates.
    void Init(eng::Node& obj) override {
        UiBase::Init(obj);
        // Init reaches the manager through the static instance, so one has to exist before the
        // panel is built.
        UiManager& manager = *UiManager::_instance;
        obj.AddChild("shared").AddComponent<eng::Image>().sprite =
            manager.LoadSprite(LoadPath, kShared);
        obj.AddChild("own").AddComponent<eng::Image>().sprite = manager.LoadSprite(LoadPath, kOwn);
        eng::RigGraphic::Create(obj, manager.LoadRig(kRig));
    }
    void Hide() override { HideAndUnload(); }
};

class UiManagerTest : public test::UiTest {
  protected:
    // Four opaque white pixels of four bytes each make the 16 bytes. `path` has no extension, as
    // in the manager's cache keys; the file and the load counts use ".png". A failed assert here
    // returns from this helper only, and the calling test goes on.
    void WritePicture(const std::string& path) const {
        const eng::Bitmap pixel{2, 2, std::vector<std::uint8_t>(16, 255)};
        std::filesystem::create_directories((Root() / path).parent_path());
        ASSERT_EQ(eng::WritePng(pixel, (Root() / (path + ".png")).string()), "");
    }
    // The manager over PicturePanel's template and both its pictures.
    UiManager& PicturePanelScene() {
        WriteFile("Assets/Vorella/Templates/PicturePanel.json", R"({"name": "PicturePanel"})");
        WritePicture(PicturePanel::kShared);
        WritePicture(PicturePanel::kOwn);
        return MakeManager();
    }
};

TEST_F(UiManagerTest, PadModeFollowsTheScreenShape) {
    struct Case {
        int w, h;
        UiManager::MatchMode mode;
        bool pad;
        float match;
    };
    // 1080 / 1920 is 0.5625 and 1536 / 2048 is 0.75; only the wider shape counts as a pad. A pad
    // matches by height (1) in both modes, while the narrow screen follows the mode: 0 for
    // Vertical, 1 for Horizontal.
    const Case cases[] = {
        {1080, 1920, UiManager::MatchMode::Vertical, false, 0},
        {1080, 1920, UiManager::MatchMode::Horizontal, false, 1},
        {1536, 2048, UiManager::MatchMode::Vertical, true, 1},
        {1536, 2048, UiManager::MatchMode::Horizontal, true, 1},
    };
    for (const Case& c : cases) {
        // The size is set before the manager is made, because MakeManager activates the canvas as
        // its last step and no frame runs before the checks.
        eng::Screen::SetSize(c.w, c.h);
        UiManager& manager = MakeManager(c.mode);
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(manager.IsPad, c.pad);
        EXPECT_FLOAT_EQ(manager.node().GetComponent<eng::CanvasScaler>()->matchWidthOrHeight,
                        c.match);
        if (c.pad) {
            EXPECT_FLOAT_EQ(manager.padscale, 0.421875f);
        }
        EXPECT_FALSE(manager.NotClick->activeSelf());
        eng::Destroy(manager.node());
    }
}

TEST_F(UiManagerTest, LoadUiCachesByKeyAndLeavesTheCachedPanelAlone) {
    WriteFile("Assets/Vorella/Templates/Plain.json", kPlainPanel);
    UiManager& manager = MakeManager();
    const std::string key = PanelUrl("Plain");
    eng::Node* first = manager.LoadUi(key);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parent(), &manager.node());
    // Moved and scaled away from the template's values, so a second LoadUi that laid the cached
    // panel out again would be noticed.
    eng::SetLocalPosition(*first, {40, 50, 0});
    first->rect().localScale = {2, 2, 1};

    EXPECT_EQ(manager.LoadUi(key), first);
    EXPECT_FLOAT_EQ(eng::GetLocalPosition(*first).x, 40);
    EXPECT_FLOAT_EQ(first->rect().localScale.x, 2);
    EXPECT_EQ(assets->loads[key], 1);
}

TEST_F(UiManagerTest, ResourcesFolderFormMakesAnUncachedInstanceEachCall) {
    WriteFile("Resources/FeedBackPanel.json", R"({"name": "FeedBackPanel"})");
    UiManager& manager = MakeManager();
    // With `true` the name is looked up in the Resources folder instead of by full url. Nothing
    // enters PanelDic, so the manager cannot hand the same instance out again.
    eng::Node* a = manager.LoadUi("FeedBackPanel", true);
    eng::Node* b = manager.LoadUi("FeedBackPanel", true);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_TRUE(manager.PanelDic.empty());
}

TEST_F(UiManagerTest, TornDownPanelIsBuiltAndInitialisedAgainOnItsNextIns) {
    WriteFile("Assets/Vorella/Templates/TornPanel.json", kPlainPanel);
    MakeManager();
    TornPanel::inits = 0;
    TornPanel* first = TornPanel::Ins();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TornPanel::Ins(), first);
    EXPECT_EQ(TornPanel::inits, 1);

    first->Show();
    first->Hide();
    // The frame lets the teardown finish; `first` must not be used after it.
    RunFrames(1);
    TornPanel* second = TornPanel::Ins();
    ASSERT_NE(second, nullptr);
    // The count shows the rebuild, not a comparison of pointers, since a new panel may sit at an
    // old address.
    EXPECT_EQ(TornPanel::inits, 2);
    EXPECT_TRUE(second->GetNode()->IsAlive());
    EXPECT_EQ(UiManager::_instance->PanelDic.count(TornPanel::LoadPath), 1u);
}

TEST_F(UiManagerTest, OnePictureIsLoadedOnceForEveryPanelThatAsks) {
    eng::Bitmap pixel{2, 2, std::vector<std::uint8_t>(16, 255)};
    std::filesystem::create_directories(Root() / "Assets/Vorella/DynamicUI/headicon");
    ASSERT_EQ(
        eng::WritePng(pixel, (Root() / "Assets/Vorella/DynamicUI/headicon/head1.png").string()),
        "");
    UiManager& manager = MakeManager();
    const std::string path = "Assets/Vorella/DynamicUI/headicon/head1";
    // The first argument names who asks. Two different panels still share one sprite, because the
    // cache goes by the picture's path.
    auto a = manager.LoadSprite(PanelUrl("UiLive"), path);
    auto b = manager.LoadSprite(PanelUrl("UiRank"), path);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(assets->loads[path + ".png"], 1);

    // A missing picture is cached as absent; clearing the caches asks again.
    EXPECT_EQ(manager.LoadSprite("dressitem", "Assets/none"), nullptr);
    EXPECT_EQ(manager.LoadSprite("dressitem", "Assets/none"), nullptr);
    EXPECT_EQ(assets->loads["Assets/none.png"], 1);
    EXPECT_TRUE(Logged("Assets/none.png", eng::LogLevel::Error));
    manager.CleanSpAndRig();
    // `a` and `b` still hold the earlier sprite, yet the picture is read again: clearing empties
    // the cache whoever holds its entries.
    manager.LoadSprite("dressitem", path);
    EXPECT_EQ(assets->loads[path + ".png"], 2);
}

// Opening and closing a panel again and again must not grow the caches: once the panel is freed
// they keep only what someone still holds, and each opening finds what is still shared.
TEST_F(UiManagerTest, APanelOpenedAndClosedAgainLeavesTheCachesAsTheyWere) {
    UiManager& manager = PicturePanelScene();
    // Held by the test for all rounds, so this picture stays shared when the panel goes.
    const std::shared_ptr<eng::Sprite> held = manager.LoadSprite("test", PicturePanel::kShared);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(manager.LoadSprite("test", "Assets/none"), nullptr);
    // A copy of the map with two entries, the held sprite and the null kept for "Assets/none".
    // Comparing with it later checks the pointers as well as the keys.
    const auto before = manager.SpDic;

    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        PicturePanel* panel = PicturePanel::Ins();
        ASSERT_NE(panel, nullptr);
        panel->Show();
        RunFrames(1);
        EXPECT_EQ(panel->GetNode()->Find("shared")->GetComponent<eng::Image>()->sprite, held);
        ASSERT_NE(panel->GetNode()->Find("own")->GetComponent<eng::Image>()->sprite, nullptr);
        EXPECT_EQ(manager.RigDic.count(PicturePanel::kRig), 1u);
        panel->Hide();
        // Gives the teardown time to free the nodes, and the caches time to drop what only those
        // nodes held.
        RunFrames(2);
        // What the panel alone used is gone; the shared picture and the known-missing one stay.
        EXPECT_EQ(manager.SpDic, before);
        EXPECT_TRUE(manager.RigDic.empty());
        EXPECT_EQ(assets->loads[PicturePanel::kShared + ".png"], 1);
        // The panel's own picture is read afresh at each opening, so after round 3 it stands at 3
        // loads while the shared one stays at 1.
        EXPECT_EQ(assets->loads[PicturePanel::kOwn + ".png"], round);
    }
}

// A panel torn down in a frame that builds the next one can let its pictures go before its
// nodes are freed; what another holder shares stays.
TEST_F(UiManagerTest, APanelsPicturesCanGoAtOnceBeforeItsNodes) {
    UiManager& manager = PicturePanelScene();
    const std::shared_ptr<eng::Sprite> held = manager.LoadSprite("test", PicturePanel::kShared);
    PicturePanel* panel = PicturePanel::Ins();
    ASSERT_NE(panel, nullptr);
    eng::Image& own = *panel->GetNode()->Find("own")->GetComponent<eng::Image>();
    // A weak pointer does not count as a holder, so it expires as soon as the cache and the image
    // have both let go.
    const std::weak_ptr<eng::Sprite> ownPicture = own.sprite;
    // No frame runs between this call and the checks: the release has to clear the live image
    // itself and not wait for the node to be freed.
    manager.ReleasePictures(PicturePanel::LoadPath);
    EXPECT_TRUE(ownPicture.expired());
    EXPECT_EQ(own.sprite, nullptr);
    EXPECT_EQ(manager.SpDic.at(PicturePanel::kShared), held);
    EXPECT_EQ(manager.PanelDic.count(PicturePanel::LoadPath), 1u) << "the panel itself stays";
}

// Inside a panel that stays open, a picture it no longer shows is kept a while (it may come back
// with the next tab or turn) and then let go; one still shown stays.
TEST_F(UiManagerTest, APictureNoLongerShownLeavesTheCacheAfterAWhile) {
    WritePicture(PicturePanel::kShared);
    WritePicture(PicturePanel::kOwn);
    UiManager& manager = MakeManager();
    const std::shared_ptr<eng::Sprite> shown = manager.LoadSprite("test", PicturePanel::kShared);
    // The result is thrown away, as is the rig's below, so the cache is the only holder of both;
    // `shown` keeps the other picture in use.
    manager.LoadSprite("test", PicturePanel::kOwn);
    manager.LoadRig(PicturePanel::kRig);
    // One second short of the limit, so both unused entries must still be there.
    RunFor(static_cast<float>(UiManager::kKeepUnused) - 1);
    EXPECT_EQ(manager.SpDic.count(PicturePanel::kOwn), 1u);
    EXPECT_EQ(manager.RigDic.count(PicturePanel::kRig), 1u);
    manager.LoadSprite("test", PicturePanel::kOwn);
    EXPECT_EQ(assets->loads[PicturePanel::kOwn + ".png"], 1) << "still cached";
    // Now one second past the limit. The picture goes although it was asked for again two seconds
    // ago, because nobody kept the result.
    RunFor(2);
    EXPECT_EQ(manager.SpDic.count(PicturePanel::kOwn), 0u);
    EXPECT_TRUE(manager.RigDic.empty());
    EXPECT_EQ(manager.SpDic.at(PicturePanel::kShared), shown);
}

TEST_F(UiManagerTest, SkeletalDataIsLoadedOncePerRigUntilTheCachesAreCleared) {
    UiManager& manager = MakeManager();
    const std::string url = "Assets/Vorella/Rig/152000101/magic.rig.json";
    auto a = manager.LoadRig(152000101);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(manager.LoadRig(152000101), a);
    EXPECT_EQ(assets->loads[url], 1);
    // `a` still holds the rig here, but the clear drops the entry all the same, and the next
    // request reads the file a second time.
    manager.CleanSpAndRig();
    EXPECT_TRUE(manager.RigDic.empty());
    EXPECT_NE(manager.LoadRig(152000101), nullptr);
    EXPECT_EQ(assets->loads[url], 2);
}

TEST_F(UiManagerTest, MissingTemplateIsAnErrorNamingItsUrlAndNothingIsCached) {
    UiManager& manager = MakeManager();
    EXPECT_EQ(manager.LoadUi(PanelUrl("Nowhere")), nullptr);
    // This test writes no template for TornPanel, so Ins() has to give null instead of a
    // half-built panel.
    EXPECT_EQ(TornPanel::Ins(), nullptr);
    EXPECT_TRUE(Logged("Assets/Vorella/Templates/Nowhere.json", eng::LogLevel::Error));
    EXPECT_TRUE(manager.PanelDic.empty());
    // No check follows: the frames are there to run whatever a failed load might have left in the
    // world.
    RunFrames(2);
}

TEST_F(UiManagerTest, ItemsAreUncachedAndPlacedUnderTheirParent) {
    WriteFile("Assets/Vorella/Templates/Plain.json", kPlainPanel);
    UiManager& manager = MakeManager();
    eng::Node& holder = manager.node().AddChild("Holder");
    eng::Node* a = manager.LoadItem(PanelUrl("Plain"), &holder);
    // With no parent given, this form puts the item under the world's root and not under the
    // canvas.
    eng::Node* b = manager.Load3dItem(PanelUrl("Plain"), nullptr);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->parent(), &holder);
    EXPECT_EQ(b->parent(), &world().Root());
    EXPECT_TRUE(manager.PanelDic.empty());
}

}  // namespace
