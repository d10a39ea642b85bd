#pragma once

#include <functional>

#include "engine/tween/Tween.h"

namespace eng {

// A timeline of tweens and callbacks played as one: it loops, pauses, links and dies as a
// whole (see TweenHandle). Items are placed when it starts, from the order they were added:
//   Append          at the end of the sequence so far
//   Join            at the start of the item last placed by Append or Insert
//   Insert          at `seconds`
//   AppendInterval  extends the sequence by `seconds` of nothing
//   AppendCallback / InsertCallback   a call at the end so far / at `seconds`
// A nested item occupies its delay plus all its loops. Tweens nested in a sequence read their
// start value when the sequence's play first reaches them, so "move to 130, then to 100" moves
// on from 130.
//
// Callbacks (inserted ones and the OnStepComplete and OnComplete of nested items) run in time
// order, ties in the order added, whenever the play moves forward over them: once per loop of
// the sequence. The backward half of a Yoyo loop replays the tweens but runs no callbacks.
//
// Adding to a sequence that has started is a caller error (std::logic_error), and so is adding
// a tween that has started, is nested elsewhere, or contains this sequence
// (std::invalid_argument). A stale tween or sequence is not added.
class Sequence : public TweenOptions<Sequence> {
  public:
    Sequence() = default;

    Sequence Append(const TweenHandle& item) const;
    Sequence Join(const TweenHandle& item) const;
    Sequence Insert(float seconds, const TweenHandle& item) const;
    Sequence AppendInterval(float seconds) const;
    Sequence AppendCallback(std::function<void()> callback) const;
    Sequence InsertCallback(float seconds, std::function<void()> callback) const;

  private:
    friend class TweenManager;
    explicit Sequence(detail::TweenId id) : TweenOptions(id) {}
    Sequence Add(detail::SequenceItem::Kind kind, float at, const TweenHandle* item,
                 std::function<void()> callback) const;
};

// A new, empty sequence in the current World's manager (created when needed). Throws
// std::logic_error when no World exists.
Sequence NewSequence();

}  // namespace eng
