/*
 * Records the items of a sequence. The public methods only choose a kind and a time, and Add does
 * the work: it checks the sequence and the nested tween, links the child to its parent and stores
 * the item. No item is given its place on the timeline here, so the order of the calls is what
 * gets kept.
 */
#include "engine/tween/Sequence.h"

#include <stdexcept>

#include "engine/core/World.h"
#include "engine/tween/detail/TweenAccess.h"

namespace eng {

using detail::kNoSlot;
using detail::Resolved;
using detail::SequenceItem;
using detail::TweenAccess;

Sequence Sequence::Append(const TweenHandle& item) const {
    return Add(SequenceItem::Kind::Append, 0, &item, nullptr);
}

Sequence Sequence::Join(const TweenHandle& item) const {
    return Add(SequenceItem::Kind::Join, 0, &item, nullptr);
}

Sequence Sequence::Insert(float seconds, const TweenHandle& item) const {
    return Add(SequenceItem::Kind::Insert, seconds, &item, nullptr);
}

Sequence Sequence::AppendInterval(float seconds) const {
    return Add(SequenceItem::Kind::Interval, seconds, nullptr, nullptr);
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const {
    return Add(SequenceItem::Kind::AppendCallback, 0, nullptr, std::move(callback));
}

Sequence Sequence::InsertCallback(float seconds, std::function<void()> callback) const {
    return Add(SequenceItem::Kind::InsertCallback, seconds, nullptr, std::move(callback));
}

Sequence Sequence::Add(SequenceItem::Kind kind, float at, const TweenHandle* item,
                       std::function<void()> callback) const {
    // A stale sequence returns before the item is looked at, so the item stays free to play or be
    // added elsewhere.
    const Resolved self = TweenAccess::Find(id_);
    if (!self) return *this;
    if (TweenAccess::Clock(self).flags & detail::kStarted) {
        throw std::logic_error(
            "Sequence: items can only be added before the sequence starts playing");
    }
    std::uint32_t child = kNoSlot;
    if (item) {
        const Resolved r = TweenAccess::Find(item->id_);
        if (!r) return *this;
        const detail::TweenSlotRef nested = TweenAccess::Get(r);
        if (nested.c.flags & (detail::kStarted | detail::kNested)) {
            throw std::invalid_argument(
                "Sequence: a tween that has started or belongs to a sequence cannot be added");
        }
        // Walks from this sequence up through its parents. If A already holds B, then B.Append(A)
        // visits B, then A, and throws; without this the parent links would form a ring. The first
        // step also catches a sequence added to itself.
        for (std::uint32_t p = self.slot; p != kNoSlot;
             p = TweenAccess::Timing({self.manager, p}).parent) {
            if (p == r.slot) {
                throw std::invalid_argument("Sequence: a sequence cannot contain itself");
            }
        }
        // The checks that throw come before this point, so a refused item is left unmarked.
        nested.c.flags |= detail::kNested;
        nested.t.parent = self.slot;
        child = r.slot;
    }
    // A negative time or interval is stored as 0.
    TweenAccess::Cold(self).items.push_back(
        {kind, at > 0 ? at : 0, child, std::move(callback), 0, 0});
    return *this;
}

Sequence NewSequence() {
    World* world = World::Current();
    if (!world) throw std::logic_error("NewSequence: no World exists");
    return TweenManager::Of(*world).CreateSequence();
}

}  // namespace eng
