/*
 * Loads a rig and a template that shows it from real files in a temporary data directory, where
 * other rig tests parse text or use prepared assets. The fixture registers the rig's asset and
 * component types and writes the files; each test then asks the loose file source for them by
 * path. One test follows the whole way from file to animated component, and the other removes a
 * picture first to see that the loss stays local.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/AssetFactory.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/LooseFileSource.h"
#include "engine/assets/Template.h"
#include "engine/rig/RigGraphic.h"
#include "engine/rig/RigRegistration.h"
#include "tests/engine/rig/TestAssets.h"
#include "tests/support/WorldFixture.h"

namespace {

namespace fs = std::filesystem;

// The sample rig as loose files on disk (its pictures as PNGs) and a template showing it, read
// through the asset layer with the rig's registrations.
class RigAssetsTest : public test::WorldTest {
  protected:
    RigAssetsTest() {
        eng::RegisterRigAssets(eng::AssetFactory::Instance());
        eng::RegisterRigComponents(eng::ComponentRegistry::Instance());
        // The pictures go first because neither copy_file nor ofstream creates directories, so
        // Assets/Test/Rig has to exist by the next statement.
        test::TestAssets().WritePictures(dataDir().path());
        fs::copy_file(fs::path(RIG_TEST_DATA) / "sample.rig.json",
                      dataDir().path() / "Assets/Test/Rig/sample.rig.json");
        // The stream is a temporary, closed at the end of the statement, so the template is
        // complete on disk before a test reads it.
        std::ofstream(dataDir().path() / "Assets/Test/Person.json") << R"({"name": "Person",
            "components": [{"type": "RigGraphic", "rig": "Assets/Test/Rig/sample.rig.json",
                            "animation": "jump", "loop": false}]})";
    }

    // Built before the constructor's body writes the files, so it has to find them when Get is
    // called.
    eng::LooseFileSource files{dataDir().path()};
};

TEST_F(RigAssetsTest, RigFilesAndTemplatesLoadThroughTheAssetLayer) {
    const auto rig =
        files.Get<eng::RigData>("Assets/Test/Rig/sample.rig.json", eng::AssetKind::RigData);
    ASSERT_TRUE(rig);
    EXPECT_EQ(rig->slots().size(), 25u);
    const auto head = rig->FindAttachment(rig->FindSlot("head"), "head");
    ASSERT_TRUE(head && head->sprite);
    EXPECT_EQ(head->sprite->texture()->width(), 150) << "the picture decoded from its PNG";

    const auto person =
        files.Get<eng::Template>("Assets/Test/Person.json", eng::AssetKind::Template);
    ASSERT_TRUE(person);
    // The same source is passed on, so that the rig path inside the template can be resolved.
    eng::Node& node = person->Instantiate(world().CreateNode("stage"), files);
    auto* graphic = node.GetComponent<eng::RigGraphic>();
    ASSERT_TRUE(graphic);
    ASSERT_TRUE(graphic->state().current());
    EXPECT_EQ(graphic->state().current()->animationName(), "jump");
    EXPECT_FALSE(graphic->state().current()->loop());
    // 0.4 s is the top of the jump, where the root stands at 140.
    RunFor(0.4f);
    EXPECT_NEAR(graphic->skeleton().FindBone("root")->y, 140, 0.5f);
    EXPECT_EQ(log().Count(eng::LogLevel::Warning), 0u);
}

TEST_F(RigAssetsTest, MissingPictureFileIsNamedAndTheRestShows) {
    // Removed before the first Get, so the rig cannot have loaded the picture already.
    fs::remove(dataDir().path() / "Assets/Test/Rig/hair.png");
    const auto rig =
        files.Get<eng::RigData>("Assets/Test/Rig/sample.rig.json", eng::AssetKind::RigData);
    ASSERT_TRUE(rig);
    EXPECT_TRUE(
        Logged("rig Assets/Test/Rig/sample.rig.json: skin.hair.hair.picture: picture "
               "\"Assets/Test/Rig/hair.png\" not found",
               eng::LogLevel::Error));
    // The attachment itself must still be found; only its sprite is empty.
    EXPECT_FALSE(rig->FindAttachment(rig->FindSlot("hair"), "hair")->sprite);
    EXPECT_TRUE(rig->FindAttachment(rig->FindSlot("head"), "head")->sprite);
}

}  // namespace
