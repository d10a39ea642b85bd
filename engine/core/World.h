#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Dispatcher.h"
#include "engine/core/Node.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace eng {

class Behaviour;

// The points of the frame where modules plug in their work (see World::Step).
enum class FramePhase {
    Events,      // 1. OS events (the platform pumps them here)
    Pointer,     // 4. pointer dispatch, after the behaviours' Update
    Tweens,      // 6. tweens advance, after the routines
    EndOfFrame,  // 7. after LateUpdate, in registration order
    Render,      // 8. draw and capture
};

struct WorldConfig {
    // Seconds per frame when stepping without an explicit delta; 0 reads the steady clock.
    float fixedStep = 0;
};

// One running scene: the node tree, the behaviours, the clock, the routines and the frame loop.
// One World exists at a time; Time and the routine waits read the current one.
//
// A frame (Step), in this order:
//   1. Events hooks, then main-thread work posted from other threads
//   2. the clock advances (scaled delta = unscaled delta * time scale)
//   3. Start for behaviours that have not started, then Update, in creation order
//   4. Pointer hooks   5. routines resume   6. Tweens hooks
//   7. LateUpdate, EndOfFrame hooks, routines waiting for the end of the frame
//   8. Render hooks    9. destroyed nodes get OnDestroy and are freed
// Every callback runs behind the exception barrier.
class World {
  public:
    using HookId = std::uint64_t;

    explicit World(WorldConfig config = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The World being run; null when none exists.
    static World* Current();

    // The invisible scene root; scene objects are its children.
    Node& Root() { return *root_; }
    // A new scene object (parent null: under the scene root).
    Node& CreateNode(std::string name, Node* parent = nullptr);
    // An active scene object by path from the scene root ("Canvas/UiLive").
    Node* Find(std::string_view path) const;

    void Step();
    void Step(float unscaledDelta);

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    RoutineScheduler& routines() { return routines_; }
    const std::shared_ptr<Dispatcher>& dispatcher() const { return dispatcher_; }

    HookId AddHook(FramePhase phase, std::function<void()> hook);
    void RemoveHook(HookId id);

    // Delivers OnApplicationFocus to every active behaviour (only on a change).
    void SetFocus(bool focused);
    // Delivers a focus loss even when focus is already lost: the process is about to end, and
    // what changed since the last loss must still reach the behaviours that save on it.
    void LoseFocusForExit();
    bool focused() const { return focused_; }
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    std::size_t BehaviourCount() const;

  private:
    friend class Node;
    friend class Behaviour;
    friend void Destroy(Node& node);
    friend void Destroy(Component& component);

    struct Hook {
        HookId id;
        FramePhase phase;
        std::function<void()> fn;
    };

    void Register(Behaviour& b);
    void Unregister(Behaviour& b);
    void QueueFree(Node& node);
    void QueueFree(Component& component);
    void RunHooks(FramePhase phase);
    void FreeDead();
    float ClockDelta();

    WorldConfig config_;
    Clock clock_;
    RoutineScheduler routines_;
    std::shared_ptr<Dispatcher> dispatcher_ = std::make_shared<Dispatcher>();
    std::vector<Behaviour*> behaviours_;  // creation order; null where freed
    std::size_t freedBehaviours_ = 0;
    std::vector<Hook> hooks_;
    HookId nextHook_ = 1;
    std::vector<Node*> deadNodes_;
    std::vector<Component*> deadComponents_;
    std::unique_ptr<Node> root_;
    bool focused_ = true;
    bool quitRequested_ = false;
    int targetFrameRate_ = 60;
    std::int64_t lastTick_ = 0;
};

}  // namespace eng
