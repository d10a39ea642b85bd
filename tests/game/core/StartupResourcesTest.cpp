/*
 * Runs the start-up objects over packaged bundles and checks which source a load uses, when a
 * released load is freed, how awaited pictures arrive and what stays cached. The fixture writes
 * the content and names its folder in an environment variable; a test then places GameMain, which
 * sets the mode, before its first load, and runs frames where freeing or delivery needs them.
 * Loader state, host and variable outlive a single test, so the fixture's destructor clears them.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/assets/Template.h"
#include "engine/assets/TextAsset.h"
#include "engine/host/RecordingHost.h"
#include "engine/render/Material.h"
#include "game/ResourceFramework/Loader.h"
#include "game/ResourceFramework/ResourceManager.h"
#include "game/core/EaseUse.h"
#include "game/core/GameMain.h"
#include "game/core/GameOnlyTime.h"
#include "game/foundation/Tools.h"
#include "tests/game/ResourceFramework/TestAccess.h"
#include "tests/game/ResourceFramework/TestContent.h"
#include "tests/game/core/ProfileFixture.h"

namespace {

using ResourceFramework::Loader;
using ResourceFramework::ResourceManager;
using ResourceFramework::TestAccess;

const std::string kText = "Assets/Vorella/Notes/hello.txt";
const std::string kPicture = "Assets/Vorella/DynamicUI/headicon/head1.png";
const std::string kTemplate = "Assets/Vorella/Templates/Card.json";
const std::string kRigFolder = "Assets/Vorella/Rig/152000101/";

test::ContentAsset Material(std::string url) {
    return {std::move(url), eng::AssetKind::Material, test::TextBytes(R"({"shader": "Grey"})"), {}};
}

// The first scene's start-up objects over a packaged data folder of one bundle, in the test's
// temporary folder.
class StartupResourcesTest : public test::ProfileTest {
  protected:
    StartupResourcesTest() : host(std::make_shared<eng::RecordingHost>()) {
        eng::HostBridge::Install(host);
        TestAccess::Reset();
        ::setenv("VORELLA_CONTENT_DIR", dataDir().str().c_str(), 1);
        test::WriteContent(
            dataDir().path(),
            {{"notes", {test::Text(kText, "hello"), test::Picture(kPicture)}, {}},
             {"shared",
              {test::Template(kTemplate, R"({"name": "Card"})"),
               Material(kRigFolder + "magic_Material.mat"), Material(QX::Tools::kGrayMaterialUrl)},
              {}}});
    }
    ~StartupResourcesTest() override {
        // The world's teardown has to be done before the loader state, the folder variable and the
        // host are taken away from under its objects.
        WorldTest::TearDown();
        TestAccess::Reset();
        ::unsetenv("VORELLA_CONTENT_DIR");
        eng::HostBridge::Install(nullptr);
    }

    GameMain& PlaceGameMain(bool loadEdit) {
        eng::Node& node = world().CreateNode("GameMain");
        // The node stays inactive while the component is added, so _isLoadEdit has its value
        // before activation starts GameMain. On an active node the mode could be picked from the
        // default.
        node.SetActive(false);
        auto& main = node.AddComponent<GameMain>();
        main._isLoadEdit = loadEdit;
        node.SetActive(true);
        return main;
    }

    std::shared_ptr<eng::RecordingHost> host;
};

TEST_F(StartupResourcesTest, TheStartUpObjectPicksTheModeAndFreesReleasedLoadsAtFrameEnd) {
    PlaceGameMain(false);
    const auto text = Loader::LoadAsset<eng::TextAsset>(kText);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "hello");
    EXPECT_FALSE(ResourceManager::instance.editor()) << "bundles, as the scene says";
    EXPECT_TRUE(TestAccess::Registered(kText)) << "released, kept until the frame ends";
    RunFrames(1);
    // The asset leaves the registry although the test still holds text, so a caller's pointer does
    // not keep a load registered or its bundle open.
    EXPECT_FALSE(TestAccess::Registered(kText));
    EXPECT_FALSE(TestAccess::OpenBundle("notes")) << "its bundle closes with it";
}

TEST_F(StartupResourcesTest, EditorModeReadsTheLooseFiles) {
    PlaceGameMain(true);
    // The same path loads in bundle mode too, so the load alone would not show the mode; the
    // editor flag does.
    EXPECT_TRUE(Loader::LoadAsset<eng::TextAsset>(kText));
    EXPECT_TRUE(ResourceManager::instance.editor());
}

TEST_F(StartupResourcesTest, AwaitedPicturesAreDeliveredOnceByThePlayTimeService) {
    PlaceGameMain(true);
    world().CreateNode("GameOnlyTime").AddComponent<GameOnlyTime>();
    int delivered = 0, missing = 0;
    std::shared_ptr<eng::Sprite> sprite;
    Loader::LoadAwaiterAsset(kPicture, [&](std::shared_ptr<eng::Sprite> s) {
        ++delivered;
        sprite = std::move(s);
    });
    Loader::LoadAwaiterAsset("Assets/Vorella/DynamicUI/headicon/none.png",
                             [&](std::shared_ptr<eng::Sprite>) { ++missing; });
    // Delivery may take some frames, so the loop allows up to 600 and stops at the first one. The
    // five frames after it give a second delivery the chance to show up.
    for (int i = 0; i < 600 && delivered == 0; ++i) RunFrames(1);
    RunFrames(5);
    EXPECT_EQ(delivered, 1);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(missing, 0) << "a load that finds no picture calls nothing";
}

TEST_F(StartupResourcesTest, AssetShortcutsGoThroughTheLoader) {
    PlaceGameMain(false);
    EXPECT_TRUE(EaseUse::LoadTemplate(kTemplate));
    EXPECT_FALSE(EaseUse::LoadTemplate("Assets/Vorella/Templates/None.json"));
    // LoadMat is given the folder alone; the material packed there is magic_Material.mat.
    EXPECT_TRUE(EaseUse::LoadMat(kRigFolder));
    // A new Tools starts without a cached material, and removing it at the end keeps the cache
    // from reaching the next test.
    QX::Tools::SetInstance(std::make_unique<QX::Tools>());
    const auto gray = QX::Tools::Instance().GetUIGray();
    ASSERT_TRUE(gray);
    // The end of the frame frees released loads, so the same pointer afterwards shows that Tools
    // keeps the material itself.
    RunFrames(1);
    EXPECT_EQ(QX::Tools::Instance().GetUIGray(), gray) << "loaded once, then cached";
    QX::Tools::SetInstance(nullptr);
}

}  // namespace
