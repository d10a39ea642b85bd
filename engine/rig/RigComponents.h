#pragma once

namespace eng {

class ComponentRegistry;

// Registers the template component "RigGraphic", built from the properties
//   {"rig": url, "animation": name, "loop": bool, "material": url}
// ("rig" required; the animation, looping by default, starts at once when given).
void RegisterRigComponents(ComponentRegistry& registry);

}  // namespace eng
