/*
 * Connects coroutines to the scheduler: a co_await only records in the promise what the routine
 * waits for, and RoutineScheduler later reads those fields to decide when to resume it. A
 * coroutine frame has one owner at a time, so each transfer empties the source handle.
 */
#include "engine/core/Routine.h"

#include "engine/core/World.h"

namespace eng {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// The frame passes from the awaited object to the parent's promise, so ~Routine will not destroy
// it. With its wait at None, the parent can resume as soon as the child link is cleared.
void Routine::await_suspend(HandleType parent) noexcept {
    HandleType child = std::exchange(handle_, {});
    child.promise().parent = parent;
    parent.promise().child = child;
    parent.promise().wait = WaitKind::None;
}

namespace detail {

void WaitAwaiter::await_suspend(Routine::HandleType h) noexcept {
    auto& p = h.promise();
    const Clock& clock = World::Current()->clock();
    p.wait = kind;
    // For every kind but EndOfFrame, Ready demands a later frame than this one, so even Wait(0)
    // suspends.
    p.setFrame = clock.frameCount;
    p.predicate = std::move(predicate);
    if (kind == Routine::WaitKind::Scaled) p.until = clock.time + seconds;
    if (kind == Routine::WaitKind::Realtime) p.until = clock.unscaledTime + seconds;
}

}  // namespace detail

detail::WaitAwaiter Wait(float seconds) {
    return {Routine::WaitKind::Scaled, seconds, {}};
}
detail::WaitAwaiter WaitRealtime(float seconds) {
    return {Routine::WaitKind::Realtime, seconds, {}};
}
detail::WaitAwaiter NextFrame() {
    return {Routine::WaitKind::NextFrame, 0, {}};
}
detail::WaitAwaiter EndOfFrame() {
    return {Routine::WaitKind::EndOfFrame, 0, {}};
}
detail::WaitAwaiter Until(std::function<bool()> predicate) {
    return {Routine::WaitKind::Until, 0, std::move(predicate)};
}

}  // namespace eng
