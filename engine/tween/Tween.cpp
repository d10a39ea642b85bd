#include "engine/tween/Tween.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/tween/detail/TweenAccess.h"

namespace eng {

using detail::kNoSlot;
using detail::Resolved;
using detail::SlotState;
using detail::TweenAccess;

namespace {

void RequireNotStarted(const detail::TweenSlot& s, const char* what) {
    if (s.flags & detail::kStarted) {
        throw std::logic_error(std::string(what) +
                               ": the tween has started playing; set its timing before that");
    }
}

}  // namespace

bool TweenHandle::IsActive() const {
    return static_cast<bool>(TweenAccess::Find(id_));
}

bool TweenHandle::IsPlaying() const {
    const Resolved r = TweenAccess::Find(id_);
    return r && TweenAccess::Hot(r).state == SlotState::Playing;
}

bool TweenHandle::IsComplete() const {
    const Resolved r = TweenAccess::Find(id_);
    return r && TweenAccess::Hot(r).state == SlotState::Complete;
}

float TweenHandle::Duration() const {
    const Resolved r = TweenAccess::Find(id_);
    if (!r) return 0;
    const detail::TweenSlot& s = TweenAccess::Hot(r);
    if ((s.flags & detail::kSequenceSlot) && !(s.flags & detail::kStarted)) {
        return TweenAccess::Layout(r);
    }
    return s.duration;
}

void TweenHandle::Pause() const {
    const Resolved r = TweenAccess::Find(id_);
    if (!r) return;
    detail::TweenSlot& s = TweenAccess::Hot(r);
    if (s.parent == kNoSlot && s.state == SlotState::Playing) s.state = SlotState::Paused;
}

void TweenHandle::Play() const {
    const Resolved r = TweenAccess::Find(id_);
    if (!r) return;
    detail::TweenSlot& s = TweenAccess::Hot(r);
    if (s.parent == kNoSlot && s.state == SlotState::Paused) s.state = SlotState::Playing;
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
    detail::TweenSlot& s = TweenAccess::Hot(r);
    RequireNotStarted(s, "Tween.SetDelay");
    s.delay = s.delayLeft = seconds > 0 ? seconds : 0;
}

void TweenHandle::SetLoopsImpl(int loops, LoopType type) const {
    const Resolved r = TweenAccess::Find(id_);
    if (!r) return;
    detail::TweenSlot& s = TweenAccess::Hot(r);
    RequireNotStarted(s, "Tween.SetLoops");
    s.loops = loops < 0 ? -1 : std::max(loops, 1);
    s.loopType = type;
}

void TweenHandle::SetAutoKillImpl(bool autoKill) const {
    const Resolved r = TweenAccess::Find(id_);
    if (!r) return;
    detail::TweenSlot& s = TweenAccess::Hot(r);
    if (autoKill)
        s.flags |= detail::kAutoKill;
    else
        s.flags &= ~detail::kAutoKill;
}

void TweenHandle::SetUnscaledImpl(bool unscaled) const {
    const Resolved r = TweenAccess::Find(id_);
    if (!r) return;
    detail::TweenSlot& s = TweenAccess::Hot(r);
    if (unscaled)
        s.flags |= detail::kUnscaled;
    else
        s.flags &= ~detail::kUnscaled;
}

void TweenHandle::SetLinkImpl(const Node& node) const {
    const Resolved r = TweenAccess::Find(id_);
    if (!r) return;
    detail::TweenCold& c = TweenAccess::Cold(r);
    c.link = &node;
    c.linkLife = Handle<const Node>(&node).lifeToken();
    TweenAccess::Hot(r).flags |= detail::kLinked;
}

void TweenHandle::SetTargetImpl(const Object& target) const {
    const Resolved r = TweenAccess::Find(id_);
    if (!r) return;
    detail::TweenSlot& s = TweenAccess::Hot(r);
    TweenAccess::Cold(r).owner = &target;
    s.life = Handle<const Object>(&target).lifeToken();
    s.flags |= detail::kHasOwner;
}

void TweenHandle::OnCompleteImpl(std::function<void()> callback) const {
    if (const Resolved r = TweenAccess::Find(id_)) {
        TweenAccess::Cold(r).onComplete = std::move(callback);
    }
}

void TweenHandle::OnStepCompleteImpl(std::function<void()> callback) const {
    if (const Resolved r = TweenAccess::Find(id_)) {
        TweenAccess::Cold(r).onStepComplete = std::move(callback);
    }
}

Tween Tween::SetEase(Ease ease) const {
    if (const Resolved r = TweenAccess::Find(id_)) TweenAccess::Hot(r).ease = ease;
    return *this;
}

Tween Tween::SetEase(std::string_view name) const {
    const auto ease = EaseFromName(name);
    if (!ease) {
        throw std::invalid_argument("Tween.SetEase: no ease is named \"" + std::string(name) +
                                    "\" (names look like \"Linear\" or \"InOutBack\")");
    }
    return SetEase(*ease);
}

}  // namespace eng
