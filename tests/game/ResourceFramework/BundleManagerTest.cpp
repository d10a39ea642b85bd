/*
 * Drives the shared BundleManager directly and watches how bundles are opened, counted, shared and
 * closed. The fixture starts the manager with a callback that records each bundle name it has to
 * resolve, so the tests can tell a real opening from the reuse of an open handle. Releasing only
 * lowers a count; closing happens when a frame is run, which is why the tests call RunFrames
 * between an UnLoad and the checks on closed bundles. The last test walks through the error kinds
 * and exact messages raised by misuse.
 */
#include <gtest/gtest.h>

#include "tests/game/ResourceFramework/ExpectError.h"

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <vector>

#include "engine/assets/TextAsset.h"
#include "game/ResourceFramework/Bundle.h"
#include "game/ResourceFramework/BundleAsync.h"
#include "game/ResourceFramework/BundleManager.h"
#include "game/ResourceFramework/NullObjectError.h"
#include "game/ResourceFramework/ResourceManager.h"
#include "tests/game/ResourceFramework/Content.h"
#include "tests/game/ResourceFramework/ResourceFixture.h"

namespace {

using ResourceFramework::BundleManager;
using ResourceFramework::ResourceManager;
using ResourceFramework::TestAccess;

BundleManager& Bundles() {
    return BundleManager::instance;
}

// Bundles are released at the resource manager's end of frame, as in the game.
class BundleManagerTest : public test::ResourceTest {
  protected:
    void SetUp() override {
        UseBundles(test::SharedContent());
        // The callback runs when a bundle's file path is needed. It notes the name and then
        // resolves it below the test's own data folder.
        Bundles().Initialize(
            "Android",
            [this](const std::string& name) {
                opened.push_back(name);
                return (test::BundleFolder(dataDir().path()) / name).string();
            },
            8);
        // Names resolved during Initialize are dropped, so the exact lists compared below hold
        // only what a test itself caused to open.
        opened.clear();
    }

    std::vector<std::string> opened;  // bundle names whose file path was asked for
};

TEST_F(BundleManagerTest, ResourcesOfOneBundleShareItsHandle) {
    const auto b = ResourceManager::instance.Load(test::kB, false);
    const auto c = ResourceManager::instance.Load(test::kC, false);
    const auto shared = TestAccess::OpenBundle("shared.ab");
    ASSERT_TRUE(shared);
    // B and C each hold the bundle once, giving 2, while the single entry in `opened` shows that
    // the second load reused the handle.
    EXPECT_EQ(shared->reference(), 2);
    EXPECT_EQ(opened, std::vector<std::string>{"shared.ab"});
    EXPECT_TRUE(shared->assetBundle()->isOpen());
}

TEST_F(BundleManagerTest, ADependencyOpensFirstAndClosesInTheSamePass) {
    const auto ui = Bundles().Load("ui.ab");
    // The dependency's path is asked for before that of the bundle that was requested, so
    // shared.ab is open by the time ui.ab is.
    EXPECT_EQ(opened, (std::vector<std::string>{"shared.ab", "ui.ab"}));
    ASSERT_EQ(ui->dependencies().size(), 1u);
    const auto shared = ui->dependencies()[0];
    EXPECT_EQ(shared->url(), "shared.ab");
    // The one reference belongs to ui.ab; the test's own pointer does not count as a hold.
    EXPECT_EQ(shared->reference(), 1);

    Bundles().UnLoad(ui);
    RunFrames(1);
    EXPECT_EQ(TestAccess::OpenBundle("ui.ab"), nullptr);
    EXPECT_EQ(TestAccess::OpenBundle("shared.ab"), nullptr);
    // The local pointer keeps the Bundle object itself alive, which makes it possible to see that
    // closing dropped the handle and turned `done` back to false.
    EXPECT_FALSE(shared->assetBundle());
    EXPECT_FALSE(shared->done());
}

TEST_F(BundleManagerTest, ABundleReleasedAndRequestedInOneFrameIsNotReopened) {
    const auto shared = Bundles().Load("shared.ab");
    const auto handle = shared->assetBundle();
    // The count falls from 1 to 0 here, but the bundle stays registered until the frame ends. The
    // Load that follows finds the same object and raises it to 1 again, so the end of the frame
    // must leave it open.
    Bundles().UnLoad(shared);
    EXPECT_EQ(Bundles().Load("shared.ab"), shared);
    RunFrames(1);
    EXPECT_EQ(shared->assetBundle(), handle);
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(BundleManagerTest, AnAsynchronousOpeningReleasedBeforeItFinishedIsDroppedAndClosed) {
    const auto ui = Bundles().LoadAsync("ui.ab");
    EXPECT_EQ(TestAccess::PendingBundles(), 2u) << "ui.ab and its dependency";
    // The release comes before a frame has run, while both openings are still pending. One frame
    // then has to clear the pending list and let go of the dependency as well.
    Bundles().UnLoad(ui);
    RunFrames(1);
    EXPECT_EQ(TestAccess::PendingBundles(), 0u);
    EXPECT_EQ(TestAccess::OpenBundle("ui.ab"), nullptr);
    EXPECT_EQ(TestAccess::OpenBundle("shared.ab"), nullptr);
    EXPECT_FALSE(ui->assetBundle());
}

TEST_F(BundleManagerTest, AnAsynchronousOpeningFinishesAfterItsDependencies) {
    const auto ui = Bundles().LoadAsync("ui.ab");
    ASSERT_TRUE(RunUntil([&] { return ui->done(); }));
    // Checked right after the first moment ui.ab reports done, so a bundle that finished ahead of
    // its dependency would show up here.
    EXPECT_TRUE(ui->dependencies()[0]->done());
    EXPECT_EQ(TestAccess::PendingBundles(), 0u);
    const auto text = std::dynamic_pointer_cast<eng::TextAsset>(ui->LoadAsset(test::kA, {}));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "a");
}

using test::ExpectError;
using Kind = test::ErrorKind;

TEST_F(BundleManagerTest, EveryMisuseRaisesItsError) {
    using namespace ResourceFramework;
    // The two bundles stay held through the whole table: `open` for the synchronous class and
    // `pending` for the asynchronous one. Default-constructed bundles in the later rows cover the
    // state before anything was opened; having no url, such a bundle yields a message that ends in
    // "url:.".
    const auto open = Bundles().Load("shared.ab");
    const auto pending = Bundles().LoadAsync("ui.ab");
    const struct {
        std::function<void()> call;
        Kind kind;
        std::string message;
    } cases[] = {
        {[] { Bundles().UnLoad(nullptr); }, Kind::Argument,
         "BundleManager.UnLoad() bundle is null."},
        {[] { Bundles().UnLoad(std::make_shared<Bundle>()); }, Kind::General,
         "ResourceFramework.Bundle.ReduceReference() less than 0,url:."},
        {[&] { open->Load(); }, Kind::General,
         "Bundle.Load() assetBundle not null , Url:shared.ab."},
        {[&] { pending->Load(); }, Kind::General,
         "BundleAsync.Load() m_AssetBundleCreateRequest not null, eng.BundleOpenRequest."},
        {[&] { open->LoadAsset("", {}); }, Kind::Argument, "Bundle.LoadAsset() name is null."},
        {[&] { open->LoadAssetAsync("", {}); }, Kind::Argument,
         "Bundle.LoadAssetAsync() name is null."},
        {[&] { pending->LoadAsset("", {}); }, Kind::Argument,
         "BundleAsync.LoadAsset() name is null."},
        {[&] { pending->LoadAssetAsync("", {}); }, Kind::Argument,
         "BundleAsync.LoadAssetAsync() name is null."},
        {[] { Bundle().LoadAsset(test::kB, {}); }, Kind::NullObject,
         "Bundle.LoadAsset() Bundle is null."},
        {[] { Bundle().LoadAssetAsync(test::kB, {}); }, Kind::NullObject,
         "Bundle.LoadAssetAsync() Bundle is null."},
        {[] { BundleAsync().LoadAsset(test::kB, {}); }, Kind::NullObject,
         "BundleAsync.LoadAsset() m_AssetBundleCreateRequest is null."},
        {[] { BundleAsync().LoadAssetAsync(test::kB, {}); }, Kind::NullObject,
         "BundleAsync.LoadAssetAsync() m_AssetBundleCreateRequest is null."},
        {[] { BundleManager().GetFileUrl("x.ab"); }, Kind::General,
         "BundleManager.GetFileUrl() m_GetFileCallback is null."},
        {[this] {
             // A separate manager takes the failing start, because the rows and the release check
             // after them still work with bundles of the shared instance.
             BundleManager().Initialize(
                 "Android", [this](const std::string&) { return dataDir().str() + "/none"; }, 8);
         },
         Kind::General, "BundleManager.Initialize() AssetBundleManifest load fail."},
    };
    for (const auto& c : cases) {
        // Names the row in a failure report, since every row fails on the same source line.
        SCOPED_TRACE(c.message);
        ExpectError(c.call, c.kind, c.message);
    }
    // shared.ab is held by this test and by ui.ab.
    ExpectError(
        [&] {
            // Two holds against three releases: the count goes 2, 1, 0, and the third call raises
            // the error.
            for (int i = 0; i < 3; ++i) Bundles().UnLoad(open);
        },
        Kind::General, "ResourceFramework.Bundle.ReduceReference() less than 0,url:shared.ab.");
    // The refused release leaves the count at 0 instead of taking it to -1.
    EXPECT_EQ(open->reference(), 0);
}

}  // namespace
