/*
 * Runs the scene: it owns the node tree and drives hooks, behaviours and routines through each
 * frame. Removal is deferred throughout: hooks are cleared, behaviour slots are nulled, and
 * destroyed nodes and components are queued. The end of Step then does the real erasing, so loops
 * that walk these lists by index stay valid while callbacks change them.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "engine/core/Behaviour.h"
#include "engine/core/Guard.h"

namespace eng {
namespace {
World* g_current = nullptr;
// A frame that stalls (a debugger, a slow load) must not fling the game forward.
constexpr float kMaxDelta = 1.0f / 3.0f;

std::int64_t NowNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

World::World(WorldConfig config) : config_(config) {
    if (g_current) throw std::logic_error("World: only one World may exist at a time.");
    g_current = this;
    root_ = std::make_unique<Node>(*this, "");
}

World::~World() {
    // The destroy hooks run, and the tree is freed, while Current() still returns this World and
    // its other members still exist.
    root_->CallDestroyHooks();
    root_->MarkDead();
    root_.reset();
    g_current = nullptr;
}

World* World::Current() {
    return g_current;
}

Node& World::CreateNode(std::string name, Node* parent) {
    return (parent ? *parent : *root_).AddChild(std::move(name));
}

Node* World::Find(std::string_view path) const {
    Node* node = root_->Find(path);
    return node && node->activeInHierarchy() ? node : nullptr;
}

World::HookId World::AddHook(FramePhase phase, std::function<void()> hook) {
    // Ids start at 1 and only grow, so 0 can stand for no hook.
    hooks_.push_back({nextHook_, phase, std::move(hook)});
    return nextHook_++;
}

void World::RemoveHook(HookId id) {
    // Cleared, not erased: the hook list may be being walked.
    for (auto& h : hooks_) {
        if (h.id == id) h.fn = nullptr;
    }
}

void World::RunHooks(FramePhase phase) {
    // The count is fixed up front, so a hook added during this pass waits for the next run of its
    // phase. Indexing survives the reallocation that AddHook may cause.
    const std::size_t n = hooks_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (hooks_[i].phase != phase || !hooks_[i].fn) continue;
        auto fn = hooks_[i].fn;  // the hook may remove itself
        Guarded("frame hook", fn);
    }
}

void World::SetFocus(bool focused) {
    if (focused_ == focused) return;
    focused_ = focused;
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (!b || !b->live_) continue;
        Guarded([b] { return "OnApplicationFocus of a behaviour on '" + b->node().name() + "'"; },
                [b, focused] { b->OnApplicationFocus(focused); });
    }
}

void World::LoseFocusForExit() {
    // Pretending to have focus gets the call past the no-change test in SetFocus.
    focused_ = true;
    SetFocus(false);
}

float World::ClockDelta() {
    if (config_.fixedStep > 0) return config_.fixedStep;
    const std::int64_t now = NowNanos();
    // The first call has no earlier tick to measure from, so it assumes one frame at the target
    // rate: 1/60 s by default. The max avoids dividing by zero.
    const float delta = lastTick_ == 0 ? 1.0f / static_cast<float>(std::max(1, targetFrameRate_))
                                       : static_cast<float>(now - lastTick_) * 1e-9f;
    lastTick_ = now;
    // A two-second stall yields 1/3 s. The rest is dropped, because lastTick_ has already moved
    // on.
    return std::clamp(delta, 0.0f, kMaxDelta);
}

void World::Step() {
    Step(ClockDelta());
}

void World::Step(float unscaledDelta) {
    RunHooks(FramePhase::Events);
    dispatcher_->Drain();
    // Events hooks and drained work run before this, so they still see the previous frame's time.
    clock_.Advance(unscaledDelta);

    // Behaviours created during the Start pass start in it too; those created during Update
    // start next frame.
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (!b || !b->live_ || b->started_) continue;
        // Set before the call, so a Start that throws is not run again on the next frame.
        b->started_ = true;
        Guarded([b] { return "Start of a behaviour on '" + b->node().name() + "'"; },
                [b] { b->Start(); });
    }
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (!b || !b->live_ || !b->started_) continue;
        Guarded([b] { return "Update of a behaviour on '" + b->node().name() + "'"; },
                [b] { b->Update(); });
    }

    RunHooks(FramePhase::Pointer);
    routines_.Step();
    RunHooks(FramePhase::Tweens);

    // Uses the count taken before Update; behaviours registered since then have not started
    // anyway.
    for (std::size_t i = 0; i < n && i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (!b || !b->live_ || !b->started_) continue;
        Guarded([b] { return "LateUpdate of a behaviour on '" + b->node().name() + "'"; },
                [b] { b->LateUpdate(); });
    }
    RunHooks(FramePhase::EndOfFrame);
    routines_.StepEndOfFrame();

    RunHooks(FramePhase::Render);
    FreeDead();
    // Erased only now, after the last RunHooks of the frame, since RunHooks relies on stable
    // indices.
    std::erase_if(hooks_, [](const Hook& h) { return !h.fn; });
}

void World::Register(Behaviour& b) {
    b.registryIndex_ = behaviours_.size();
    behaviours_.push_back(&b);
}

void World::Unregister(Behaviour& b) {
    if (b.registryIndex_ < behaviours_.size() && behaviours_[b.registryIndex_] == &b) {
        // Nulled, not erased, so the other behaviours keep their registryIndex_ and running loops
        // skip nothing.
        behaviours_[b.registryIndex_] = nullptr;
        ++freedBehaviours_;
    }
}

std::size_t World::BehaviourCount() const {
    return behaviours_.size() - freedBehaviours_;
}

void World::QueueFree(Node& node) {
    deadNodes_.push_back(&node);
}
void World::QueueFree(Component& component) {
    deadComponents_.push_back(&component);
}

void World::FreeDead() {
    // OnDestroy code may destroy more objects, which land in the emptied queues and are handled by
    // another round.
    while (!deadNodes_.empty() || !deadComponents_.empty()) {
        std::vector<Node*> nodes;
        std::vector<Component*> components;
        nodes.swap(deadNodes_);
        components.swap(deadComponents_);

        // Components destroyed on their own; those on dead nodes go with their node.
        for (Component* c : components) {
            Node& owner = c->node();
            if (!owner.IsAlive()) continue;
            if (auto* b = dynamic_cast<Behaviour*>(c)) b->CallDestroy();
            std::erase_if(owner.components_, [c](const auto& p) { return p.get() == c; });
        }
        // The tops of dead subtrees: their parent is alive.
        std::vector<Node*> tops;
        for (Node* node : nodes) {
            // If a node and its child are both queued, only the node is a top. The child is freed
            // with it, so handling the child separately would touch freed memory.
            if (node->parent_ && node->parent_->IsAlive()) tops.push_back(node);
        }
        // All hooks run before any subtree of this batch is freed, so a hook can still reach nodes
        // in the others.
        for (Node* top : tops) top->CallDestroyHooks();
        for (Node* top : tops) {
            auto& siblings = top->parent_->children_;
            std::erase_if(siblings, [top](const auto& p) { return p.get() == top; });
        }
    }
    // Compacts only when more than 64 slots are empty and they outnumber the used ones: 100 empty
    // of 150 qualifies, 100 of 300 does not. Creation order is kept, but every index must be
    // rewritten.
    if (freedBehaviours_ > 64 && freedBehaviours_ * 2 > behaviours_.size()) {
        std::erase(behaviours_, nullptr);
        for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->registryIndex_ = i;
        freedBehaviours_ = 0;
    }
}

}  // namespace eng
