#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

namespace bake {

// The pictures of the live show's panels, in the house style (soft gradients, rounded, outlined):
//   "livepill"   a rounded button or bar: "w", "h", "color"; "gloss" (true) a top highlight
//   "livecard"   a rounded card with a lighter inner panel: "w", "h", "color", "inner"
//   "liveglow"   a soft round light: "size", "color"
//   "liverays"   a sunburst of "rays" soft rays: "size", "color"
//   "livelock"   the video-lock mark, a play triangle in a badge: "size", "color"
//   "livebubble" a speech bubble with its tail at the lower left: "w", "h", "color"
//   "livestage"  a stage floor with lights for the show: "w", "h", "color", "glow"
//   "livefirework" a burst of sparks: "size", "color", "seed"
bool IsLiveArt(std::string_view gen);
// Throws std::runtime_error naming the url for a missing parameter.
std::vector<std::uint8_t> DrawLiveArt(const nlohmann::json& recipe);

}  // namespace bake
