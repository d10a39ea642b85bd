/*
 * Drives suspended routines from one wait to the next. Start and the two step methods call
 * Advance, which finds the innermost routine of an entry, asks Ready whether its wait is over and
 * resumes it. Entries that end or are stopped are first only flagged, and Sweep then destroys
 * their frames and erases them. Start, Stop and StopAll leave out the Sweep while a routine is
 * being resumed, because its frame and its entry's index are still in use.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Guard.h"
#include "engine/core/World.h"

namespace eng {
namespace {

// Waits compare against times accumulated from float deltas; a wait of exactly N frames'
// worth of time must not slip by a frame through rounding.
constexpr double kTimeSlack = 1e-6;

bool Ready(Routine::promise_type& p, bool endOfFrame, const Clock& clock) {
    using K = Routine::WaitKind;
    if (p.wait == K::None) return true;
    if (p.wait == K::EndOfFrame) return endOfFrame;
    // The remaining waits end only in the ordinary step and not in the frame that set them:
    // Wait(0) set in frame 5 resumes in frame 6 at the earliest.
    if (endOfFrame || clock.frameCount <= p.setFrame) return false;
    switch (p.wait) {
        case K::Scaled:
            return clock.time + kTimeSlack >= p.until;
        case K::Realtime:
            return clock.unscaledTime + kTimeSlack >= p.until;
        case K::NextFrame:
            return true;
        case K::Until:
            return !p.predicate || p.predicate();
        default:
            return false;
    }
}

}  // namespace

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_) DestroyChain(e.root);
}

void RoutineScheduler::DestroyChain(Routine::HandleType root) {
    if (!root) return;
    // Destroying a parent's frame does not free the child it awaits, so the chain is collected
    // first and each frame destroyed by hand, innermost first.
    std::vector<Routine::HandleType> chain;
    for (auto h = root; h; h = h.promise().child) chain.push_back(h);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) it->destroy();
}

RoutineId RoutineScheduler::Start(Behaviour& host, Routine routine) {
    auto root = routine.Release();
    if (!root) return 0;
    RoutineId id = nextId_++;
    entries_.push_back(Entry{id, Handle<Behaviour>(&host), &host, root});
    std::size_t index = entries_.size() - 1;
    bool alive = false;
    Guarded("routine start", [&] { alive = Advance(index, false); });
    if (!alive) entries_[index].stopped = true;
    // Read before Sweep, which may erase this entry and shift the others.
    bool finished = entries_[index].stopped;
    if (depth_ == 0) Sweep();
    return finished ? 0 : id;
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& e : entries_) {
        if (e.id == id) e.stopped = true;
    }
    if (depth_ == 0) Sweep();
}

void RoutineScheduler::StopAll(const Behaviour& host) {
    for (auto& e : entries_) {
        // The raw pointer is only compared, not followed, so this does not depend on the handle
        // still being valid.
        if (e.hostKey == &host) e.stopped = true;
    }
    if (depth_ == 0) Sweep();
}

bool RoutineScheduler::Advance(std::size_t index, bool endOfFrame) {
    const Clock& clock = World::Current()->clock();
    while (true) {
        Entry& e = entries_[index];
        if (e.stopped || !e.host) return false;
        // Only the innermost routine can be resumed; those above it are suspended in the co_await
        // that started their child.
        auto leaf = e.root;
        while (leaf.promise().child) leaf = leaf.promise().child;
        auto& p = leaf.promise();
        if (!Ready(p, endOfFrame, clock)) return true;
        p.wait = Routine::WaitKind::None;
        p.predicate = nullptr;
        // While depth_ is above zero, a Start, Stop or StopAll made by the routine skips Sweep, so
        // `index` stays right and the running frame is not destroyed under itself.
        ++depth_;
        leaf.resume();
        --depth_;
        if (p.error) std::rethrow_exception(p.error);
        // Looked up again, because the routine may have started another and made entries_
        // reallocate. `e` may dangle by now, while `p` lives in the coroutine frame, which does
        // not move.
        Entry& after = entries_[index];
        if (after.stopped) return false;
        if (leaf.done()) {
            // A finished root is left for Sweep. A finished child is unlinked and destroyed here,
            // and the loop then resumes its parent in the same step.
            if (leaf == after.root) return false;
            auto parent = p.parent;
            parent.promise().child = {};
            leaf.destroy();
        }
    }
}

void RoutineScheduler::Step() {
    // Routines started during the pass lie beyond `n`; Start has already run them to their first
    // wait.
    std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (entries_[i].stopped) continue;
        bool alive = false;
        Guarded("routine", [&] { alive = Advance(i, false); });
        if (!alive) entries_[i].stopped = true;
    }
    Sweep();
}

void RoutineScheduler::StepEndOfFrame() {
    std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (entries_[i].stopped) continue;
        bool alive = false;
        Guarded("routine at end of frame", [&] { alive = Advance(i, true); });
        if (!alive) entries_[i].stopped = true;
    }
    Sweep();
}

void RoutineScheduler::Sweep() {
    for (auto& e : entries_) {
        if (e.stopped || !e.host) {
            DestroyChain(std::exchange(e.root, {}));
            e.stopped = true;
        }
    }
    std::erase_if(entries_, [](const Entry& e) { return e.stopped; });
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

}  // namespace eng
