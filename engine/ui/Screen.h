#pragma once

namespace eng {

// The size of the screen in pixels: the window's drawable size, or the offscreen surface's.
// Set by the display when it starts and when the window is resized; read by canvases and the
// camera-space conversions. Main thread.
class Screen {
  public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
};

}  // namespace eng
