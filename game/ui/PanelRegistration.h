#pragma once

namespace eng {
class ComponentRegistry;
}

// Registers the template types of the panel framework: "UiCommBg", "NetWorkPanel", "Toast"
// (behaviours on a template's root), "FlipButton" (a button with the same properties as
// "Button"), and the screen effects "SoundHelper" and "ClickPar" (no properties). Main thread,
// before the first template is instantiated; registering again replaces the same factories.
void RegisterPanelComponents(eng::ComponentRegistry& registry);
