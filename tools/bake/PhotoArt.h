#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

namespace bake {

// The pictures of the photo studio, the reward panels, the shop and the tip dialogs:
//   "viewfinder"  the studio frame: soft corner brackets and a thin border around a clear
//                 middle; "w", "h", "color"
//   "roundbtn"    a round button with a glyph, "glyph" "camera", "close", "home", "save"
//                 or "check"; "size", "color"
//   "cell"        a rounded cell with a soft inner glow: "w", "h", "color"
//   "ring"        the highlight of a chosen cell, a glowing rounded ring: "w", "h", "color"
//   "polaroid"    the photo preview's print frame, wider at the bottom: "w", "h", "color"
//   "rays"        the reward burst behind a won outfit: "size", "color", "rays"
//   "ribbon"      a banner ribbon with folded tails for a title: "w", "h", "color"
//   "shelf"       a shop entry's card with a stage spot for the suit: "w", "h", "color", "glow"
bool IsPhotoArt(std::string_view gen);
// Throws std::runtime_error naming the url for a missing parameter.
std::vector<std::uint8_t> DrawPhotoArt(const nlohmann::json& recipe);

}  // namespace bake
