/*
 * Loads real packaged content through the loader instead of content written by the test. It checks
 * that a rig brings its dependencies with it, logs no error, and is freed with them when the frame
 * ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/assets/AssetFactory.h"
#include "engine/render/Sprite.h"
#include "engine/rig/RigData.h"
#include "engine/rig/RigRegistration.h"
#include "game/ResourceFramework/Loader.h"
#include "game/ResourceFramework/ResourceManager.h"
#include "tests/game/ResourceFramework/ResourceFixture.h"

namespace {

using ResourceFramework::Loader;
using ResourceFramework::ResourceManager;
using ResourceFramework::TestAccess;

// The loader over the packaged data folder the build baked.
class ShippedContentTest : public test::ResourceTest {
  protected:
    // The base fixture pointed the content folder at an empty temporary one; dropping that setting
    // lets the loader find the built data.
    void SetUp() override {
        ::unsetenv("VORELLA_CONTENT_DIR");
        // Rig assets need their factory entry before the first load.
        eng::RegisterRigAssets(eng::AssetFactory::Instance());
        Loader::startup.loadEdit = [] { return std::optional<bool>(false); };
    }
};

TEST_F(ShippedContentTest, ARigLoadsWithItsPicturesAndEverythingIsFreedAtTheFramesEnd) {
    const std::string rig = "Assets/Vorella/Rig/152000101/magic.rig.json";
    const auto data = Loader::LoadAsset<eng::RigData>(rig);
    ASSERT_TRUE(data);
    // Refers to the manager's table and not to the resource, so it can still be read after the rig
    // is freed.
    const auto& needs = ResourceManager::instance.ResourceDependencyDic.at(rig);
    ASSERT_FALSE(needs.empty());
    for (const auto& need : needs) EXPECT_TRUE(TestAccess::Registered(need)) << need;
    EXPECT_TRUE(Loader::LoadAsset<eng::Sprite>("Assets/Vorella/DynamicUI/headicon/head1.png"));
    EXPECT_EQ(log().Count(eng::LogLevel::Error), 0u);

    // The test releases nothing itself: loads made through the loader are given back by the
    // frame's end.
    RunFrames(1);
    EXPECT_FALSE(TestAccess::Registered(rig));
    for (const auto& need : needs) EXPECT_FALSE(TestAccess::Registered(need)) << need;
    EXPECT_TRUE(data->IsAlive());
}

}  // namespace
