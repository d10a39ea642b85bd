#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

namespace bake {

// A picture of the screen effects (recipe {"url", "gen": "effect", "shape", "size"}): particle
// sprites drawn near white so that each emitter tints them ("star", "sparkle", "glow", "heart",
// "ring", "cloud"), and the reward diamond in its own colours ("coin"). Throws
// std::runtime_error naming the url for an unknown shape.
std::vector<std::uint8_t> DrawEffect(const nlohmann::json& recipe);

}  // namespace bake
