/*
 * Implements the handles: each call looks its id up through TweenAccess::Find, and a stale id
 * yields false, 0 or no effect. A record is split into a clock (flags, state, duration, ease),
 * timing (delay, loops, owner's life token) and cold data (callbacks, link, owner). Many setters
 * write a value in one part and a matching flag in the clock, and the two must stay in step.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/tween/detail/TweenAccess.h"

namespace eng {

using detail::Resolved;
using detail::SlotState;
using detail::TweenAccess;

namespace {

// Callers resolve the handle first, so a stale tween is ignored rather than reported here.
void RequireNotStarted(const detail::TweenClock& c, const char* what) {
    if (c.flags & detail::kStarted) {
        throw std::logic_error(std::string(what) +
                               ": the tween has started playing; set its timing before that");
    }
}

void SetFlag(std::uint16_t& flags, std::uint16_t flag, bool on) {
    flags = on ? (flags | flag) : (flags & ~flag);
}

}  // namespace

bool TweenHandle::IsActive() const {
    return static_cast<bool>(TweenAccess::Find(id_));
}

bool TweenHandle::IsPlaying() const {
    const Resolved r = TweenAccess::Find(id_);
    return r && TweenAccess::Clock(r).state == SlotState::Playing;
}

bool TweenHandle::IsComplete() const {
    const Resolved r = TweenAccess::Find(id_);
    return r && TweenAccess::Clock(r).state == SlotState::Complete;
}

float TweenHandle::Duration() const {
    const Resolved r = TweenAccess::Find(id_);
    if (!r) return 0;
    const detail::TweenSlotRef s = TweenAccess::Get(r);
    // Until a sequence starts, items can still be added, so its length is laid out anew on each
    // call instead of being taken from the clock.
    if ((s.c.flags & detail::kSequenceSlot) && !(s.c.flags & detail::kStarted)) {
        return TweenAccess::Layout(r);
    }
    return s.c.duration;
}

void TweenHandle::Pause() const {
    const Resolved r = TweenAccess::Find(id_);
    if (!r) return;
    const detail::TweenSlotRef s = TweenAccess::Get(r);
    // Only a playing tween can be paused. Pausing a complete one would let a later Play set it
    // running again.
    if (!(s.c.flags & detail::kNested) && s.c.state == SlotState::Playing)
        s.c.state = SlotState::Paused;
}

void TweenHandle::Play() const {
    const Resolved r = TweenAccess::Find(id_);
    if (!r) return;
    const detail::TweenSlotRef s = TweenAccess::Get(r);
    // Only Paused leads back to Playing, so this does not restart a complete tween.
    if (!(s.c.flags & detail::kNested) && s.c.state == SlotState::Paused)
        s.c.state = SlotState::Playing;
}

void TweenHandle::Complete() const {
    if (const Resolved r = TweenAccess::Find(id_)) TweenAccess::Complete(r);
}

void TweenHandle::Kill(bool complete) const {
    if (const Resolved r = TweenAccess::Find(id_)) TweenAccess::Kill(r, complete);
}

void TweenHandle::SetDelayImpl(float seconds) const {
    const Resolved r = TweenAccess::Find(id_);
    if (!r) return;
    const detail::TweenSlotRef s = TweenAccess::Get(r);
    RequireNotStarted(s.c, "Tween.SetDelay");
    // The full delay and the part still to wait are set together, which is sound only because the
    // tween has not started. A negative delay becomes 0 and clears the delaying flag.
    s.t.delay = s.t.delayLeft = seconds > 0 ? seconds : 0;
    SetFlag(s.c.flags, detail::kDelaying, s.t.delay > 0);
}

void TweenHandle::SetLoopsImpl(int loops, LoopType type) const {
    const Resolved r = TweenAccess::Find(id_);
    if (!r) return;
    const detail::TweenSlotRef s = TweenAccess::Get(r);
    RequireNotStarted(s.c, "Tween.SetLoops");
    // Any negative count is stored as -1 and 0 is raised to 1: -5 gives -1 with the forever flag,
    // 0 gives 1, and 3 stays 3. Calling this again with a positive count clears the flag.
    s.t.loops = loops < 0 ? -1 : std::max(loops, 1);
    SetFlag(s.c.flags, detail::kForever, loops < 0);
    SetFlag(s.c.flags, detail::kYoyo, type == LoopType::Yoyo);
}

// There is no started check here, unlike for delay and loops, so this can be changed while the
// tween plays.
void TweenHandle::SetAutoKillImpl(bool autoKill) const {
    const Resolved r = TweenAccess::Find(id_);
    if (!r) return;
    const detail::TweenSlotRef s = TweenAccess::Get(r);
    SetFlag(s.c.flags, detail::kAutoKill, autoKill);
}

void TweenHandle::SetUnscaledImpl(bool unscaled) const {
    const Resolved r = TweenAccess::Find(id_);
    if (!r) return;
    const detail::TweenSlotRef s = TweenAccess::Get(r);
    SetFlag(s.c.flags, detail::kUnscaled, unscaled);
}

void TweenHandle::SetLinkImpl(const Node& node) const {
    const Resolved r = TweenAccess::Find(id_);
    if (!r) return;
    detail::TweenCold& c = TweenAccess::Cold(r);
    c.link = &node;
    // The pointer alone cannot tell whether the node still lives, so its life token is stored with
    // it.
    c.linkLife = Handle<const Node>(&node).lifeToken();
    TweenAccess::Clock(r).flags |= detail::kLinked;
}

void TweenHandle::SetTargetImpl(const Object& target) const {
    const Resolved r = TweenAccess::Find(id_);
    if (!r) return;
    const detail::TweenSlotRef s = TweenAccess::Get(r);
    // Replaces the owner and its life token together. What the tween animates does not change,
    // only the object it belongs to.
    TweenAccess::Cold(r).owner = &target;
    s.t.life = Handle<const Object>(&target).lifeToken();
    s.c.flags |= detail::kHasOwner;
}

void TweenHandle::OnCompleteImpl(std::function<void()> callback) const {
    if (const Resolved r = TweenAccess::Find(id_)) {
        // The flag is taken before the move below, which leaves the callback's content
        // unspecified. Passing an empty function clears the flag and so removes an earlier
        // callback.
        SetFlag(TweenAccess::Clock(r).flags, detail::kOnComplete, static_cast<bool>(callback));
        TweenAccess::Cold(r).onComplete = std::move(callback);
    }
}

void TweenHandle::OnStepCompleteImpl(std::function<void()> callback) const {
    if (const Resolved r = TweenAccess::Find(id_)) {
        // Same order as in OnCompleteImpl: test the callback, then move it.
        SetFlag(TweenAccess::Clock(r).flags, detail::kOnStep, static_cast<bool>(callback));
        TweenAccess::Cold(r).onStepComplete = std::move(callback);
    }
}

Tween Tween::SetEase(Ease ease) const {
    if (const Resolved r = TweenAccess::Find(id_)) TweenAccess::Clock(r).ease = ease;
    return *this;
}

Tween Tween::SetEase(std::string_view name) const {
    // The name is resolved before the handle, so an unknown name throws even on a stale tween.
    const auto ease = EaseFromName(name);
    if (!ease) {
        throw std::invalid_argument("Tween.SetEase: no ease is named \"" + std::string(name) +
                                    "\" (names look like \"Linear\" or \"InOutBack\")");
    }
    return SetEase(*ease);
}

}  // namespace eng
