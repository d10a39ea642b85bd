/*
 * Exercises the resource manager from outside, through loads, releases and whole frames. Each test
 * loads by url, reads the asset or the reference count, releases, and runs a frame so that the
 * manager's end-of-frame pass frees whatever stands at zero references. TestAccess then shows
 * whether the resource is still registered and its bundle still open. The first fixture starts
 * from good bundles; the other two leave set-up to the test body, which damages the tables or
 * deletes the bundles before initialising. Calls between frames count towards the next frame, so
 * checks made before RunFrames see releases that are queued but not yet carried out.
 */
#include <gtest/gtest.h>

#include "tests/game/ResourceFramework/ExpectError.h"

#include <filesystem>
#include <functional>
#include <stdexcept>

#include "engine/assets/BundleWriter.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/UnloadUnused.h"
#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Layout.h"
#include "game/ResourceFramework/ABundle.h"
#include "game/ResourceFramework/AutoUnload.h"
#include "game/ResourceFramework/EditorResource.h"
#include "game/ResourceFramework/NullObjectError.h"
#include "game/ResourceFramework/Resource.h"
#include "game/ResourceFramework/ResourceAsync.h"
#include "tests/game/ResourceFramework/Content.h"
#include "tests/game/ResourceFramework/ResourceFixture.h"

namespace {

using ResourceFramework::AResource;
using ResourceFramework::ResourceManager;
using ResourceFramework::TestAccess;

ResourceManager& Manager() {
    return ResourceManager::instance;
}

// Reaches the counting side of a resource: references, dependencies, bundle and done flag. The
// cast gives null for a resource that is not an AResource, and the callers dereference the result
// unchecked.
std::shared_ptr<AResource> Counted(const std::shared_ptr<ResourceFramework::IResource>& r) {
    return std::dynamic_pointer_cast<AResource>(r);
}

std::string TextOf(const std::shared_ptr<ResourceFramework::IResource>& r) {
    const auto text = r->GetAsset<eng::TextAsset>();
    return text ? std::string(text->text()) : "<none>";
}

class ResourceManagerTest : public test::ResourceTest {
  protected:
    // Runs after the fixture's constructor has reset the framework, so every test here starts with
    // nothing registered and the full shared content on disk.
    void SetUp() override { UseBundles(test::SharedContent()); }
};

// Two loads of one url give one object with a count of 2, so two releases are needed: 2 to 1 keeps
// it, 1 to 0 queues it for the end of the frame.
TEST_F(ResourceManagerTest, LoadsAreCountedAndTheLastReleaseFreesAtTheEndOfTheFrame) {
    const auto first = Manager().Load(test::kB, false);
    const auto second = Manager().Load(test::kB, false);
    ASSERT_EQ(first, second);
    EXPECT_EQ(Counted(first)->reference(), 2);
    EXPECT_EQ(TextOf(first), "b");

    Manager().Unload(first);
    RunFrames(1);
    EXPECT_TRUE(TestAccess::Registered(test::kB));
    EXPECT_EQ(Counted(first)->reference(), 1);

    // Releasing by url reaches the same count as releasing by object.
    Manager().Unload(test::kB);
    EXPECT_TRUE(TestAccess::Registered(test::kB)) << "queued, but freed only at the frame's end";
    RunFrames(1);
    EXPECT_FALSE(TestAccess::Registered(test::kB));
    // B was the only resource using shared.ab here, so freeing it closes the bundle too.
    EXPECT_EQ(TestAccess::OpenBundle("shared.ab"), nullptr);
    // The old object is still held by the test, so its address cannot be reused and a differing
    // pointer proves a new resource.
    EXPECT_NE(Manager().Load(test::kB, false), first) << "a later load makes a new resource";
}

TEST_F(ResourceManagerTest, ARequestInTheFrameOfTheLastReleaseRevivesWithoutReloading) {
    const auto resource = Manager().Load(test::kB, false);
    const auto asset = resource->GetAsset();
    const auto handle = Counted(resource)->bundle()->assetBundle();
    // The count drops to 0 and the resource is queued, but it stays registered until the frame
    // ends; the load on the next line finds it there and takes the count back to 1.
    Manager().Unload(resource);
    const auto again = Manager().Load(test::kB, false);

    EXPECT_EQ(again, resource);
    EXPECT_EQ(Counted(again)->reference(), 1);
    RunFrames(1);
    EXPECT_TRUE(TestAccess::Registered(test::kB));
    // The end of the frame must empty the queue even for an entry it spares, or a stale entry
    // would linger into later frames.
    EXPECT_EQ(TestAccess::ResourcesToFree(), 0u);
    EXPECT_EQ(again->GetAsset(), asset);
    EXPECT_EQ(Counted(again)->bundle()->assetBundle(), handle) << "the bundle was not reopened";
}

// Two loads allow two releases, 2 to 1 to 0. The third must raise an error without moving the
// count to -1.
TEST_F(ResourceManagerTest, AnExtraReleaseIsRefusedAndLeavesTheCountAtZero) {
    const auto resource = Manager().Load(test::kB, false);
    Manager().Load(test::kB, false);
    Manager().Unload(resource);
    Manager().Unload(resource);
    try {
        Manager().Unload(resource);
        FAIL() << "a third release of two loads must fail";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "ResourceFramework.Resource.ReduceReference() less than 0,url:"
                     "Assets/Shared/B.txt.");
    }
    EXPECT_EQ(Counted(resource)->reference(), 0);
    // Revived in the same frame, it must survive the frame's end with its one reference.
    Manager().Load(test::kB, false);
    // Had the refused release left -1, the load above would only have reached 0 and this frame
    // would free a resource that is in use.
    RunFrames(1);
    EXPECT_TRUE(TestAccess::Registered(test::kB));
    EXPECT_EQ(Counted(resource)->reference(), 1);
}

TEST_F(ResourceManagerTest, FreeingAResourceReleasesItsDependenciesInTheSamePass) {
    const auto a = Manager().Load(test::kA, false);
    const auto d = Manager().Load(test::kD, false);
    // This refers into A's own list, so the checks made after A is freed go through D instead.
    const auto& needs = Counted(a)->dependencies();
    ASSERT_EQ(needs.size(), 2u);
    EXPECT_EQ(needs[0]->url(), test::kB);
    EXPECT_EQ(needs[1]->url(), test::kC);
    EXPECT_EQ(needs[0]->reference(), 1);
    EXPECT_EQ(needs[1]->reference(), 2) << "C is held by A and by D";
    EXPECT_EQ(TestAccess::OpenBundle("shared.ab")->reference(), 3)
        << "one reference per resource of shared.ab, one held by ui.ab";

    // A falls to 0 and is freed at the frame's end, which takes B from 1 to 0 and C from 2 to 1. B
    // must go in that same pass and not a frame later, while C stays for D.
    Manager().Unload(a);
    RunFrames(1);
    EXPECT_FALSE(TestAccess::Registered(test::kA));
    EXPECT_FALSE(TestAccess::Registered(test::kB));
    EXPECT_TRUE(TestAccess::Registered(test::kC));
    EXPECT_EQ(Counted(d)->dependencies()[0]->reference(), 1);
    EXPECT_EQ(TextOf(d), "d");

    // With D gone C drops to 0 as well, and both bundles lose their last holders.
    Manager().Unload(d);
    RunFrames(1);
    EXPECT_FALSE(TestAccess::Registered(test::kC));
    EXPECT_EQ(TestAccess::OpenBundle("ui.ab"), nullptr);
    EXPECT_EQ(TestAccess::OpenBundle("shared.ab"), nullptr);
}

using test::ExpectError;
using Kind = test::ErrorKind;

// Pins the error kind and the exact text of each misuse, because both are part of what callers
// see.
TEST_F(ResourceManagerTest, EveryMisuseRaisesItsError) {
    using namespace ResourceFramework;
    // Stays loaded through the whole table, since the case that loads it a second time needs a
    // resource that already has its bundle.
    const auto loaded = Counted(Manager().Load(test::kB, false));
    // ResourceAsync reports a null url, and an unload without a bundle, under the name Resource,
    // but uses its own name for its other errors. The two loads of a url in no bundle use
    // different urls because a failed load leaves its url registered, as the next test shows, and
    // the second must reach ResourceAsync.
    const struct {
        std::function<void()> call;
        Kind kind;
        std::string message;
    } cases[] = {
        {[] { Manager().Unload(std::shared_ptr<IResource>()); }, Kind::Argument,
         "ResourceManager.Unload() resource is null."},
        {[] { Manager().Unload(std::string()); }, Kind::Argument,
         "ResourceManager.Unload() assetUrl is null."},
        {[] { Manager().Unload(std::string("Assets/Never.txt")); }, Kind::General,
         "ResourceManager.Unload(),Unload [Assets/Never.txt] failed."},
        {[] { Resource().Load(); }, Kind::Argument, "Resource.Load() url is null."},
        {[] { ResourceAsync().Load(); }, Kind::Argument, "Resource.Load() url is null."},
        {[&] { loaded->Load(); }, Kind::General, "Resource.Load() bundle not null."},
        {[] { Manager().Load(test::kNowhere, false); }, Kind::General,
         "Resource.Load() bundleUrl is null."},
        {[] { Manager().Load(test::kNowhere + "2", true); }, Kind::General,
         "ResourceAsync.Load() bundleUrl is null."},
        {[] { Resource().LoadAsset(); }, Kind::General, "Resource.LoadAsset() bundle is null."},
        {[] { ResourceAsync().LoadAssetAsync(); }, Kind::General,
         "ResourceAsync.LoadAssetAsync() bundle is null."},
        {[] { ResourceAsync().LoadAsset(); }, Kind::General,
         "ResourceAsync.LoadAsset() bundle is null."},
        {[] { Resource().UnLoad(); }, Kind::General, "Resource.UnLoad() bundle is null."},
        {[] { ResourceAsync().UnLoad(); }, Kind::General, "Resource.UnLoad() bundle is null."},
        {[] { EditorResource().Load(); }, Kind::Argument, "EditorResource.Load() url is null."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        ExpectError(c.call, c.kind, c.message);
    }
}

// The resource is registered before its bundle is looked up, so a load that throws still leaves an
// entry which has to be released by url: the caller never received the object.
TEST_F(ResourceManagerTest, AUrlInNoBundleFailsAfterRegisteringAndTheFrameStillEnds) {
    EXPECT_THROW(Manager().Load(test::kNowhere, false), std::runtime_error);
    ASSERT_TRUE(TestAccess::Registered(test::kNowhere));
    const auto b = Manager().Load(test::kB, false);
    // B is queued ahead of the failed resource in the same frame, so one pass has to deal with a
    // good release and a failing one.
    Manager().Unload(b);
    // The failed resource has no bundle to give back; freeing it is logged and the rest of the
    // frame's releases still happen.
    Manager().Unload(test::kNowhere);
    RunFrames(1);
    EXPECT_TRUE(Logged("Resource.UnLoad() bundle is null.", eng::LogLevel::Error));
    EXPECT_FALSE(TestAccess::Registered(test::kNowhere));
    EXPECT_FALSE(TestAccess::Registered(test::kB));
    EXPECT_EQ(TestAccess::OpenBundle("shared.ab"), nullptr);
}

// A picture's main asset is a texture, and asking for a sprite gives a sprite over it.
TEST_F(ResourceManagerTest, APictureAskedForAsASpriteIsASprite) {
    const auto picture = Manager().Load(test::kPic, false);
    EXPECT_TRUE(std::dynamic_pointer_cast<eng::Texture>(picture->GetAsset()));
    const auto sprite = picture->GetAsset<eng::Sprite>();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->rect().w, 4);
    // A repeated request returns the same sprite object, so callers may compare sprites by
    // pointer.
    EXPECT_EQ(picture->GetAsset<eng::Sprite>(), sprite);
    // Asking for a type the asset cannot supply gives null and no exception.
    EXPECT_FALSE(picture->GetAsset<eng::TextAsset>());
}

// Freeing a resource drops the framework's hold on its objects but does not destroy them: a caller
// that still has the texture can go on using it.
TEST_F(ResourceManagerTest, ObjectsOfASynchronousLoadOutliveTheirResource) {
    const auto resource = Manager().Load(test::kPic, false);
    const auto texture = resource->GetAsset<eng::Texture>();
    Manager().Unload(resource);
    RunFrames(1);
    ASSERT_FALSE(TestAccess::Registered(test::kPic));
    EXPECT_TRUE(texture->IsAlive());
    EXPECT_EQ(texture->width(), 4);
}

TEST_F(ResourceManagerTest, NothingIsKeptOfAFreedAssetForTheUnusedAssetSweep) {
    // A weak pointer watches the object without keeping it alive, which a shared one would do and
    // so defeat the check.
    std::weak_ptr<eng::Object> texture;
    {
        const auto resource = Manager().Load(test::kPic, false);
        texture = resource->GetAsset<eng::Sprite>();
        // The resource has to be released before the scope drops the test's own pointer;
        // afterwards only the manager holds it, until the frame ends.
        Manager().Unload(resource);
    }
    RunFrames(1);
    // The sweep is only requested here and completes during the following frame, hence one check
    // on each side of RunFrames.
    const eng::UnloadOperation sweep = eng::UnloadUnusedAssets();
    EXPECT_FALSE(sweep.isDone());
    RunFrames(1);
    EXPECT_TRUE(sweep.isDone());
    EXPECT_TRUE(texture.expired());
}

TEST_F(ResourceManagerTest, ABundleMissingOnDiskLeavesItsAssetsAbsentAndTheGameRunning) {
    const std::filesystem::path file = test::BundleFolder(dataDir().path()) / "shared.ab";
    // The file goes after initialisation, so the tables still place B in shared.ab and only the
    // opening of the bundle fails.
    std::filesystem::remove(file);
    const auto resource = Manager().Load(test::kB, false);
    // The load counts as done even without an asset; otherwise anything waiting for it would wait
    // for ever.
    EXPECT_TRUE(Counted(resource)->done());
    EXPECT_FALSE(resource->GetAsset());
    EXPECT_TRUE(Logged(file.string(), eng::LogLevel::Error)) << "the error names the file";
    EXPECT_TRUE(Logged(test::kB + ": absent", eng::LogLevel::Error));

    const auto dependent = Manager().Load(test::kA, false);
    EXPECT_EQ(TextOf(dependent), "a") << "an asset whose dependency is absent still loads";
    // B has two references, one from its own load and one as a dependency of A. The first release
    // leaves 1, and freeing A in the frame's pass takes it to 0, so both disappear together.
    Manager().Unload(resource);
    Manager().Unload(dependent);
    RunFrames(1);
    EXPECT_FALSE(TestAccess::Registered(test::kB));
    EXPECT_FALSE(TestAccess::Registered(test::kA));
}

// The third argument of Instantiate ties the load's reference to the copy: an AutoUnload component
// on the copy gives it back when the copy is destroyed. The test itself never unloads the panel.
TEST_F(ResourceManagerTest, AutoUnloadHandsTheReferenceBackWhenTheCopyIsDestroyed) {
    const auto panel = Manager().Load(test::kPanel, false);
    eng::Node& parent = world().CreateNode("Canvas");
    eng::Node* copy = panel->Instantiate(&parent, false, true);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), &parent);
    EXPECT_NE(copy->Find("Bt_Live"), nullptr);
    ASSERT_NE(copy->GetComponent<ResourceFramework::AutoUnload>(), nullptr);
    EXPECT_EQ(Counted(panel)->reference(), 1) << "instantiating takes no reference";
    EXPECT_EQ(Manager().Load(test::kB, false)->Instantiate(), nullptr) << "not a template";

    // The load's reference now belongs to the copy.
    RunFrames(1);
    ASSERT_TRUE(TestAccess::Registered(test::kPanel));
    eng::Destroy(*copy);
    // Two frames leave room for the copy's destruction to hand back the reference and for a frame
    // end to free the panel.
    RunFrames(2);
    EXPECT_FALSE(TestAccess::Registered(test::kPanel));
}

TEST_F(ResourceManagerTest, InstantiateFormsPlaceTheCopy) {
    const auto panel = Manager().Load(test::kPanel, false);
    eng::Node& parent = world().CreateNode("Parent");
    // The offset tells the first two forms apart. With a parent at 0, a template at x 30 would
    // read 30 both in the parent's space and in the world.
    parent.rect().anchoredPosition = {100, 0};

    eng::Node* local = panel->Instantiate(&parent, false);
    EXPECT_EQ(eng::GetLocalPosition(*local).x, 30);
    eng::Node* kept = panel->Instantiate(&parent, true);
    EXPECT_EQ(eng::GetWorldPosition(*kept).x, 30) << "the template's position kept in the world";
    // Given a position and rotation but no parent, the copy goes under the world's root. No
    // AutoUnload is added, so the caller keeps the duty to release.
    eng::Node* placed = panel->Instantiate({5, 6, 0}, {0, 0, 90});
    EXPECT_EQ(placed->parent(), &world().Root());
    EXPECT_EQ(eng::GetWorldPosition(*placed).y, 6);
    EXPECT_EQ(placed->rect().localEulerAngles.z, 90);
    EXPECT_EQ(placed->GetComponent<ResourceFramework::AutoUnload>(), nullptr);
}

// Has no set-up of its own, because the files must be damaged before the manager is initialised.
class DamagedTablesTest : public test::ResourceTest {};

TEST_F(DamagedTablesTest, AreLoggedWithTheFileAndLeaveEveryAssetAbsent) {
    test::WriteContent(dataDir().path(), test::SharedContent());
    const auto manifest = test::BundleFolder(dataDir().path()) / "manifest.ab";
    // Three bytes off the end leave a manifest bundle that is present but incomplete.
    std::filesystem::resize_file(manifest, std::filesystem::file_size(manifest) - 3);
    InitializeBundleMode();
    EXPECT_TRUE(Logged(manifest.string(), eng::LogLevel::Error));
    // No partial result is kept: after a failure the url table is empty.
    EXPECT_TRUE(Manager().ResourceBunldeDic.empty());

    // The first table announces two strings and holds one. The second lists asset id 7 although
    // the url table written beside it is empty.
    const struct {
        const char* name;
        test::Bytes bytes;
    } tables[] = {
        {"Assets/Temp/Resource.bytes", test::TableBytes().U16(2).Str("only one").bytes},
        {"Assets/Temp/Bundle.bytes", test::TableBytes().U16(1).Str("x.ab").U16(1).U16(7).bytes},
    };
    for (const auto& table : tables) {
        SCOPED_TRACE(table.name);
        // Each round rewrites the whole manifest with one bad table and two valid tables of zero
        // records, so the error can only come from the bad one.
        eng::BundleWriter writer;
        for (const char* name : {"Assets/Temp/Resource.bytes", "Assets/Temp/Bundle.bytes",
                                 "Assets/Temp/Dependency.bytes"})
            writer.Add(
                name, eng::AssetKind::TextAsset,
                name == std::string(table.name) ? table.bytes : test::TableBytes().U16(0).bytes);
        writer.WriteFile(manifest);
        // Earlier failures logged the same file name, so without clearing the log the check below
        // would pass on an old entry.
        log().Clear();
        InitializeBundleMode();
        EXPECT_TRUE(Logged(manifest.string(), eng::LogLevel::Error));
        EXPECT_TRUE(Manager().ResourceBunldeDic.empty());
    }
}

// Leaves set-up to the test, since editor mode is chosen by the arguments of Initialize.
class EditorModeTest : public test::ResourceTest {};

TEST_F(EditorModeTest, AssetsComeFromTheLooseFileTreeWithinTheLoadCall) {
    test::WriteContent(dataDir().path(), test::SharedContent());
    // With the bundles deleted, an asset that loads can only have come from the loose files. That
    // is also why a null path function will do below.
    std::filesystem::remove_all(test::BundleFolder(dataDir().path()));
    Manager().Initialize("Android", nullptr, true, 8);

    // Although asked for asynchronously, the resource is done when Load returns, with no frame run
    // in between.
    const auto a = Manager().Load(test::kA, true);
    EXPECT_TRUE(std::dynamic_pointer_cast<ResourceFramework::EditorResource>(a));
    EXPECT_TRUE(Counted(a)->done());
    EXPECT_EQ(TextOf(a), "a");
    EXPECT_TRUE(Counted(a)->dependencies().empty()) << "editor mode reads no tables";
    EXPECT_TRUE(Manager().Load(test::kPic, false)->GetAsset<eng::Sprite>());

    // Unlike bundle mode, an unknown url does not throw here: the caller gets a resource without
    // an asset, and the error is logged.
    const auto missing = Manager().Load(test::kNowhere, false);
    EXPECT_FALSE(missing->GetAsset());
    EXPECT_TRUE(Logged(test::kNowhere, eng::LogLevel::Error));

    Manager().Unload(a);
    RunFrames(1);
    EXPECT_FALSE(TestAccess::Registered(test::kA));
    // The test still holds the resource object, but freeing it has cleared its asset.
    EXPECT_FALSE(a->GetAsset());
}

}  // namespace
