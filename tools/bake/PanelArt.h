#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

namespace bake {

// The pictures of the panel framework's own panels:
//   "backdrop"  a full-screen background, "style" "menu" (a rose morning with soft glows and a
//               ribbon) or "dressing" (a lilac dressing room with a lit mirror and a rail);
//               "w", "h", "top", "bottom" colours, "seed"
//   "card"      a rounded dialog card with a header band: "w", "h", "color", "header"
//   "nosignal"  a signal fan crossed out: "size", "color", "off"
bool IsPanelArt(std::string_view gen);
// Throws std::runtime_error naming the url for a missing parameter.
std::vector<std::uint8_t> DrawPanelArt(const nlohmann::json& recipe);

}  // namespace bake
