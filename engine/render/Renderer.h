#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace eng {

// Pixels read back from the screen: RGBA8, rows top to bottom.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Draws a frame's DrawList. Backends: an SDL window (accelerated, vsync) and an offscreen
// software surface for headless runs and tests; both produce the same pixels for the same list
// up to rasterisation rounding.
class Renderer {
  public:
    virtual ~Renderer() = default;

    // Screen size in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;

    // Clears to `clear`, draws `list` in order and keeps the result for Capture until the next
    // frame. Textures referenced by the list are uploaded when new or changed.
    virtual void Render(const DrawList& list, Color clear) = 0;
    // Shows the frame (no-op offscreen).
    virtual void Present() = 0;
    // The pixels of `area` of the last rendered frame (clamped to the screen).
    virtual Bitmap Capture(RectI area) = 0;
};

}  // namespace eng
