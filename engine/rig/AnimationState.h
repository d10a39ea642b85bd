#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/rig/Animation.h"
#include "engine/rig/RigData.h"

namespace eng {

class Skeleton;

// One animation playing on the track. Entries are shared: one stays valid after another
// replaces it on the track (it then never completes again).
class TrackEntry {
  public:
    using Listener = Delegate<void(TrackEntry&)>;

    const Animation& animation() const { return *animation_; }
    const std::string& animationName() const { return animation_->name; }
    bool loop() const { return loop_; }
    // Scaled seconds into the animation: since the entry was set for a one-shot (may exceed the
    // duration), since the current loop began for a looping entry.
    float trackTime() const { return trackTime_; }

    // Called at the end of every loop of a looping entry, and once at the end of a one-shot
    // (whose last pose then holds). Listeners run behind the exception barrier and may set
    // another animation on the track.
    void AddCompleteListener(Listener listener);
    // Removes the first listener equal to `listener`; a removed listener is not called even if
    // the completion being delivered has already started.
    void RemoveCompleteListener(const Listener& listener);

  private:
    friend class AnimationState;
    TrackEntry(std::shared_ptr<const Animation> animation, bool loop)
        : animation_(std::move(animation)), loop_(loop) {}

    bool HasListener(const Listener& listener) const;

    std::shared_ptr<const Animation> animation_;  // keeps its rig alive
    bool loop_;
    bool completed_ = false;  // a one-shot reached its end
    float trackTime_ = 0;
    float appliedTime_ = Animation::kNotStarted;  // track time of the last Apply
    std::vector<Listener> listeners_;
};

// Plays one animation at a time on track 0 of a skeleton of `data`. Main thread.
// Per frame: Update (advance, completions), then Apply (pose the skeleton).
class AnimationState {
  public:
    explicit AnimationState(std::shared_ptr<const RigData> data);

    // Replaces the track's entry with a new one at time 0. Null (logged as an error naming the
    // rig and the animation) when the rig has no animation of that name; the track is unchanged.
    std::shared_ptr<TrackEntry> SetAnimation(std::string_view name, bool loop);
    // Null until an animation has been set.
    const std::shared_ptr<TrackEntry>& current() const { return current_; }

    // Multiplies the delta given to Update; 0 pauses, negative values are taken as 0.
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale > 0 ? scale : 0; }

    // Advances the entry by `delta` scaled seconds (times the time scale) and calls its
    // completion listeners for every loop end or the one-shot end reached.
    void Update(float delta);
    // Poses `skeleton` (which must be of this state's rig: std::invalid_argument otherwise):
    // setup pose, then the entry's animation at its time.
    void Apply(Skeleton& skeleton);

  private:
    void Complete(const std::shared_ptr<TrackEntry>& entry);

    std::shared_ptr<const RigData> data_;
    std::shared_ptr<TrackEntry> current_;
    float timeScale_ = 1;
};

}  // namespace eng
