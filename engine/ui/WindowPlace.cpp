/*
 * Moves a window's position, size and full-screen state between SDL and Preferences. On the way
 * out, ReadWindowPlace feeds StoreWindowPlace; on the way back, LoadWindowPlace checks the stored
 * size and ApplyWindowPlace checks the position against the displays present now. It keeps no
 * state of its own.
 */
#include "engine/ui/WindowPlace.h"

#include <SDL.h>

#include <algorithm>

#include "engine/storage/Preferences.h"

namespace eng {
namespace {

// A window smaller than this, or larger than any screen made, is not put back.
constexpr int kMinSide = 120;
constexpr int kMaxSide = 16384;
// How much of the window a display must show for the window to stay where it was.
constexpr int kMinVisible = 64;

// Both sides of the shared area must reach kMinVisible. On a 1920-wide display, a wide window at x
// = 1870 shows 50 points and fails, while at x = 1850 it shows 70 and passes. Rects that miss each
// other give a negative side and fail too.
bool Overlaps(const SDL_Rect& display, const RectI& r) {
    const int x0 = std::max(display.x, r.x), y0 = std::max(display.y, r.y);
    const int x1 = std::min(display.x + display.w, r.x + r.w);
    const int y1 = std::min(display.y + display.h, r.y + r.h);
    return x1 - x0 >= kMinVisible && y1 - y0 >= kMinVisible;
}

}  // namespace

WindowPlace ReadWindowPlace(SDL_Window* window) {
    WindowPlace place;
    if (!window) return place;
    // This SDL flag includes the SDL_WINDOW_FULLSCREEN bit, so a window in exclusive full screen
    // counts as well.
    place.fullScreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_GetWindowPosition(window, &place.rect.x, &place.rect.y);
    SDL_GetWindowSize(window, &place.rect.w, &place.rect.h);
    return place;
}

void ApplyWindowPlace(SDL_Window* window, const WindowPlace& place) {
    if (!window) return;
    RectI r = place.rect;
    bool shown = false;
    // An SDL error gives a negative count, so the loop is skipped and the window is centred.
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n && !shown; ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayUsableBounds(i, &bounds) == 0 && Overlaps(bounds, r)) shown = true;
    }
    SDL_SetWindowSize(window, r.w, r.h);
    if (shown)
        SDL_SetWindowPosition(window, r.x, r.y);
    else
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    // Comes last, so the size and position set above are the ones the window returns to when it
    // leaves full screen.
    if (place.fullScreen) SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void ToggleFullScreen(SDL_Window* window) {
    if (!window) return;
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

std::optional<WindowPlace> LoadWindowPlace(const Preferences& preferences) {
    if (!preferences.HasKey("window.w") || !preferences.HasKey("window.h")) return std::nullopt;
    WindowPlace place;
    place.rect = {preferences.GetInt("window.x"), preferences.GetInt("window.y"),
                  preferences.GetInt("window.w"), preferences.GetInt("window.h")};
    place.fullScreen = preferences.GetInt("window.full") != 0;
    const auto sane = [](int side) { return side >= kMinSide && side <= kMaxSide; };
    // Only the size is checked here; an off-screen position is left for ApplyWindowPlace to
    // correct.
    if (!sane(place.rect.w) || !sane(place.rect.h)) return std::nullopt;
    return place;
}

void StoreWindowPlace(Preferences& preferences, const WindowPlace& place) {
    preferences.SetInt("window.full", place.fullScreen ? 1 : 0);
    if (place.fullScreen) return;
    preferences.SetInt("window.x", place.rect.x);
    preferences.SetInt("window.y", place.rect.y);
    preferences.SetInt("window.w", place.rect.w);
    preferences.SetInt("window.h", place.rect.h);
}

}  // namespace eng
