#pragma once

#include <optional>

#include "engine/core/Math.h"

struct SDL_Window;

namespace eng {

class Preferences;

// Where the desktop window stands, in the desktop's points: kept between runs so the window
// comes back where the player left it. Main thread.
struct WindowPlace {
    RectI rect;
    bool fullScreen = false;
};

// The window's place now (in full screen, its rect is the screen's).
WindowPlace ReadWindowPlace(SDL_Window* window);
// Moves and sizes the window to `place`, pulled back onto a display when no display shows
// enough of it (a monitor that is gone), and made full screen when it was.
void ApplyWindowPlace(SDL_Window* window, const WindowPlace& place);
// Full screen on the window's display, or back to the window it was.
void ToggleFullScreen(SDL_Window* window);

// Kept under "window.x", "window.y", "window.w", "window.h", "window.full"; empty when none was
// kept or the kept size is not a sane one. A full-screen place keeps the rect stored before, so
// leaving full screen next time returns to the window the player had.
std::optional<WindowPlace> LoadWindowPlace(const Preferences& preferences);
void StoreWindowPlace(Preferences& preferences, const WindowPlace& place);

}  // namespace eng
