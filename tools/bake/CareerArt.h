#pragma once

#include <cairo.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace bake {

// The career screens' shapes, for the pictogram symbols (y-down pixel space, centred at (cx,
// cy), about `s` across): "lock", "tick", "plane" (nose to the upper right), "hand" (a pointing
// hand, finger up) and "stamp" (a round postmark). Builds the path and returns true for these
// names; false (nothing drawn) for others.
bool CareerSymbol(cairo_t* cr, const std::string& name, double cx, double cy, double s);

// The career screens' own pictures:
//   "worldsea"  the world map's backdrop: a sea of soft waves, islands and light: "w", "h",
//               "top", "bottom" colours, "seed"
//   "podium"    three plinths, gold in the middle, silver left, bronze right: "w", "h"
//   "lightbar"  a soft slanted white light for a sweep: "w", "h"
//   "ribbon"    a banner ribbon with folded ends: "w", "h", "color"
//   "pin"       a round map pin with a white heart: "size", "color"
bool IsCareerArt(std::string_view gen);
// Throws std::runtime_error naming the url for a missing parameter.
std::vector<std::uint8_t> DrawCareerArt(const nlohmann::json& recipe);

}  // namespace bake
