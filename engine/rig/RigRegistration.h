#pragma once

namespace eng {

class AssetFactory;
class ComponentRegistry;

// Registers the template component "RigGraphic", which adds a RigGraphic to its node from
//   {"rig": url, "animation": name, "loop": bool, "material": url}
// ("rig" required; the animation, looping unless "loop" is false, starts at once when given).
// Unusable properties are logged with the node and property named; the graphic is still added
// (empty when the rig cannot be loaded).
void RegisterRigComponents(ComponentRegistry& registry);

// Plugs the rig file reader into asset loading as the decoder of AssetKind::RigData (decoded on
// the main thread: it resolves the rig's pictures).
void RegisterRigAssets(AssetFactory& factory);

}  // namespace eng
