/*
 * Exercises the static Loader from the first load, which starts the resource system on demand, to
 * sprites delivered by a routine and templates built into nodes. Each load through LoadAsset is
 * given back at once, so resources and bundles last until the end of the frame, while the objects
 * handed out live on for as long as someone holds them. Whether a start-up hook is set before the
 * first load decides between bundles and the loose file tree, so WithStartupObject has to come
 * first in a test that wants bundles.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRegistration.h"
#include "game/ResourceFramework/ABundle.h"
#include "game/ResourceFramework/BundleManager.h"
#include "game/ResourceFramework/Loader.h"
#include "game/ResourceFramework/ResourceAwaiter.h"
#include "tests/game/ResourceFramework/Content.h"
#include "tests/game/ResourceFramework/ResourceFixture.h"

namespace {

using ResourceFramework::Loader;
using ResourceFramework::ResourceManager;
using ResourceFramework::TestAccess;

const std::string kIcon = "Assets/Vorella/Icon.json";
const std::string kBadge = "Assets/Vorella/Badge.json";
const std::string kBroken = "Assets/Vorella/Broken.png";

std::string TextAt(const std::string& url) {
    const auto text = Loader::LoadAsset<eng::TextAsset>(url);
    return text ? std::string(text->text()) : "<none>";
}

// Stands in for the play-time service: awaits the load one frame at a time, then hands over
// the picture.
class SpriteHost final : public eng::Behaviour {
  public:
    // The url and the action are taken by value because the routine is suspended across frames and
    // outlives the caller's arguments. The awaited resource is not unloaded here, so it remains
    // registered after delivery. Without a result the action is not called.
    eng::Routine WaitLoadAndSet(std::string url, Loader::SpriteAction action) {
        const auto awaiter = ResourceManager::instance.LoadWithAwaiter(url);
        while (!awaiter->IsCompleted()) co_await eng::NextFrame();
        if (awaiter->GetResult()) action(awaiter->GetResult()->GetAsset<eng::Sprite>());
    }
};

class LoaderTest : public test::ResourceTest {
  protected:
    void SetUp() override {
        // Index 0 is ui.ab, the first bundle SharedContent lists; the extra assets must go there
        // to sit beside Pic.png.
        auto content = test::SharedContent();
        content[0].assets.push_back(
            test::Template(kIcon, R"({"name": "Icon", "components": [{"type": "Image",
                       "sprite": "Assets/Vorella/Pic.png"}]})"));
        // A damaged picture in an intact bundle, which a template needs beside a sound one.
        content[0].assets.push_back({kBroken, eng::AssetKind::Texture, test::Bytes(64, 0x5A), {}});
        test::ContentAsset badge = test::Template(kBadge, R"({"name": "Badge", "children": [
            {"name": "Good", "components": [{"type": "Image", "sprite": "Assets/Vorella/Pic.png"}]},
            {"name": "Bad", "components": [{"type": "Image", "sprite": "Assets/Vorella/Broken.png"}]}]})");
        // Both pictures are listed as dependencies of the template, so they are loaded along with
        // it as well as by the images that show them.
        badge.needs = {test::kPic, kBroken};
        content[0].assets.push_back(badge);
        // The content is only written out. The manager is left unstarted so that the first load of
        // a test has to do it.
        test::WriteContent(dataDir().path(), content);
    }

    // The start-up object exists, in bundle mode.
    void WithStartupObject() {
        // Answering false selects bundle mode. The counter shows how often the loader asks, which
        // should be once however many loads follow.
        Loader::startup.loadEdit = [this]() -> std::optional<bool> {
            ++startupAsked;
            return false;
        };
    }

    int startupAsked = 0;
};

TEST_F(LoaderTest, TheFirstLoadInitialisesBundleModeOnceAndEveryLoadIsReleasedAtOnce) {
    WithStartupObject();
    EXPECT_EQ(TextAt(test::kA), "a");
    EXPECT_EQ(TextAt(test::kB), "b");
    EXPECT_EQ(startupAsked, 1);
    EXPECT_FALSE(ResourceManager::instance.editor());
    // Loading A takes a hold on B and C. The separate load of B raises its count to 2 and its
    // release brings it back to 1, so A alone has reached 0.
    EXPECT_EQ(TestAccess::ResourcesToFree(), 1u) << "A, released at once; it holds B and C";
    // Freeing A releases B and C in the same pass, so one frame is enough to empty the registry
    // and close both bundles.
    RunFrames(1);
    EXPECT_FALSE(TestAccess::Registered(test::kA));
    EXPECT_FALSE(TestAccess::Registered(test::kC));
    EXPECT_EQ(TestAccess::OpenBundle("ui.ab"), nullptr);
    EXPECT_EQ(TextAt(test::kA), "a") << "a later frame opens the bundle again";
    EXPECT_EQ(startupAsked, 1);
}

TEST_F(LoaderTest, AnAssetInNoBundleIsAbsentAndRegistersNothing) {
    WithStartupObject();
    // An unknown url is an ordinary answer and not an error: the result is null, nothing is
    // registered, and the log stays free of errors.
    EXPECT_EQ(Loader::LoadAsset<eng::TextAsset>(test::kNowhere), nullptr);
    EXPECT_FALSE(TestAccess::Registered(test::kNowhere));
    EXPECT_EQ(Loader::Instantiate(test::kNowhere, nullptr), nullptr);
    EXPECT_EQ(log().Count(eng::LogLevel::Error), 0u);
}

TEST_F(LoaderTest, TheFileUrlBuilderIsCutBackToItsPrefixForEveryName) {
    WithStartupObject();
    // The result is ignored; this load is here because the first one starts the bundle manager,
    // and GetFileUrl needs its callback.
    TextAt(test::kB);
    const std::string prefix = dataDir().str() + "/AssetBundle/Android/";
    EXPECT_EQ(ResourceFramework::BundleManager::instance.GetFileUrl("a"), prefix + "a");
    // If the name from the call before were still in the builder, this would end in "ab" instead
    // of "b".
    EXPECT_EQ(ResourceFramework::BundleManager::instance.GetFileUrl("b"), prefix + "b");
}

TEST_F(LoaderTest, LoadsOfOneFrameShareTheOpenBundleAndTheirObjectsOutliveIt) {
    WithStartupObject();
    const auto texture = Loader::LoadAsset<eng::Texture>(test::kPic);
    // The texture's resource has already been released, but the bundle stays open until the frame
    // ends, so the loads below can share its handle.
    const auto handle = TestAccess::OpenBundle("ui.ab")->assetBundle();
    EXPECT_EQ(Loader::LoadAsset<eng::Texture>(test::kPic), texture);
    EXPECT_EQ(TestAccess::OpenBundle("ui.ab")->assetBundle(), handle);
    const auto sprite = Loader::LoadAsset<eng::Sprite>(test::kPic);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture(), texture);
    RunFrames(1);
    EXPECT_EQ(TestAccess::OpenBundle("ui.ab"), nullptr);
    // Closing the bundle does not destroy these objects, because the test still holds them.
    EXPECT_TRUE(texture->IsAlive());
    EXPECT_TRUE(sprite->IsAlive());
}

// A picture whose resource and bundle were freed while a panel still shows it must not be decoded
// into a second copy when another panel asks for it; once nobody holds it, it is loaded anew.
TEST_F(LoaderTest, AnObjectStillHeldIsHandedOutAgainAfterItsBundleClosed) {
    WithStartupObject();
    auto sprite = Loader::LoadAsset<eng::Sprite>(test::kPic);
    ASSERT_TRUE(sprite);
    // Ends the frame so that the bundle closes. From here on an open ui.ab would mean that the
    // picture was loaded again.
    RunFrames(1);
    ASSERT_EQ(TestAccess::OpenBundle("ui.ab"), nullptr);
    EXPECT_EQ(Loader::LoadAsset<eng::Sprite>(test::kPic), sprite);
    EXPECT_EQ(TestAccess::OpenBundle("ui.ab"), nullptr) << "nothing was loaded for it";
    // The same url twice checks the batch path too: both entries must be met by the sprite still
    // held.
    const std::string twice[] = {test::kPic, test::kPic};
    const auto together = Loader::Assets().LoadTogether(twice, eng::AssetKind::Sprite);
    EXPECT_EQ(TestAccess::OpenBundle("ui.ab"), nullptr) << "nor when loaded together";

    // The weak pointer observes the sprite without owning it. Once expired, it proves that neither
    // the loader nor the batch result keeps the sprite alive, so the next request has to open the
    // bundle again.
    const std::weak_ptr<eng::Sprite> gone = sprite;
    sprite.reset();
    ASSERT_TRUE(gone.expired());
    const auto fresh = Loader::LoadAsset<eng::Sprite>(test::kPic);
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->IsAlive());
    EXPECT_NE(TestAccess::OpenBundle("ui.ab"), nullptr);
}

TEST_F(LoaderTest, ABundleNamedInTheManifestButMissingOnDiskLeavesItsAssetsAbsent) {
    WithStartupObject();
    const auto file = test::BundleFolder(dataDir().path()) / "shared.ab";
    std::filesystem::remove(file);
    // The second round shows that the failure repeats cleanly in a later frame. A depends on B,
    // whose bundle is gone, and must still load from ui.ab each time.
    for (int frame = 0; frame < 2; ++frame) {
        EXPECT_EQ(Loader::LoadAsset<eng::TextAsset>(test::kB), nullptr);
        EXPECT_EQ(TextAt(test::kA), "a");
        RunFrames(1);
    }
    EXPECT_TRUE(Logged(file.string(), eng::LogLevel::Error));
    EXPECT_FALSE(TestAccess::Registered(test::kB));
}

TEST_F(LoaderTest, WithoutAStartupObjectAssetsComeFromTheLooseFileTree) {
    // With the bundles deleted and no start-up hook set, the texts and pictures can come only from
    // the loose files.
    std::filesystem::remove_all(test::BundleFolder(dataDir().path()));
    EXPECT_EQ(TextAt(test::kA), "a");
    EXPECT_TRUE(ResourceManager::instance.editor());
    EXPECT_TRUE(Loader::LoadAsset<eng::Sprite>(test::kPic));
    RunFrames(1);
    EXPECT_TRUE(TestAccess::Registered(test::kA)) << "editor loads are not given back";
}

TEST_F(LoaderTest, AnAwaitedPictureIsHandedOverAsASpriteByThePlayTimeService) {
    WithStartupObject();
    SpriteHost& host = world().CreateNode("GameOnlyTime").AddComponent<SpriteHost>();
    std::vector<std::string> asked;
    // The hook captures locals of this test by reference, so it is valid only while the test body
    // runs.
    Loader::startup.setASprite = [&](const std::string& url, Loader::SpriteAction action) {
        asked.push_back(url);
        host.StartRoutine(host.WaitLoadAndSet(url, std::move(action)));
    };
    std::shared_ptr<eng::Sprite> delivered;
    Loader::LoadAwaiterAsset(test::kPic, [&](std::shared_ptr<eng::Sprite> s) { delivered = s; });
    Loader::LoadAwaiterAsset(test::kNowhere, [&](std::shared_ptr<eng::Sprite>) {
        ADD_FAILURE() << "an url in no bundle is never delivered";
    });
    // The url in no bundle is filtered out before the service is asked, so it starts no routine.
    EXPECT_EQ(asked, std::vector<std::string>{test::kPic});
    ASSERT_TRUE(RunUntil([&] { return delivered != nullptr; }));
    // Two more frames give a pending release the chance to take effect; the resource must still be
    // registered after them.
    RunFrames(2);
    EXPECT_TRUE(delivered->IsAlive()) << "the awaited picture stays loaded";
    EXPECT_TRUE(TestAccess::Registered(test::kPic));
}

TEST_F(LoaderTest, AnInstantiatedTemplateGetsItsPicturesThroughTheLoader) {
    // The "Image" type named in the template has to be known to the registry before Instantiate
    // can build the component.
    eng::RegisterUiComponents(eng::ComponentRegistry::Instance());
    WithStartupObject();
    eng::Node& parent = world().CreateNode("Canvas");
    eng::Node* icon = Loader::Instantiate(kIcon, &parent);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->parent(), &parent);
    const auto* image = icon->GetComponent<eng::Image>();
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(image->sprite);
    EXPECT_EQ(image->sprite->rect().w, 4);
    RunFrames(1);
    // The picture's resource has been freed by now; the sprite lives on because the image
    // component holds it.
    EXPECT_FALSE(TestAccess::Registered(test::kPic));
    EXPECT_TRUE(image->sprite->IsAlive());
}

// The picture is loaded three ways for one template (as its dependency, side by side with the
// template's other pictures, and by the image that shows it): a damaged one is decoded, and its
// damage reported, once; the image that misses it says so under its own name.
TEST_F(LoaderTest, ADamagedPictureATemplateNamesIsReportedOnceAndTheRestIsShown) {
    eng::RegisterUiComponents(eng::ComponentRegistry::Instance());
    WithStartupObject();
    eng::Node& parent = world().CreateNode("Canvas");
    eng::Node* badge = Loader::Instantiate(kBadge, &parent);
    ASSERT_NE(badge, nullptr);
    const auto* good = badge->Find("Good")->GetComponent<eng::Image>();
    const auto* bad = badge->Find("Bad")->GetComponent<eng::Image>();
    ASSERT_TRUE(good && bad);
    EXPECT_TRUE(good->sprite);
    EXPECT_FALSE(bad->sprite);
    std::size_t reports = 0;
    // Adds 1 for each error that begins with the picture's own path. The image's complaint begins
    // with "Bad: " and is therefore left out of the count.
    for (const auto& entry : log().Entries())
        reports += entry.level == eng::LogLevel::Error && entry.text.starts_with(kBroken + ": ");
    EXPECT_EQ(reports, 1u);
    EXPECT_TRUE(Logged("Bad: sprite '" + kBroken + "' is missing", eng::LogLevel::Error));
}

}  // namespace
