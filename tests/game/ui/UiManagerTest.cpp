#include "game/ui/UiManager.h"

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/render/Png.h"
#include "engine/ui/CanvasScaler.h"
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
    static inline int inits = 0;
    void Init(eng::Node& obj) override {
        UiBase::Init(obj);
        ++inits;
    }
    void Hide() override { HideAndUnload(); }
};

class UiManagerTest : public test::UiTest {};

TEST_F(UiManagerTest, PadModeFollowsTheScreenShape) {
    struct Case {
        int w, h;
        UiManager::MatchMode mode;
        bool pad;
        float match;
    };
    const Case cases[] = {
        {1080, 1920, UiManager::MatchMode::Vertical, false, 0},
        {1080, 1920, UiManager::MatchMode::Horizontal, false, 1},
        {1536, 2048, UiManager::MatchMode::Vertical, true, 1},
        {1536, 2048, UiManager::MatchMode::Horizontal, true, 1},
    };
    for (const Case& c : cases) {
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
    RunFrames(1);
    TornPanel* second = TornPanel::Ins();
    ASSERT_NE(second, nullptr);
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
    manager.LoadSprite("dressitem", path);
    EXPECT_EQ(assets->loads[path + ".png"], 2);
}

TEST_F(UiManagerTest, SkeletalDataIsLoadedOncePerRigUntilTheCachesAreCleared) {
    UiManager& manager = MakeManager();
    const std::string url = "Assets/Vorella/Rig/152000101/magic.rig.json";
    auto a = manager.LoadRig(152000101);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(manager.LoadRig(152000101), a);
    EXPECT_EQ(assets->loads[url], 1);
    manager.CleanSpAndRig();
    EXPECT_TRUE(manager.RigDic.empty());
    EXPECT_NE(manager.LoadRig(152000101), nullptr);
    EXPECT_EQ(assets->loads[url], 2);
}

TEST_F(UiManagerTest, MissingTemplateIsAnErrorNamingItsUrlAndNothingIsCached) {
    UiManager& manager = MakeManager();
    EXPECT_EQ(manager.LoadUi(PanelUrl("Nowhere")), nullptr);
    EXPECT_EQ(TornPanel::Ins(), nullptr);
    EXPECT_TRUE(Logged("Assets/Vorella/Templates/Nowhere.json", eng::LogLevel::Error));
    EXPECT_TRUE(manager.PanelDic.empty());
    RunFrames(2);
}

TEST_F(UiManagerTest, ItemsAreUncachedAndPlacedUnderTheirParent) {
    WriteFile("Assets/Vorella/Templates/Plain.json", kPlainPanel);
    UiManager& manager = MakeManager();
    eng::Node& holder = manager.node().AddChild("Holder");
    eng::Node* a = manager.LoadItem(PanelUrl("Plain"), &holder);
    eng::Node* b = manager.Load3dItem(PanelUrl("Plain"), nullptr);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->parent(), &holder);
    EXPECT_EQ(b->parent(), &world().Root());
    EXPECT_TRUE(manager.PanelDic.empty());
}

}  // namespace
