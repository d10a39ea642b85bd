#pragma once

namespace eng {
class ComponentRegistry;
}

// "SoundHelper" and "ClickPar" in templates and the first scene (no properties).
void RegisterUiEffectComponents(eng::ComponentRegistry& registry);
