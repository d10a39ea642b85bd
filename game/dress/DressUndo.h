#pragma once

#include <cstddef>
#include <deque>
#include <optional>

#include "game/dress/RigItemData.h"

// The dress-up panel's way back: the outfits worn before each edit (wear, take-off, random,
// reset, a saved look put on), newest last, at most kMaxSteps of them; the oldest goes first
// when full. It lives as long as the panel is open. It holds dressings only: stepping back
// redraws a map and never unlocks, charges or plays anything.
class DressUndo {
  public:
    static constexpr std::size_t kMaxSteps = 50;

    // Records one step when the edit changed the outfit (`before` differs from `after`).
    void Record(const DressDic& before, const DressDic& after);
    // The outfit before the newest step, removed from the steps; none when there is none.
    std::optional<DressDic> Pop();
    bool empty() const { return steps_.empty(); }
    std::size_t size() const { return steps_.size(); }

  private:
    std::deque<DressDic> steps_;
};
