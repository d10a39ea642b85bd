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

#include "engine/core/Guard.h"
#include "engine/tween/TweenManager.h"

namespace eng {

using detail::kNoSlot;
using detail::SequenceItem;
using detail::SlotState;
using detail::TweenSlot;

namespace {

constexpr float kNever = std::numeric_limits<float>::infinity();
// A step walks at most this many loops, so a tiny loop duration cannot stall a frame.
constexpr float kMaxLoopsPerStep = 10000;
// Loop counters of tweens that loop forever wrap by this even number (the Yoyo parity stays).
constexpr int kLoopWrap = 1 << 30;

bool IsSequence(const TweenSlot& s) {
    return (s.flags & detail::kSequenceSlot) != 0;
}
bool Forever(const TweenSlot& s) {
    return s.loops < 0 && s.parent == kNoSlot;
}
// The loop count of a slot that ends (forever plays once inside a sequence).
int Loops(const TweenSlot& s) {
    return s.loops < 0 ? 1 : s.loops;
}
bool Reversed(const TweenSlot& s, int loop) {
    return s.loopType == LoopType::Yoyo && (loop & 1) != 0;
}
bool AtEnd(const TweenSlot& s) {
    return !Forever(s) && s.loop == Loops(s) - 1 && s.position >= s.duration;
}
bool TargetGone(const TweenSlot& s) {
    return (s.flags & detail::kHasOwner) && s.life.expired();
}

}  // namespace

void TweenManager::Step(std::uint32_t index, float dt) {
    TweenSlot& s = Hot(index);
    if (!(s.flags & detail::kStarted)) Start(index);
    if (s.delayLeft > 0) {
        s.delayLeft -= dt;
        if (s.delayLeft > 0) return;
        dt = -s.delayLeft;
        s.delayLeft = 0;
    }
    const float length = s.duration;
    if (!IsSequence(s)) {
        const float u = std::max(s.position, 0.0f) + dt;
        if (u < length) {  // the common case: inside the current loop
            RenderTween(s, s.loop, u);
            s.position = u;
            return;
        }
    }
    if (s.loop >= kLoopWrap) s.loop -= kLoopWrap;
    int loop = 0;
    float position = 0;
    if (length <= 0) {
        // Zero-length loops: forever plays one loop per frame, otherwise all of them now.
        if (Forever(s)) {
            loop = s.loop + 1;
            position = -1;
        } else {
            loop = Loops(s) - 1;
        }
    } else {
        const float total = std::max(s.position, 0.0f) + dt;
        const float whole = std::min(std::floor(total / length), kMaxLoopsPerStep);
        if (!Forever(s) && static_cast<float>(s.loop) + whole >= static_cast<float>(Loops(s))) {
            loop = Loops(s) - 1;
            position = length;
        } else {
            loop = s.loop + static_cast<int>(whole);
            position = std::min(total - whole * length, length);
        }
    }
    walking_.push_back(index);
    WalkTo(index, loop, position, true);
    walking_.pop_back();
    if (s.flags & detail::kCompleteRequested) {
        s.flags &= ~detail::kCompleteRequested;
        if (s.state != SlotState::Killed) CompleteSlot(index);
    }
    if (s.state == SlotState::Complete && (s.flags & detail::kAutoKill))
        s.state = SlotState::Killed;
}

void TweenManager::Start(std::uint32_t index) {
    Hot(index).flags |= detail::kStarted;
    if (IsSequence(Hot(index))) Layout(index, true);
}

float TweenManager::Layout(std::uint32_t index, bool lock) {
    detail::TweenCold& c = Cold(index);
    float end = 0;
    float lastStart = 0;
    for (SequenceItem& item : c.items) {
        float span = 0;
        if (item.child != kNoSlot) {
            TweenSlot& child = Hot(item.child);
            if (IsSequence(child)) Layout(item.child, lock);
            if (lock) child.flags |= detail::kStarted;
            span = child.delay + child.duration * static_cast<float>(Loops(child));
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
        end = std::max(end, item.start + span);
    }
    c.order.resize(c.items.size());
    for (std::uint32_t i = 0; i < c.order.size(); ++i) c.order[i] = i;
    std::stable_sort(c.order.begin(), c.order.end(), [&c](std::uint32_t a, std::uint32_t b) {
        return c.items[a].start < c.items[b].start;
    });
    Hot(index).duration = end;
    return end;
}

void TweenManager::WalkTo(std::uint32_t index, int loop, float position, bool fire) {
    TweenSlot& s = Hot(index);
    const float length = s.duration;
    auto stopped = [&] { return Aborted() || (s.flags & detail::kDisabled); };
    const bool forward = loop > s.loop || (loop == s.loop && position >= s.position);
    if (!forward) {
        while (s.loop > loop) {
            Segment(index, s.loop, s.position, -1, false);
            --s.loop;
            s.position = length;
            if (s.loopType == LoopType::Restart && IsSequence(s)) {
                TimelineMove(index, 0, length, false, false);
            }
        }
        Segment(index, s.loop, s.position, position, false);
        s.position = (s.loop == 0 && position <= 0) ? -1 : position;
        return;
    }
    const bool wasAtEnd = AtEnd(s);
    while (s.loop < loop) {
        Segment(index, s.loop, s.position, length, fire);
        if (stopped()) return;
        s.position = length;
        if (fire) {
            Fire(Cold(index).onStepComplete, "OnStepComplete of a tween");
            if (stopped()) return;
        }
        ++s.loop;
        if (s.loopType == LoopType::Restart && IsSequence(s)) {
            TimelineMove(index, length, 0, false, false);
        }
        s.position = -1;
    }
    if (position < 0) return;  // at the start of a loop that plays next frame
    Segment(index, s.loop, s.position, position, fire);
    if (stopped()) return;
    s.position = position;
    if (wasAtEnd || !AtEnd(s)) return;
    if (s.parent == kNoSlot) s.state = SlotState::Complete;
    if (!fire) return;
    Fire(Cold(index).onStepComplete, "OnStepComplete of a tween");
    if (stopped()) return;
    Fire(Cold(index).onComplete, "OnComplete of a tween");
}

void TweenManager::Segment(std::uint32_t index, int loop, float from, float to, bool fire) {
    TweenSlot& s = Hot(index);
    if (s.flags & detail::kDisabled) return;
    if (!IsSequence(s)) {
        RenderTween(s, loop, to);
        return;
    }
    const float length = s.duration;
    const bool reversed = Reversed(s, loop);
    const float a = std::max(from, 0.0f);
    const float b = std::max(to, 0.0f);
    TimelineMove(index, reversed ? length - a : a, reversed ? length - b : b, fire && !reversed,
                 from < 0 && !reversed);
}

void TweenManager::RenderTween(TweenSlot& s, int loop, float position) {
    if (TargetGone(s)) return;
    if (!(s.flags & detail::kCaptured)) {
        s.flags |= detail::kCaptured;
        if (s.capture) s.capture(s.target, s.from, s.to);
    }
    // A zero-length tween is at its end once it has been reached.
    float t = s.duration > 0 ? std::max(position, 0.0f) / s.duration : (position < 0 ? 0.0f : 1.0f);
    if (Reversed(s, loop)) t = 1 - t;
    s.apply(s.target, s.from, s.to, Evaluate(s.ease, t));
}

void TweenManager::TimelineMove(std::uint32_t index, float from, float to, bool fire,
                                bool inclusive) {
    detail::TweenCold& c = Cold(index);
    if (to < from) {
        for (auto it = c.order.rbegin(); it != c.order.rend(); ++it) {
            const SequenceItem& item = c.items[*it];
            if (item.child == kNoSlot || item.start > from || item.start + item.span < to) continue;
            const TweenSlot& child = Hot(item.child);
            if (child.loop == 0 && child.position < 0) continue;  // not reached, or at its start
            ChildSeek(item.child, std::clamp(to - item.start, 0.0f, item.span), false, true);
        }
        return;
    }
    float cur = from;
    bool incl = inclusive;
    while (true) {
        const float e = fire ? std::min(to, NextEvent(index, cur, incl)) : to;
        for (std::uint32_t i : c.order) {
            SequenceItem& item = c.items[i];
            if (item.start > e) break;
            const float end = item.start + item.span;
            if (!(end > cur || (incl && end >= cur))) continue;
            if (item.child == kNoSlot) {
                if (fire && item.callback) Fire(item.callback, "a sequence callback");
            } else {
                ChildSeek(item.child, std::min(e - item.start, item.span), fire, false);
            }
            if (Aborted()) return;
        }
        if (e >= to) return;
        cur = e;
        incl = false;
    }
}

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
        const TweenSlot& child = Hot(item.child);
        const detail::TweenCold& cc = Cold(item.child);
        if ((child.flags & detail::kDisabled) || (!cc.onComplete && !cc.onStepComplete)) continue;
        if (IsSequence(child) || child.duration <= 0) {
            consider(item.start + item.span);
            continue;
        }
        const float first = item.start + child.delay;
        const int loops = Loops(child);
        const float passed = std::min((after - first) / child.duration, static_cast<float>(loops));
        for (int j = after < first ? 1 : static_cast<int>(passed) + 1; j <= loops; ++j) {
            const float t = first + static_cast<float>(j) * child.duration;
            if (t > after || (inclusive && t >= after)) {
                consider(t);
                break;
            }
        }
    }
    return best;
}

void TweenManager::ChildSeek(std::uint32_t index, float local, bool fire, bool backward) {
    TweenSlot& child = Hot(index);
    if (child.flags & detail::kDisabled) return;
    if (TargetGone(child)) {
        child.flags |= detail::kDisabled;
        return;
    }
    if (local < child.delay || (backward && local <= child.delay)) {
        if (child.loop == 0 && child.position < 0) return;
        WalkTo(index, 0, -1, false);
        return;
    }
    const float length = child.duration;
    const int loops = Loops(child);
    if (length <= 0) {
        WalkTo(index, loops - 1, 0, fire);
        return;
    }
    const float a = local - child.delay;
    const int loop = static_cast<int>(std::min(a / length, static_cast<float>(loops - 1)));
    WalkTo(index, loop, std::min(a - static_cast<float>(loop) * length, length), fire);
}

void TweenManager::CompleteSlot(std::uint32_t index) {
    TweenSlot& s = Hot(index);
    if (s.parent != kNoSlot) return;
    if (s.state != SlotState::Playing && s.state != SlotState::Paused) return;
    if (s.flags & detail::kCompleting) return;
    if (Walking(index)) {
        s.flags |= detail::kCompleteRequested;  // the running step stops at the next callback
        return;
    }
    if (!(s.flags & detail::kStarted)) Start(index);
    s.delayLeft = 0;
    s.flags |= detail::kCompleting;
    walking_.push_back(index);
    if (Forever(s)) {
        // Looping forever: the end of the current loop is the end.
        const bool midLoop = s.position < s.duration;
        WalkTo(index, s.loop, s.duration, true);
        if (s.state != SlotState::Killed) {
            s.state = SlotState::Complete;
            if (midLoop) Fire(Cold(index).onStepComplete, "OnStepComplete of a tween");
            if (s.state != SlotState::Killed) Fire(Cold(index).onComplete, "OnComplete of a tween");
        }
    } else {
        WalkTo(index, Loops(s) - 1, s.duration, true);
    }
    walking_.pop_back();
    s.flags &= ~detail::kCompleting;
    if (s.state == SlotState::Complete && (s.flags & detail::kAutoKill))
        s.state = SlotState::Killed;
}

void TweenManager::KillSlot(std::uint32_t index, bool complete) {
    TweenSlot& s = Hot(index);
    if (s.parent != kNoSlot) {
        s.flags |= detail::kDisabled;
        return;
    }
    if (complete && Walking(index)) {
        // Inside its own callback: it completes, and then dies, once the running step stops.
        if (!(s.flags & detail::kCompleting)) s.flags |= detail::kCompleteRequested;
        s.flags |= detail::kAutoKill;
        return;
    }
    if (complete) CompleteSlot(index);
    if (s.state != SlotState::Free) s.state = SlotState::Killed;
}

void TweenManager::Fire(std::function<void()>& callback, const char* what) {
    if (!callback) return;
    // Moved out while it runs, so the callback may replace itself.
    std::function<void()> running = std::exchange(callback, nullptr);
    Guarded(what, running);
    if (!callback) callback = std::move(running);
}

bool TweenManager::Aborted() const {
    if (walking_.empty()) return false;
    const std::uint32_t root = walking_.back();
    const TweenSlot& s = chunks_[root / kChunkSize]->hot[root % kChunkSize];
    return s.state == SlotState::Killed || (s.flags & detail::kCompleteRequested);
}

bool TweenManager::Walking(std::uint32_t root) const {
    return std::find(walking_.begin(), walking_.end(), root) != walking_.end();
}

}  // namespace eng
