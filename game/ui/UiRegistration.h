#pragma once

namespace eng {
class ComponentRegistry;
}

// Registers the template types of the panel framework: "UiCommBg", "NetWorkPanel", "Toast"
// (behaviours on a template's root) and "FlipButton" (a button with the same properties as
// "Button"). Main thread, before the first template is instantiated.
void RegisterUiPanels(eng::ComponentRegistry& registry);
