#pragma once

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/bake/Rig.h"

namespace bake {

// Contact sheets for looking at the character art (written by `bake --preview`, not shipped):
// "sheet_body.png" the bare body in its setup pose and mid-way through some animations,
// "sheet_closeup.png" both larger ("sheet_closeup2.png" three coats), "sheet_face.png" a face close
// up, "sheet_outfits.png" eight outfits that together use every slot ("sheet_outfits2.png" eight
// more), "sheet_hair.png" every hair style on a head, and "sheet_items.png" the thumbnail of every
// dress item, slot by slot. `piecesOf` gives an item's pieces by id.
void WriteContactSheets(const std::filesystem::path& out, const Skeleton& character,
                        const nlohmann::json& items,
                        const std::function<std::vector<Piece>(const std::string&)>& piecesOf);

}  // namespace bake
