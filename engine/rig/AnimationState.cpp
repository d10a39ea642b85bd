/*
 * Plays one animation at a time on a rig. Update advances the current entry's clock and reports
 * completions to its listeners; Apply then poses a skeleton at that clock and remembers the time,
 * so the next Apply sets only attachments of keys passed since. Several Updates may run between
 * two Applies.
 */
#include "engine/rig/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/rig/Skeleton.h"

namespace eng {

void TrackEntry::AddCompleteListener(Listener listener) {
    listeners_.push_back(std::move(listener));
}

// Removes one match only: a listener added twice is still called once.
void TrackEntry::RemoveCompleteListener(const Listener& listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it != listeners_.end()) listeners_.erase(it);
}

bool TrackEntry::HasListener(const Listener& listener) const {
    return std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end();
}

AnimationState::AnimationState(std::shared_ptr<const RigData> data) : data_(std::move(data)) {
    if (!data_) throw std::invalid_argument("AnimationState needs rig data");
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(std::string_view name, bool loop) {
    const Animation* animation = data_->FindAnimation(name);
    if (!animation) {
        Log::Error("rig " + data_->name() + ": no animation named \"" + std::string(name) + "\"");
        return nullptr;
    }
    // Shares ownership of the whole rig data while pointing at the animation inside it, so an
    // entry held by a caller keeps both alive.
    std::shared_ptr<const Animation> keep(data_, animation);
    current_ = std::shared_ptr<TrackEntry>(new TrackEntry(std::move(keep), loop));
    return current_;
}

void AnimationState::Update(float delta) {
    // This copy keeps the entry alive if a listener replaces the current one.
    const std::shared_ptr<TrackEntry> entry = current_;
    if (!entry) return;
    const float duration = entry->animation_->duration;
    const float before = entry->trackTime_;
    entry->trackTime_ += std::max(delta, 0.0f) * timeScale_;
    const float after = entry->trackTime_;

    if (!entry->loop_) {
        if (!entry->completed_ && after >= duration) {
            // Set before the listeners run, so an Update made from one of them cannot complete the
            // entry again.
            entry->completed_ = true;
            Complete(entry);
        }
        return;
    }
    // Without a duration there are no boundaries to count: an update that advances time counts as
    // one loop.
    long loops = after > before ? 1 : 0;
    if (duration > 0) {
        // Keep the time within the loop so it stays precise however long the entry plays.
        const float wrap = std::floor(after / duration) * duration;
        loops = static_cast<long>(std::floor(after / duration) - std::floor(before / duration));
        entry->trackTime_ -= wrap;
        // Shifted along with the clock: with duration 2, going from 1.9 to 2.3 leaves 0.3 and
        // -0.1, which Animation::Apply reads as the end of the previous loop.
        if (entry->appliedTime_ != Animation::kNotStarted) entry->appliedTime_ -= wrap;
    }
    for (long i = 0; i < loops && current_ == entry; ++i) Complete(entry);
}

void AnimationState::Complete(const std::shared_ptr<TrackEntry>& entry) {
    // A snapshot: listeners may add, remove, or replace the entry on the track.
    const std::vector<TrackEntry::Listener> listeners = entry->listeners_;
    for (const auto& listener : listeners) {
        // Skips a listener that an earlier one removed during this same run.
        if (!entry->HasListener(listener)) continue;
        Guarded(
            [&] {
                return "completion listener of animation \"" + entry->animationName() +
                       "\" of rig " + data_->name();
            },
            [&] { listener(*entry); });
    }
}

void AnimationState::Apply(Skeleton& skeleton) {
    // Compares identity, not names: equal data loaded twice counts as two rigs.
    if (&skeleton.data() != data_.get()) {
        throw std::invalid_argument("AnimationState::Apply: the skeleton is of another rig");
    }
    skeleton.SetToSetupPose();
    if (!current_) return;
    TrackEntry& e = *current_;
    e.animation_->Apply(skeleton, e.appliedTime_, e.trackTime_, e.loop_);
    e.appliedTime_ = e.trackTime_;
}

}  // namespace eng
