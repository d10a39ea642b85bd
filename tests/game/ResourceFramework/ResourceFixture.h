#pragma once

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "engine/core/Behaviour.h"
#include "game/ResourceFramework/ResourceManager.h"
#include "tests/game/ResourceFramework/TestAccess.h"
#include "tests/game/ResourceFramework/TestContent.h"
#include "tests/support/WorldFixture.h"

namespace test {

// Drives the resource manager as the start-up object does: Tick in every frame's update,
// EndFrame after all of them.
class ResourceDriver final : public eng::Behaviour {
  protected:
    void Update() override { ResourceFramework::ResourceManager::instance.Tick(); }
};

// A world whose packaged data folder is the test's temporary folder, with the framework in its
// start state. Loads made in the test body between frames belong to the next frame:
// RunFrames(1) ends it, freeing what was released.
class ResourceTest : public WorldTest {
  protected:
    ResourceTest() {
        ResourceFramework::TestAccess::Reset();
        ::setenv("VORELLA_CONTENT_DIR", dataDir().str().c_str(), 1);
        world().CreateNode("Driver").AddComponent<ResourceDriver>();
        world().AddHook(eng::FramePhase::EndOfFrame,
                        [] { ResourceFramework::ResourceManager::instance.EndFrame(); });
    }
    ~ResourceTest() override {
        WorldTest::TearDown();
        ResourceFramework::TestAccess::Reset();
        ::unsetenv("VORELLA_CONTENT_DIR");
    }

    // Writes the content and initialises the manager in bundle mode over it, as the loader does.
    void UseBundles(const std::vector<ContentBundle>& bundles) {
        WriteContent(dataDir().path(), bundles);
        InitializeBundleMode();
    }
    void InitializeBundleMode() {
        ResourceFramework::ResourceManager::instance.Initialize(
            "Android",
            [dir = BundleFolder(dataDir().path())](const std::string& name) {
                return (dir / name).string();
            },
            false, 8);
    }

    // Runs frames until `done` holds, for work finished by the background threads; false when
    // it never does.
    bool RunUntil(const std::function<bool()>& done) {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > give_up) return false;
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
};

}  // namespace test
