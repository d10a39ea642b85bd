#pragma once

#include <functional>
#include <string_view>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenRequest.h"
#include "engine/tween/detail/TweenSlot.h"

namespace eng {

class Node;
class Object;

// Tween and Sequence are small values naming a pooled record of the World's TweenManager
// (TweenManager.h). They stay safe to hold and copy after the tween has ended and its record
// has been reused: every method of a stale value does nothing (queries answer false or 0).
// A default-constructed value is stale.
//
// Lifetime of a tween: created playing; it is first advanced in the next Tweens phase of the
// frame (the frame it was created in, when created before that phase). After its delay it reads
// its start value, then plays its loops. When the last loop ends it is complete: OnComplete runs
// and, unless auto-kill is off, the tween is killed. A tween also dies, without callbacks, when
// its target object dies or its link node goes inactive. Killed tweens are recycled after the
// frame's advance; they never touch their target again.
//
// A tween or sequence added to a Sequence is driven by it: Pause, Play, Complete, the link and
// the time setting of the nested one are ignored, Kill (or KillTweensOf its target) makes the
// sequence skip it, and a loop count of forever plays once.
class TweenHandle {
  public:
    // True until killed (a complete tween with auto-kill off is still active).
    bool IsActive() const;
    // Active, advancing, not paused and not complete.
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds of one loop, delay excluded (a sequence: its laid-out length); 0 when stale.
    float Duration() const;

    void Pause() const;
    void Play() const;
    // Jumps to the end of the last loop (of the current one when looping forever), running every
    // callback on the way, then OnComplete. Auto-kill applies as on a normal end.
    void Complete() const;
    // Stops for good. With `complete`, Complete() runs first.
    void Kill(bool complete = false) const;

    friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

  protected:
    TweenHandle() = default;
    explicit TweenHandle(detail::TweenId id) : id_(id) {}

    void SetDelayImpl(float seconds) const;
    void SetLoopsImpl(int loops, LoopType type) const;
    void SetAutoKillImpl(bool autoKill) const;
    void SetUnscaledImpl(bool unscaled) const;
    void SetLinkImpl(const Node& node) const;
    void SetTargetImpl(const Object& target) const;
    void OnCompleteImpl(std::function<void()> callback) const;
    void OnStepCompleteImpl(std::function<void()> callback) const;

    detail::TweenId id_;

  private:
    friend class Sequence;
};

// The options shared by tweens and sequences; each returns the value again for chaining.
// Timing (delay, loops) must be set before the tween is first advanced: changing it later is a
// caller error (std::logic_error).
template <class Self>
class TweenOptions : public TweenHandle {
  public:
    // Seconds of waiting before the first loop (scaled or unscaled like the tween).
    Self SetDelay(float seconds) const {
        SetDelayImpl(seconds);
        return self();
    }
    // Number of loops (1 by default; 0 counts as 1); below 0 loops forever.
    Self SetLoops(int loops, LoopType type = LoopType::Restart) const {
        SetLoopsImpl(loops, type);
        return self();
    }
    // On by default: a complete tween is killed and recycled.
    Self SetAutoKill(bool autoKill) const {
        SetAutoKillImpl(autoKill);
        return self();
    }
    // Advance by unscaled time (ignoring the time scale); scaled time is the default.
    Self SetUnscaledTime(bool unscaled = true) const {
        SetUnscaledImpl(unscaled);
        return self();
    }
    // Killed (without completing) as soon as `node` is inactive in the hierarchy or dead.
    Self SetLink(const Node& node) const {
        SetLinkImpl(node);
        return self();
    }
    // The object KillTweensOf finds this by, and whose death kills it. Shortcuts set it to the
    // animated object; set it on sequences and value tweens that belong to something.
    Self SetTarget(const Object& target) const {
        SetTargetImpl(target);
        return self();
    }
    // Runs once when the last loop ends (replacing a callback set before).
    Self OnComplete(std::function<void()> callback) const {
        OnCompleteImpl(std::move(callback));
        return self();
    }
    // Runs at the end of every loop, the last one included, before OnComplete.
    Self OnStepComplete(std::function<void()> callback) const {
        OnStepCompleteImpl(std::move(callback));
        return self();
    }

  protected:
    using TweenHandle::TweenHandle;

  private:
    Self self() const { return static_cast<const Self&>(*this); }
};

// A tween of one value from its start (read when it starts) to an end value.
class Tween : public TweenOptions<Tween> {
  public:
    Tween() = default;

    // The curve of the progress; OutQuad by default.
    Tween SetEase(Ease ease) const;
    // By name ("InOutBack"); an unknown name is a caller error (std::invalid_argument).
    Tween SetEase(std::string_view name) const;

  private:
    friend class TweenManager;
    explicit Tween(detail::TweenId id) : TweenOptions(id) {}
};

}  // namespace eng
