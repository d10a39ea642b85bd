#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace bake {

// The dress-up screens' interface pictures: the bottom sheet, the tab rail, the item cell and
// its selection border, the cell marks (check, video, lock, diamond, vip), the round buttons and
// the purchase popup's card and pills.
bool IsDressArt(std::string_view gen);
std::vector<std::uint8_t> DrawDressArt(const nlohmann::json& recipe);

}  // namespace bake
