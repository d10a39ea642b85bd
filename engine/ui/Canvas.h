#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

// The root of a screen-space UI tree. The canvas's own rect always covers the whole screen, in
// reference pixels (screen size / scale factor, pivot at the centre); its rect data is ignored.
// Canvases draw in ascending `sortOrder` (scene order among equals), so an "UpCanvas" with a
// higher order draws, and is hit, above the main one. A CanvasScaler on the same node sets the
// scale factor; without one a reference pixel is a screen pixel.
class Canvas : public Component {
  public:
    int sortOrder = 0;

    // Screen pixels per reference pixel, from the current screen size.
    float scaleFactor() const;
    // The canvas rect's size in reference pixels.
    Vec2 size() const;
    // World units per reference pixel (the camera shows 10 units from bottom to top).
    float worldScale() const;
};

}  // namespace eng

namespace eng {

class Node;
class World;

// A top-level canvas node named `name` with a scaler at the reference 1080 x 1920 matching
// `match` (0 width, 1 height).
Node& CreateCanvas(World& world, std::string name, int sortOrder, float match);

}  // namespace eng
