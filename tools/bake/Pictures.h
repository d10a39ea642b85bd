#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

#include "tools/bake/Rig.h"

namespace bake {

// Draws one interface picture from its recipe (content/recipes/art.json): {"url", "gen", ...}
// where "gen" names the kind of picture and the other fields its parameters. Avatars reuse
// the character's head, hair and face pieces, so they need the skeleton. Throws
// std::runtime_error naming the url for an unknown "gen" or a missing parameter.
std::vector<std::uint8_t> DrawPicture(const nlohmann::json& recipe, const Skeleton& character);

// A slot tab of the dress-up panel: a rounded tile showing `pieces` (a typical item of slot
// `slot`, framed as its thumbnail is); `selected` draws the highlighted variant.
std::vector<std::uint8_t> DrawTab(const Skeleton& character, const std::vector<Piece>& pieces,
                                  int slot, bool selected);

// A dress item's thumbnail: its pieces on a soft round backdrop; items worn on the face, the
// head or the neck are shown close up on the bare body part, so that they read at a glance.
std::vector<std::uint8_t> DrawThumbnail(const Skeleton& character, const std::vector<Piece>& pieces,
                                        int slot);

}  // namespace bake
