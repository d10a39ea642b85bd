/*
 * Follows asynchronous loads through the ResourceManager: a request returns an awaiter or takes a
 * callback, and running frames moves the pending resource on until it is done. Each request adds a
 * reference, even when requests share one awaiter, and needs its own Unload. Freeing waits for the
 * end of a frame, so tests run one before checking that something is gone. Reading an asset early
 * forces its load to finish, but awaiters are still completed by the next tick.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/TextAsset.h"
#include "engine/render/Texture.h"
#include "game/ResourceFramework/ABundle.h"
#include "game/ResourceFramework/ResourceAsync.h"
#include "game/ResourceFramework/ResourceAwaiter.h"
#include "tests/game/ResourceFramework/Content.h"
#include "tests/game/ResourceFramework/ResourceFixture.h"

namespace {

using ResourceFramework::AResource;
using ResourceFramework::ResourceManager;
using ResourceFramework::TestAccess;

ResourceManager& Manager() {
    return ResourceManager::instance;
}

// Gives access to the reference count and the dependencies, which the tests read through
// AResource. A null resource yields null.
std::shared_ptr<AResource> Counted(const std::shared_ptr<ResourceFramework::IResource>& r) {
    return std::dynamic_pointer_cast<AResource>(r);
}

class ResourceAsyncTest : public test::ResourceTest {
  protected:
    void SetUp() override { UseBundles(test::SharedContent()); }
};

TEST_F(ResourceAsyncTest, AwaitersOfOneResourceAreSharedAndCompleteInTheTickAfterTheCallbacks) {
    std::vector<std::string> order;
    const auto first = Manager().LoadWithAwaiter(test::kA);
    const auto second = Manager().LoadWithAwaiter(test::kA);
    ASSERT_EQ(first, second);
    EXPECT_FALSE(first->IsCompleted());
    // Registered after both awaiters were handed out, yet it must run before the continuation:
    // callbacks fire when the resource finishes, awaiters later in that tick.
    Manager().LoadWithCallback(test::kA, true,
                               [&](const auto& r) { order.push_back("callback " + r->url()); });
    first->OnCompleted([&] { order.push_back("continuation"); });

    EXPECT_EQ(first->GetResult(), nullptr) << "no result before completion";
    ASSERT_TRUE(RunUntil([&] { return first->IsCompleted(); }));
    const auto a = Counted(first->GetResult());
    ASSERT_TRUE(a);
    // Two awaiter requests and one callback request make 3, although the two awaiters are one
    // object.
    EXPECT_EQ(a->reference(), 3);
    EXPECT_EQ(order, (std::vector<std::string>{"callback " + test::kA, "continuation"}));
    EXPECT_EQ(a->GetAsset<eng::TextAsset>()->text(), "a");
    EXPECT_EQ(TestAccess::PendingResources(), 0u);
    EXPECT_TRUE(a->dependencies()[0]->done());
}

TEST_F(ResourceAsyncTest, AnAwaiterOfADoneResourceIsCompletedAlready) {
    Manager().Load(test::kB, false);
    const auto awaiter = Manager().LoadWithAwaiter(test::kB);
    ASSERT_TRUE(awaiter->IsCompleted());
    bool ran = false;
    // On a completed awaiter the continuation runs inside this call, without waiting for a frame.
    awaiter->OnCompleted([&] { ran = true; });
    EXPECT_TRUE(ran);

    bool called = false;
    Manager().LoadWithCallback(test::kB, true, [&](const auto&) { called = true; });
    EXPECT_TRUE(called) << "a callback of a done resource runs at once";
    // The plain load, the awaiter and the callback each hold the resource once.
    EXPECT_EQ(Counted(awaiter->GetResult())->reference(), 3);
}

TEST_F(ResourceAsyncTest, ReadingTheAssetEarlyCompletesItAndTheAwaiterFollowsInTheNextTick) {
    const auto awaiter = Manager().LoadWithAwaiter(test::kA);
    // Joins the load the awaiter started, so the resource is still unfinished at this point.
    const auto resource = Counted(Manager().Load(test::kA, true));
    ASSERT_FALSE(resource->done());
    // Asking for the asset completes the load on the spot, dependencies included, without running
    // a frame.
    const auto text = resource->GetAsset<eng::TextAsset>();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "a");
    EXPECT_TRUE(resource->done());
    EXPECT_TRUE(resource->dependencies()[1]->done()) << "dependencies are completed first";
    // Awaiters are completed by the tick and not by the early read, so this one lags until the
    // frame below.
    EXPECT_FALSE(awaiter->IsCompleted());
    RunFrames(1);
    EXPECT_TRUE(awaiter->IsCompleted());
    EXPECT_EQ(TestAccess::PendingResources(), 0u);
}

TEST_F(ResourceAsyncTest, AResourceReleasedBeforeItFinishedIsFreedAndNeverCompletes) {
    const auto awaiter = Manager().LoadWithAwaiter(test::kB);
    const auto resource = Counted(Manager().Load(test::kB, true));
    // Two releases match the two requests, the awaiter's and the plain load's. The resource stays
    // pending until the frame ends and is then dropped together with its bundle.
    Manager().Unload(resource);
    Manager().Unload(resource);
    EXPECT_EQ(TestAccess::PendingResources(), 1u);
    RunFrames(1);
    EXPECT_FALSE(TestAccess::Registered(test::kB));
    EXPECT_EQ(TestAccess::PendingResources(), 0u);
    EXPECT_EQ(TestAccess::PendingBundles(), 0u);
    EXPECT_EQ(TestAccess::OpenBundle("shared.ab"), nullptr);
    // Extra frames would expose a late completion of the abandoned load.
    RunFrames(3);
    EXPECT_FALSE(awaiter->IsCompleted());
}

TEST_F(ResourceAsyncTest, ObjectsOfAnAsynchronousLoadAreDestroyedWithTheirBundle) {
    const auto awaiter = Manager().LoadWithAwaiter(test::kPic);
    ASSERT_TRUE(RunUntil([&] { return awaiter->IsCompleted(); }));
    const auto texture = awaiter->GetResult()->GetAsset<eng::Texture>();
    ASSERT_TRUE(texture);
    Manager().Unload(awaiter->GetResult());
    RunFrames(1);
    // The test still holds the pointer, but the texture was destroyed with the bundle; holding it
    // does not prolong its life here.
    EXPECT_FALSE(texture->IsAlive());
}

// A routine on a behaviour waits for the awaiter and for the resource itself.
class Waiter final : public eng::Behaviour {
  public:
    std::vector<std::string> seen;

    // The awaiter is passed by value so that the suspended routine keeps it alive. The second wait
    // is on a resource that has already finished and must let the routine carry on.
    eng::Routine Await(std::shared_ptr<ResourceFramework::ResourceAwaiter> awaiter) {
        co_await *awaiter;
        const auto resource = Counted(awaiter->GetResult());
        seen.push_back("awaiter " + resource->url());
        co_await *resource;
        seen.push_back("resource done");
    }
};

TEST_F(ResourceAsyncTest, RoutinesWaitForAwaitersAndResources) {
    Waiter& waiter = world().CreateNode("Waiter").AddComponent<Waiter>();
    waiter.StartRoutine(waiter.Await(Manager().LoadWithAwaiter(test::kD)));
    ASSERT_TRUE(RunUntil([&] { return waiter.seen.size() == 2; }));
    EXPECT_EQ(waiter.seen[0], "awaiter " + test::kD);
}

TEST_F(ResourceAsyncTest, AMissingBundleFileCompletesTheLoadWithoutAnAsset) {
    // The file is deleted after the content was set up, so the failure appears when the bundle is
    // opened.
    std::filesystem::remove(test::BundleFolder(dataDir().path()) / "shared.ab");
    const auto awaiter = Manager().LoadWithAwaiter(test::kB);
    ASSERT_TRUE(RunUntil([&] { return awaiter->IsCompleted(); }));
    // The awaiter still completes and returns a resource; only its asset is empty, so waiting code
    // is not left hanging.
    EXPECT_FALSE(awaiter->GetResult()->GetAsset());
    EXPECT_TRUE(Logged("shared.ab", eng::LogLevel::Error));
    EXPECT_EQ(TestAccess::PendingResources(), 0u);
}

}  // namespace
