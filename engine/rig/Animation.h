#pragma once

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/rig/Curve.h"

namespace eng {

class Skeleton;

// A key of a timeline: its time in seconds from the animation's start, its value, and the curve
// that leads from it to the next key.
template <class V>
struct Key {
    float time = 0;
    V value{};
    Curve curve;
};

// Keys sorted by time. Before the first key the first value holds, after the last the last.
template <class V>
struct Timeline {
    int target = 0;  // bone or slot index
    std::vector<Key<V>> keys;

    V Sample(float time) const;
};

struct AttachmentKey {
    float time = 0;
    std::optional<std::string> name;  // none clears the slot
};

// Named set of timelines over one rig's bones and slots. Bone values are relative to the setup
// pose: rotation and position add to it, scale multiplies it. Slot colours replace the setup
// colour. Attachment keys act once, when the playhead reaches them.
class Animation {
  public:
    std::string name;
    float duration = 0;  // seconds
    std::vector<Timeline<float>> rotate;
    std::vector<Timeline<Vec2>> translate;
    std::vector<Timeline<Vec2>> scale;
    std::vector<Timeline<Color>> color;
    struct AttachmentTimeline {
        int slot = 0;
        std::vector<AttachmentKey> keys;
    };
    std::vector<AttachmentTimeline> attachment;

    // `lastTime` of the first Apply after the animation starts.
    static constexpr float kNotStarted = -std::numeric_limits<float>::infinity();

    // Poses `skeleton` (of this animation's rig, already in its setup pose) at `time` seconds of
    // playing and sets the attachments of the keys reached since `lastTime` (kNotStarted: keys
    // at the start included). Times count from the start; a looping animation may give times
    // beyond its duration, or a `lastTime` below 0 for the end of the previous loop.
    void Apply(Skeleton& skeleton, float lastTime, float time, bool loop) const;

    // Largest key time of all timelines.
    float LastKeyTime() const;
};

}  // namespace eng
