#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "tools/bake/Rig.h"

namespace bake {

// The animated stage over a show's backdrop (content/rigs/stages.json): two light towers
// whose beams sweep, a row of blinking bulbs and falling confetti. Its root sits at the
// bottom centre of the screen; "stand" holds the lights still, "animation" runs the show's
// sweep over ten seconds (the game plays it slowed to the length of the show).
struct StageRig {
    Skeleton skeleton;
    std::vector<Piece> pieces;
};
StageRig BuildStage(const nlohmann::json& recipe);

}  // namespace bake
