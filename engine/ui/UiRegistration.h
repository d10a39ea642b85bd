#pragma once

namespace eng {

class ComponentRegistry;

// Registers the template factories of the UI widgets ("Canvas", "CanvasScaler", "Image",
// "Text", "Button", "Toggle", "ToggleGroup", "InputField", "ScrollRect", "CanvasGroup",
// "RectMask", "HorizontalLayoutGroup", "VerticalLayoutGroup", "GridLayoutGroup",
// "ContentSizeFitter", "ParticleEmitter"); their JSON
// properties are listed in engine/ui/TEMPLATES.md.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace eng
