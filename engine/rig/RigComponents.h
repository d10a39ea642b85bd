#pragma once

#include <nlohmann/json.hpp>

#include "engine/assets/ComponentRegistry.h"

namespace eng {

class AssetLookup;
class Node;

// Adds a RigGraphic to `node` from the template properties
//   {"rig": url, "animation": name, "loop": bool, "material": url}
// ("rig" required; the animation, looping unless "loop" is false, starts at once when given).
// Unusable properties are logged with the node and property named; the graphic is still added
// (empty when the rig cannot be loaded).
void BuildRigGraphic(Node& node, const nlohmann::json& props, const AssetLookup& assets);

// Registers the template component "RigGraphic". Inline, so the engine library refers to the
// registry only from programs that register.
inline void RegisterRigComponents(ComponentRegistry& registry) {
    registry.Register("RigGraphic", BuildRigGraphic);
}

}  // namespace eng
