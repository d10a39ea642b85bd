#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace bake {

// The dress-up screens' interface pictures: the bottom sheet, the tab rail (also the looks
// strip's bar), the item cell and its selection border (also the look slots' cards, filled or
// empty, and the chosen slot's ring), the cell marks (check, video, lock, diamond, vip, the
// look's alert), the round buttons (back, reset, random, save, undo, save look, close) and the
// purchase popup's card and pills.
bool IsDressArt(std::string_view gen);
std::vector<std::uint8_t> DrawDressArt(const nlohmann::json& recipe);

}  // namespace bake
