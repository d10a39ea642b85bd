// How tweens and sequences move through time. A slot's state is its current loop and the
// position inside it (bounded, so a tween looping forever keeps its precision). Top-level slots
// move by the frame delta; nested ones are placed by their sequence at a local time. Walking a
// slot forward passes its loop ends one by one (OnStepComplete) up to its end (OnComplete);
// a sequence's timeline moves in steps from one callback time to the next so that everything
// inside fires in time order.
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "engine/core/Guard.h"
#include "engine/tween/TweenManager.h"

namespace eng {

using detail::kLoopWrap;
using detail::kMaxLoopsPerStep;
using detail::kNoSlot;
using detail::SequenceItem;
using detail::SlotState;

namespace {

// Returned by NextEvent when nothing is left to fire; taking the minimum with the goal then gives
// the goal itself.
constexpr float kNever = std::numeric_limits<float>::infinity();

using Slot = detail::TweenSlotRef;

bool IsSequence(const detail::TweenClock& c) {
    return (c.flags & detail::kSequenceSlot) != 0;
}
bool Forever(const Slot& s) {
    // Inside a sequence a negative loop count cannot mean endless, because Layout needs a finite
    // span.
    return s.t.loops < 0 && !(s.c.flags & detail::kNested);
}
// The loop count of a slot that ends (forever plays once inside a sequence).
int Loops(const detail::TweenTiming& t) {
    return t.loops < 0 ? 1 : t.loops;
}
bool Reversed(const detail::TweenClock& c, int loop) {
    // Loops count from 0, so loop 0 plays forward and loop 1 backward.
    return (c.flags & detail::kYoyo) && (loop & 1) != 0;
}
bool AtEnd(const Slot& s) {
    // Three loops of 2 s end at loop 2, position 2. A zero-length slot is at its end at position 0
    // but not at -1.
    return !Forever(s) && s.c.loop == Loops(s.t) - 1 && s.c.position >= s.c.duration;
}
bool TargetGone(const Slot& s) {
    return (s.c.flags & detail::kHasOwner) && s.t.life.expired();
}

// Marks a top-level slot as being advanced while it lives, so its callbacks can see it.
struct WalkScope {
    WalkScope(std::vector<std::uint32_t>& walking, std::uint32_t index) : walking(walking) {
        walking.push_back(index);
    }
    // Scopes nest strictly, so the last entry is this scope's own even after a callback has walked
    // another root in between.
    ~WalkScope() { walking.pop_back(); }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;
    std::vector<std::uint32_t>& walking;
};

}  // namespace

// Uses up any delay, turns the remaining time into a goal loop and position, and lets WalkTo go
// there. Completion asked for by a callback is carried out after the walk.
void TweenManager::Step(std::uint32_t index, float dt) {
    const Slot s = Get(index);
    detail::TweenClock& c = s.c;
    // Must come before the duration is read: for a sequence, Start is what computes it.
    if (!(c.flags & detail::kStarted)) Start(index);
    if (c.flags & detail::kDelaying) {
        s.t.delayLeft -= dt;
        if (s.t.delayLeft > 0) return;
        // The overshoot is played at once: 0.1 s of delay left and a step of 0.25 s leave 0.15 s
        // to play.
        dt = -s.t.delayLeft;
        s.t.delayLeft = 0;
        c.flags &= ~detail::kDelaying;
    }
    const float length = c.duration;
    // Sequences skip this shortcut, since items inside them may have to fire in the middle of a
    // loop.
    if (!IsSequence(c)) {
        // Position -1 means the loop has not been entered yet, so it counts as 0 here.
        const float u = std::max(c.position, 0.0f) + dt;
        if (u < length) {  // inside the current loop
            RenderTween(s, c.loop, u);
            c.position = u;
            return;
        }
    }
    if (c.loop >= kLoopWrap) c.loop -= kLoopWrap;
    int loop = 0;
    float position = 0;
    if (length <= 0) {
        // Zero-length loops: forever plays one loop per frame, otherwise all of them now.
        if (Forever(s)) {
            // Aiming at the start of the next loop makes WalkTo finish exactly one loop and leave
            // the next for the following frame.
            loop = c.loop + 1;
            position = -1;
        } else {
            loop = Loops(s.t) - 1;
        }
    } else {
        const float total = std::max(c.position, 0.0f) + dt;
        // At position 1.5 of a 2 s loop, a step of 3 s gives a total of 4.5: two whole loops and
        // position 0.5. The cap bounds how many loop ends one frame walks through.
        const float whole = std::min(std::floor(total / length), kMaxLoopsPerStep);
        if (!Forever(s) && static_cast<float>(c.loop) + whole >= static_cast<float>(Loops(s.t))) {
            loop = Loops(s.t) - 1;
            position = length;
        } else {
            loop = c.loop + static_cast<int>(whole);
            // When the cap has cut `whole`, the remainder can exceed one loop; the clamp drops
            // that surplus time.
            position = std::min(total - whole * length, length);
        }
    }
    {
        // The scope must close before CompleteSlot is called below, which would otherwise see the
        // slot as still walking and merely repeat the request.
        const WalkScope scope(walking_, index);
        WalkTo(index, loop, position, true);
    }
    if (c.flags & detail::kCompleteRequested) {
        c.flags &= ~detail::kCompleteRequested;
        if (c.state != SlotState::Killed) CompleteSlot(index);
    }
    // Without kAutoKill the slot stays Complete and keeps its place in the active list.
    if (c.state == SlotState::Complete && (c.flags & detail::kAutoKill))
        c.state = SlotState::Killed;
}

void TweenManager::Start(std::uint32_t index) {
    detail::TweenClock& c = Clock(index);
    c.flags |= detail::kStarted;
    if (IsSequence(c)) Layout(index, true);
}

// Places each item on the timeline; `end` is the furthest point so far and `lastStart` is what
// Join lines up with. Append 2 s, Join 3 s, Interval 1 s, Append gives starts of 0, 0, 3 and 4.
float TweenManager::Layout(std::uint32_t index, bool lock) {
    detail::TweenCold& cold = Cold(index);
    float end = 0;
    float lastStart = 0;
    for (SequenceItem& item : cold.items) {
        float span = 0;
        if (item.child != kNoSlot) {
            const Slot child = Get(item.child);
            // An inner sequence is laid out first, because its duration feeds the span below.
            if (IsSequence(child.c)) Layout(item.child, lock);
            if (lock) child.c.flags |= detail::kStarted;
            // The delay counts once, not per loop: 0.5 s of delay and three loops of 2 s span 6.5
            // s.
            span = child.t.delay + child.c.duration * static_cast<float>(Loops(child.t));
        }
        using Kind = SequenceItem::Kind;
        switch (item.kind) {
            case Kind::Append:
                lastStart = item.start = end;
                break;
            case Kind::Join:
                item.start = lastStart;
                break;
            case Kind::Insert:
                // Also moves `lastStart`, so a Join after an Insert starts with the inserted item.
                // Callbacks and intervals leave it alone.
                lastStart = item.start = item.at;
                break;
            case Kind::Interval:
                item.start = end;
                end += item.at;
                break;
            case Kind::AppendCallback:
                item.start = end;
                break;
            case Kind::InsertCallback:
                item.start = item.at;
                break;
        }
        item.span = span;
        // An item inserted past the end, even a callback with no span, lengthens the sequence.
        end = std::max(end, item.start + span);
    }
    cold.order.resize(cold.items.size());
    for (std::uint32_t i = 0; i < cold.order.size(); ++i) cold.order[i] = i;
    // Sorts indices, so `items` keeps the order Layout depends on. Stability makes items with
    // equal starts run in the order they were added, and TimelineMove relies on the sorting to
    // stop early.
    std::stable_sort(cold.order.begin(), cold.order.end(),
                     [&cold](std::uint32_t a, std::uint32_t b) {
                         return cold.items[a].start < cold.items[b].start;
                     });
    Clock(index).duration = end;
    return end;
}

// Moves a slot from its stored loop and position to the given ones. Backward moves are silent;
// forward ones pass each loop end and fire only when `fire` is set.
void TweenManager::WalkTo(std::uint32_t index, int loop, float position, bool fire) {
    const Slot s = Get(index);
    detail::TweenClock& c = s.c;
    const float length = c.duration;
    // True when the innermost root was killed or asked to complete, or when this nested slot was
    // killed. It is tested after every stretch that may run callbacks.
    auto stopped = [&] { return Aborted() || (c.flags & detail::kDisabled); };
    const bool forward = loop > c.loop || (loop == c.loop && position >= c.position);
    if (!forward) {
        while (c.loop > loop) {
            Segment(index, c.loop, c.position, -1, false);
            --c.loop;
            c.position = length;
            // The earlier loop ended with the children at the far end, so they are put there
            // silently before being rewound. A yoyo turns round at the same point and needs no
            // jump.
            if (!(c.flags & detail::kYoyo) && IsSequence(c)) {
                TimelineMove(index, 0, length, false, false);
            }
        }
        Segment(index, c.loop, c.position, position, false);
        // Back at the very start the slot counts as not entered, so items at time 0 fire again on
        // the next forward move.
        c.position = (c.loop == 0 && position <= 0) ? -1 : position;
        return;
    }
    // Read before anything moves, so walking again to an end already reached does not complete the
    // slot twice.
    const bool wasAtEnd = AtEnd(s);
    while (c.loop < loop) {
        Segment(index, c.loop, c.position, length, fire);
        if (stopped()) return;
        c.position = length;
        if (fire) {
            // Fires before the counter moves on, so the callback still sees the finished loop at
            // its end.
            FireStep(index);
            if (stopped()) return;
        }
        ++c.loop;
        // Loops that restart rewind the children silently; the -1 below then lets the next loop
        // include items at time 0.
        if (!(c.flags & detail::kYoyo) && IsSequence(c)) {
            TimelineMove(index, length, 0, false, false);
        }
        c.position = -1;
    }
    if (position < 0) return;  // at the start of a loop that plays next frame
    Segment(index, c.loop, c.position, position, fire);
    if (stopped()) return;
    c.position = position;
    if (wasAtEnd || !AtEnd(s)) return;
    // Set before the callbacks, so they already see the slot as complete. Nested slots keep their
    // state, since their sequence places them by time.
    if (!(c.flags & detail::kNested)) c.state = SlotState::Complete;
    if (!fire) return;
    // The last loop end counts as a step too: three loops fire OnStepComplete three times, then
    // OnComplete once.
    FireStep(index);
    if (stopped()) return;
    FireComplete(index);
}

void TweenManager::Segment(std::uint32_t index, int loop, float from, float to, bool fire) {
    const Slot s = Get(index);
    if (s.c.flags & detail::kDisabled) return;
    if (!IsSequence(s.c)) {
        // A tween only needs its final value, so the start of the stretch is ignored.
        RenderTween(s, loop, to);
        return;
    }
    const float length = s.c.duration;
    const bool reversed = Reversed(s.c, loop);
    const float a = std::max(from, 0.0f);
    const float b = std::max(to, 0.0f);
    // A reversed loop mirrors the times: with a length of 3, moving from 0.5 to 1 becomes 2.5 to
    // 2. Callbacks stay silent on the way back.
    TimelineMove(index, reversed ? length - a : a, reversed ? length - b : b, fire && !reversed,
                 from < 0 && !reversed);
}

void TweenManager::RenderTween(const Slot& s, int loop, float position) {
    // Tested before capture and apply, both of which receive the target pointer.
    if (TargetGone(s)) return;
    // Capture happens once, just before the first apply and therefore after any delay.
    if (!(s.c.flags & detail::kCaptured)) {
        s.c.flags |= detail::kCaptured;
        if (s.t.capture) s.t.capture(s.v.target, s.v.from, s.v.to);
    }
    // A zero-length tween is at its end once it has been reached.
    const float length = s.c.duration;
    // In the second loop of a 2 s yoyo, position 0.5 gives 0.25, which the next line turns into
    // 0.75.
    float t = length > 0 ? std::max(position, 0.0f) / length : (position < 0 ? 0.0f : 1.0f);
    if (Reversed(s.c, loop)) t = 1 - t;
    s.v.apply(s.v.target, s.v.from, s.v.to, Evaluate(s.c.ease, t));
}

void TweenManager::TimelineMove(std::uint32_t index, float from, float to, bool fire,
                                bool inclusive) {
    detail::TweenCold& cold = Cold(index);
    if (to < from) {
        // Runs from the latest start to the earliest, so where items drive the same value the
        // earlier one is applied last.
        for (auto it = cold.order.rbegin(); it != cold.order.rend(); ++it) {
            const SequenceItem& item = cold.items[*it];
            if (item.child == kNoSlot || item.start > from || item.start + item.span < to) continue;
            const detail::TweenClock& child = Clock(item.child);
            if (child.loop == 0 && child.position < 0) continue;  // not reached, or at its start
            ChildSeek(item.child, std::clamp(to - item.start, 0.0f, item.span), false, true);
        }
        return;
    }
    float cur = from;
    bool incl = inclusive;
    while (true) {
        // When firing, the move halts at each event time so that callbacks see the other items at
        // that moment. Otherwise it is a single hop.
        const float e = fire ? std::min(to, NextEvent(index, cur, incl)) : to;
        for (std::uint32_t i : cold.order) {
            SequenceItem& item = cold.items[i];
            if (item.start > e) break;
            const float end = item.start + item.span;
            // Skips items already finished at `cur`. With a callback at 1 and a move from 0.5 to
            // 2, the first hop ends at 1 and fires it; on the second its end is no longer past
            // `cur`, so it does not fire twice.
            if (!(end > cur || (incl && end >= cur))) continue;
            if (item.child == kNoSlot) {
                // Items are fixed once the sequence plays, so the callback runs in place.
                if (fire && item.callback) Guarded("a sequence callback", item.callback);
            } else {
                ChildSeek(item.child, std::min(e - item.start, item.span), fire, false);
            }
            // A callback may have killed the root or asked it to complete; the remaining items
            // must not move after that.
            if (Aborted()) return;
        }
        if (e >= to) return;
        cur = e;
        incl = false;
    }
}

// Finds the earliest time past `after` at which a callback, a loop end or the end of a nested
// sequence has something to fire.
float TweenManager::NextEvent(std::uint32_t index, float after, bool inclusive) {
    float best = kNever;
    auto consider = [&](float t) {
        if ((t > after || (inclusive && t >= after)) && t < best) best = t;
    };
    for (const SequenceItem& item : Cold(index).items) {
        if (item.child == kNoSlot) {
            if (item.callback) consider(item.start);
            continue;
        }
        const Slot child = Get(item.child);
        // Children without callbacks need no halt, which keeps the number of hops small.
        if ((child.c.flags & detail::kDisabled) ||
            !(child.c.flags & (detail::kOnStep | detail::kOnComplete))) {
            continue;
        }
        const float length = child.c.duration;
        if (IsSequence(child.c) || length <= 0) {
            consider(item.start + item.span);
            continue;
        }
        const float first = item.start + child.t.delay;
        const int loops = Loops(child.t);
        // With the first loop starting at 1, a length of 2, three loops and `after` at 3.5, this
        // gives 1.25, so the search starts at the second loop end, time 5. The clamp keeps the
        // conversion to int in range.
        const float passed = std::min((after - first) / length, static_cast<float>(loops));
        for (int j = after < first ? 1 : static_cast<int>(passed) + 1; j <= loops; ++j) {
            const float t = first + static_cast<float>(j) * length;
            if (t > after || (inclusive && t >= after)) {
                consider(t);
                break;
            }
        }
    }
    return best;
}

// Turns a time local to the item into the child's own loop and position, then walks it there.
void TweenManager::ChildSeek(std::uint32_t index, float local, bool fire, bool backward) {
    const Slot child = Get(index);
    if (child.c.flags & detail::kDisabled) return;
    if (TargetGone(child)) {
        // Remembered by flag, so later moves skip the child at once while its span stays in the
        // timeline.
        child.c.flags |= detail::kDisabled;
        return;
    }
    const float delay = child.t.delay;
    // Moving back to exactly the end of the delay also resets the child to not entered, so it
    // plays afresh next time.
    if (local < delay || (backward && local <= delay)) {
        if (child.c.loop == 0 && child.c.position < 0) return;
        WalkTo(index, 0, -1, false);
        return;
    }
    const float length = child.c.duration;
    const int loops = Loops(child.t);
    if (length <= 0) {
        WalkTo(index, loops - 1, 0, fire);
        return;
    }
    const float a = local - delay;
    // The clamp keeps the exact end in the last loop: 6 s into three loops of 2 s gives loop 2 at
    // position 2, not a fourth loop.
    const int loop = static_cast<int>(std::min(a / length, static_cast<float>(loops - 1)));
    WalkTo(index, loop, std::min(a - static_cast<float>(loop) * length, length), fire);
}

void TweenManager::CompleteSlot(std::uint32_t index) {
    const Slot s = Get(index);
    detail::TweenClock& c = s.c;
    // Nested slots finish only through their sequence, and kCompleting stops a callback from
    // starting the same completion again.
    if (c.flags & (detail::kNested | detail::kCompleting)) return;
    if (c.state != SlotState::Playing && c.state != SlotState::Paused) return;
    if (Walking(index)) {
        c.flags |= detail::kCompleteRequested;  // the running step stops at the next callback
        return;
    }
    // A sequence that has not started has no final duration yet, so it is laid out before the walk
    // to its end.
    if (!(c.flags & detail::kStarted)) Start(index);
    s.t.delayLeft = 0;
    c.flags = (c.flags & ~detail::kDelaying) | detail::kCompleting;
    {
        const WalkScope scope(walking_, index);
        if (Forever(s)) {
            // Looping forever: the end of the current loop is the end.
            const bool midLoop = c.position < c.duration;
            WalkTo(index, c.loop, c.duration, true);
            if (c.state != SlotState::Killed) {
                c.state = SlotState::Complete;
                // WalkTo does not treat an endless slot as ended, so the state and both callbacks
                // are handled here.
                if (midLoop) FireStep(index);
                if (c.state != SlotState::Killed) {
                    FireComplete(index);
                }
            }
        } else {
            WalkTo(index, Loops(s.t) - 1, c.duration, true);
        }
    }
    c.flags &= ~detail::kCompleting;
    if (c.state == SlotState::Complete && (c.flags & detail::kAutoKill))
        c.state = SlotState::Killed;
}

void TweenManager::KillSlot(std::uint32_t index, bool complete) {
    detail::TweenClock& c = Clock(index);
    if (c.flags & detail::kNested) {
        // The sequence still refers to this slot, so it is only switched off; it is recycled
        // together with the sequence.
        c.flags |= detail::kDisabled;
        return;
    }
    if (complete && Walking(index)) {
        // Inside its own callback: it completes, and then dies, once the running step stops.
        if (!(c.flags & detail::kCompleting)) c.flags |= detail::kCompleteRequested;
        // Makes sure the slot dies after completing, even if it was set to be kept.
        c.flags |= detail::kAutoKill;
        return;
    }
    if (complete) CompleteSlot(index);
    // If the slot is being walked, Aborted sees this state and stops the walk after the current
    // callback.
    if (c.state != SlotState::Free) c.state = SlotState::Killed;
}

void TweenManager::FireOwn(std::uint32_t index, std::uint16_t flag,
                           std::function<void()> detail::TweenCold::*which, const char* what) {
    if (!(Clock(index).flags & flag)) return;
    std::function<void()>& callback = Cold(index).*which;
    // Moved out while it runs, so the callback may replace or clear itself.
    std::function<void()> running = std::exchange(callback, nullptr);
    Guarded(what, running);
    // Put back only if the callback installed no replacement and the flag is still set; a cleared
    // flag means it was removed while running.
    if (!callback && (Clock(index).flags & flag)) callback = std::move(running);
}

void TweenManager::FireStep(std::uint32_t index) {
    FireOwn(index, detail::kOnStep, &detail::TweenCold::onStepComplete,
            "OnStepComplete of a tween");
}

void TweenManager::FireComplete(std::uint32_t index) {
    FireOwn(index, detail::kOnComplete, &detail::TweenCold::onComplete, "OnComplete of a tween");
}

bool TweenManager::Aborted() const {
    if (walking_.empty()) return false;
    // Looks only at the innermost root, so a tween completed from another's callback is judged by
    // its own state.
    const detail::TweenClock& c = Clock(walking_.back());
    return c.state == SlotState::Killed || (c.flags & detail::kCompleteRequested);
}

bool TweenManager::Walking(std::uint32_t root) const {
    // Searches the whole stack, because a callback may ask about an outer root while an inner one
    // is walking.
    return std::find(walking_.begin(), walking_.end(), root) != walking_.end();
}

}  // namespace eng
