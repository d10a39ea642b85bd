/*
 * Turns a playing time into a pose. Bone and colour timelines are sampled at the time folded into
 * the loop or held at the duration, while attachment timelines are searched for the last key
 * passed since the previous call, whose time the caller keeps. Both rely on binary search, so keys
 * must be sorted by time.
 */
#include "engine/rig/Animation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/rig/RigData.h"
#include "engine/rig/Skeleton.h"

namespace eng {

template <class V>
V Timeline<V>::Sample(float time) const {
    if (keys.empty()) return V{};
    // The first key strictly after `time`, so of several keys at one time the last counts. With
    // keys at 1 and 3, time 1.5 gives t = 0.25, shaped by the curve of the key at 1.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Key<V>& k) { return t < k.time; });
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;
    const Key<V>& from = *(next - 1);
    const float span = next->time - from.time;
    const float t = span > 0 ? (time - from.time) / span : 1;
    return Lerp(from.value, next->value, from.curve.Apply(t));
}

// Sample's body is visible only here: another value type sampled from other files needs its own
// line to link.
template struct Timeline<float>;
template struct Timeline<Vec2>;
template struct Timeline<Color>;

namespace {

constexpr float kBeforeStart = -std::numeric_limits<float>::infinity();

// The last key with lower < time <= upper, or null.
const AttachmentKey* LastKeyIn(const std::vector<AttachmentKey>& keys, float lower, float upper) {
    auto it = std::upper_bound(keys.begin(), keys.end(), upper,
                               [](float t, const AttachmentKey& k) { return t < k.time; });
    if (it == keys.begin()) return nullptr;
    --it;
    return it->time > lower ? &*it : nullptr;
}

// The key reached last while the playhead moved from `from` (exclusive; kNotStarted: keys at
// the start included) to `to` (inclusive).
const AttachmentKey* LastKeyReached(const std::vector<AttachmentKey>& keys, float from, float to,
                                    bool loop, float duration) {
    const bool started = from == Animation::kNotStarted;
    if (!loop || duration <= 0) {
        // Clamping both ends empties the window once the end is passed: with duration 2, a step
        // from 1.9 to 2.3 searches (1.9, 2] and the next one finds nothing.
        const float upper = std::min(to, duration);
        if (started) return LastKeyIn(keys, kBeforeStart, upper);
        const float lower = std::min(from, duration);
        return upper > lower ? LastKeyIn(keys, lower, upper) : nullptr;
    }
    const auto cycle = [duration](float t) {
        return std::floor(static_cast<double>(t) / duration);
    };
    const auto local = [duration](float t, double c) {
        return static_cast<float>(t - c * duration);
    };
    const double toCycle = cycle(to);
    const float toLocal = local(to, toCycle);
    // Handled before `from` is split into cycles, since an infinite time has no local time (it
    // would be NaN).
    if (started) {
        const AttachmentKey* k = LastKeyIn(keys, kBeforeStart, toLocal);
        return k || toCycle <= 0 ? k : LastKeyIn(keys, kBeforeStart, duration);
    }
    const double fromCycle = cycle(from);
    if (toCycle == fromCycle) return LastKeyIn(keys, local(from, fromCycle), toLocal);
    // Keys of the current cycle come later, so they win. With duration 2, -0.1 to 0.3 tries keys
    // up to 0.3, then (1.9, 2]; after more than one boundary the whole previous cycle is searched.
    if (const AttachmentKey* k = LastKeyIn(keys, kBeforeStart, toLocal)) return k;
    const float lower = toCycle - 1 == fromCycle ? local(from, fromCycle) : kBeforeStart;
    return LastKeyIn(keys, lower, duration);
}

}  // namespace

void Animation::Apply(Skeleton& skeleton, float lastTime, float time, bool loop) const {
    float at = std::min(time, duration);
    if (loop && duration > 0) at = std::fmod(time, duration);

    auto bones = skeleton.bones();
    for (const auto& line : rotate) {
        Bone& bone = bones[static_cast<std::size_t>(line.target)];
        // Computed from the setup value, not the bone's current one, so repeated calls do not
        // accumulate.
        bone.rotation = bone.data->rotation + line.Sample(at);
    }
    for (const auto& line : translate) {
        Bone& bone = bones[static_cast<std::size_t>(line.target)];
        const Vec2 v = line.Sample(at);
        bone.x = bone.data->x + v.x;
        bone.y = bone.data->y + v.y;
    }
    for (const auto& line : scale) {
        Bone& bone = bones[static_cast<std::size_t>(line.target)];
        const Vec2 v = line.Sample(at);
        bone.scaleX = bone.data->scaleX * v.x;
        bone.scaleY = bone.data->scaleY * v.y;
    }
    auto slots = skeleton.slots();
    for (const auto& line : color) {
        slots[static_cast<std::size_t>(line.target)].color = line.Sample(at);
    }
    for (const auto& line : attachment) {
        // Takes the unfolded `time`, because the loop boundaries crossed since `lastTime` matter
        // here.
        const AttachmentKey* key = LastKeyReached(line.keys, lastTime, time, loop, duration);
        if (!key) continue;
        Slot& slot = slots[static_cast<std::size_t>(line.slot)];
        slot.SetAttachment(key->name ? skeleton.data().FindAttachment(slot.index(), *key->name)
                                     : nullptr);
    }
}

float Animation::LastKeyTime() const {
    float last = 0;
    const auto scan = [&](const auto& lines) {
        for (const auto& line : lines) {
            // Sorted keys put the largest time at the back.
            if (!line.keys.empty()) last = std::max(last, line.keys.back().time);
        }
    };
    scan(rotate);
    scan(translate);
    scan(scale);
    scan(color);
    scan(attachment);
    return last;
}

}  // namespace eng
