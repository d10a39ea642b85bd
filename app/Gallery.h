#pragma once

namespace eng {
class World;
}

namespace app {

// A sample screen with every widget and effect of the UI kit, on the standard canvases
// ("Canvas" and "UpCanvas"), for the tour and the golden screenshot. Deterministic: the same
// screen size gives the same pixels.
void BuildGallery(eng::World& world);

// The canvas scaler's match value for the current screen: pad-shaped screens (height / width
// below 1.77) match the height, phones the width.
float MatchForScreen();

}  // namespace app
