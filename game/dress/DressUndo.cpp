/*
 * Keeps the steps as a bounded stack, pushed and popped at the back and trimmed at the front when
 * full.
 */
#include "game/dress/DressUndo.h"

#include <utility>

void DressUndo::Record(const DressDic& before, const DressDic& after) {
    if (before == after) return;
    if (steps_.size() == kMaxSteps) steps_.pop_front();
    steps_.push_back(before);
}

std::optional<DressDic> DressUndo::Pop() {
    if (steps_.empty()) return std::nullopt;
    DressDic outfit = std::move(steps_.back());
    steps_.pop_back();
    return outfit;
}
