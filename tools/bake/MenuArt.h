#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

namespace bake {

// The pictures of the title screen, the menus, the settings, the feedback form and the rating
// prompts, in the house style (soft gradients, rounded, white rims):
//   "pill"     a rounded button: "w", "h", "color"
//   "menubtn" a round button with a glyph: "size", "color", "glyph" (play, gear, crown, camera,
//              medal, close, left, right, back, check, sound, music, star, heart)
//   "switch"   an on/off slider: "w", "h", "on" (bool)
//   "bigstar"  a rating star: "size", "lit" (bool)
//   "field"    a text field: "w", "h"
//   "chip"     a choice chip: "w", "h", "color", "on" (bool)
//   "halo"     a soft spotlight under the main character: "w", "h", "color"
bool IsMenuArt(std::string_view gen);
// Throws std::runtime_error naming the url for a missing parameter.
std::vector<std::uint8_t> DrawMenuArt(const nlohmann::json& recipe);

}  // namespace bake
