#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenRequest.h"

namespace eng {

class Node;
class Object;

namespace detail {

inline constexpr std::uint32_t kNoSlot = 0xffffffffu;
// A step walks at most this many loops, so a tiny loop duration cannot stall a frame.
inline constexpr float kMaxLoopsPerStep = 10000;
// Loop counters of tweens that loop forever wrap by this even number (the Yoyo parity stays).
inline constexpr int kLoopWrap = 1 << 30;

// What a Tween or Sequence value refers to: the manager it was made by (a serial number, so a
// handle kept past its World does nothing), the pool slot and the slot's generation.
struct TweenId {
    std::uint32_t manager = 0;
    std::uint32_t index = kNoSlot;
    std::uint32_t generation = 0;
    friend bool operator==(const TweenId&, const TweenId&) = default;
};

enum class SlotState : std::uint8_t { Free, Playing, Paused, Complete, Killed };

enum SlotFlag : std::uint16_t {
    kSequenceSlot = 1 << 0,
    kStarted = 1 << 1,   // has been advanced once (its timing is fixed from then on)
    kCaptured = 1 << 2,  // the start value has been read
    kUnscaled = 1 << 3,
    kAutoKill = 1 << 4,
    kHasOwner = 1 << 5,           // `life` tracks the target object
    kLinked = 1 << 6,             // killed when the link node goes inactive
    kDisabled = 1 << 7,           // a nested tween killed on its own: its sequence skips it
    kCompleteRequested = 1 << 8,  // Complete asked while it was advancing: stop, then complete
    kCompleting = 1 << 9,         // running Complete; further requests change nothing
    kNested = 1 << 10,            // belongs to a sequence (TweenTiming::parent)
    kDelaying = 1 << 11,          // a top-level tween still in its delay
    kOnStep = 1 << 12,            // has an OnStepComplete callback (so loop ends need no
    kOnComplete = 1 << 13,        // look at the cold part unless there is something to run)
    kForever = 1 << 14,           // loops forever
    kYoyo = 1 << 15,              // LoopType::Yoyo (else Restart)
};

// A value tween's setter; the apply function of DOValue reads it through `target`.
using ValueSetter =
    std::variant<std::monostate, std::function<void(float)>, std::function<void(Vec2)>,
                 std::function<void(Vec3)>, std::function<void(Color)>>;

// A tween's record is kept in four parts so that a frame touches as little memory as it can:
// the clock is read and written every frame, the target part only read, the timing read at
// loop ends and in frames after an object died, the cold part on events and lookups.

// The playhead.
struct TweenClock {
    float position = -1;  // seconds into the current loop; -1: at the start, its events pending
    float duration = 0;   // seconds of one loop (a sequence: its laid-out length)
    float rate = 0;       // 1 / duration of a tween with a length
    int loop = 0;         // the current loop
    std::uint16_t flags = 0;
    SlotState state = SlotState::Free;
    Ease ease = Ease::OutQuad;
};

// What the tween writes, and how.
struct TweenTarget {
    void* target = nullptr;
    TweenApplyFn apply = nullptr;
    TweenValue from;
    TweenValue to;
};

struct TweenTiming {
    float delay = 0;      // seconds before the first loop
    float delayLeft = 0;  // of a top-level tween; nested ones place their delay on the timeline
    int loops = 1;        // -1: forever (played once inside a sequence)
    std::uint32_t generation = 1;
    std::uint32_t parent = kNoSlot;  // the sequence this slot is nested in
    TweenCaptureFn capture = nullptr;
    std::weak_ptr<char> life;  // of the target object (kHasOwner)
};

// The three per-frame parts of one record, as a view.
struct TweenSlotRef {
    TweenClock& c;
    TweenTarget& v;
    TweenTiming& t;
};

// One entry of a sequence, in the order it was added.
struct SequenceItem {
    enum class Kind : std::uint8_t {
        Append,
        Join,
        Insert,
        Interval,
        AppendCallback,
        InsertCallback
    };
    Kind kind = Kind::Append;
    float at = 0;  // the time of an Insert or InsertCallback; the length of an Interval
    std::uint32_t child = kNoSlot;
    std::function<void()> callback;
    float start = 0;  // laid out when the sequence starts
    float span = 0;
};

// The data read only on events and lookups.
struct TweenCold {
    const Object* owner = nullptr;
    std::function<void()> onComplete;
    std::function<void()> onStepComplete;
    ValueSetter setter;
    std::weak_ptr<char> linkLife;
    const Node* link = nullptr;
    std::vector<SequenceItem> items;
    std::vector<std::uint32_t> order;  // item indices by start time, ties in the order added
};

}  // namespace detail
}  // namespace eng
