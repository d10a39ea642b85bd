/*
 * Turns the events SDL has queued into calls on World and Input, looping until the queue is empty.
 * Mouse positions come in window coordinates and finger positions as fractions of the window, yet
 * both leave here in the renderer's pixels. What outlives a call is input.trackedTouch, the finger
 * that currently acts as the pointer. Text and composition events depend on SetSdlTextInput having
 * switched text input on.
 */
#include "engine/ui/SdlEvents.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Input.h"
#include "engine/ui/WindowPlace.h"

namespace eng {
namespace {

// Left and right keys count the same.
KeyMods ModsOf(Uint16 mod) {
    KeyMods mods = KeyMods::None;
    if (mod & KMOD_CTRL) mods = mods | KeyMods::Ctrl;
    if (mod & KMOD_SHIFT) mods = mods | KeyMods::Shift;
    if (mod & KMOD_ALT) mods = mods | KeyMods::Alt;
    if (mod & KMOD_GUI) mods = mods | KeyMods::Gui;
    return mods;
}

}  // namespace

void PumpSdlEvents(World& world, Input& input, const SdlRenderer& window) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window.window(), &ww, &wh);
    // With a window 800 wide and a renderer 1600 pixels wide, sx is 2 and a click at x 100 is
    // passed on as 200. The max keeps a window size of 0 from dividing by zero.
    const float sx = static_cast<float>(window.width()) / static_cast<float>(std::max(1, ww));
    const float sy = static_cast<float>(window.height()) / static_cast<float>(std::max(1, wh));
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                world.RequestQuit();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) world.SetFocus(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) world.SetFocus(false);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Touches arrive as finger events; their synthesised mouse copies are dropped.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                    break;
                input.PushPointer(
                    e.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up,
                    {static_cast<float>(e.button.x) * sx, static_cast<float>(e.button.y) * sy});
                break;
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                // SDL reports reversed signs when the system uses flipped ("natural") scrolling;
                // multiplying by -1 turns them back.
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                input.PushScroll({static_cast<float>(e.wheel.mouseX) * sx,
                                  static_cast<float>(e.wheel.mouseY) * sy},
                                 {e.wheel.preciseX * flip, e.wheel.preciseY * flip});
                break;
            }
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                input.PushPointer(PointerAction::Move, {static_cast<float>(e.motion.x) * sx,
                                                        static_cast<float>(e.motion.y) * sy});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // -1 means no finger is tracked. The first finger down claims the slot and other
                // fingers are dropped until it lifts; one that was already down by then stays
                // ignored, because only a new FINGERDOWN can claim.
                if (e.type == SDL_FINGERDOWN && input.trackedTouch == -1) {
                    input.trackedTouch = e.tfinger.fingerId;
                }
                if (e.tfinger.fingerId != input.trackedTouch) break;
                // SDL gives finger positions in 0..1, so they are multiplied by the renderer size
                // itself and not by sx and sy.
                const Vec2 p{e.tfinger.x * static_cast<float>(window.width()),
                             e.tfinger.y * static_cast<float>(window.height())};
                const PointerAction a = e.type == SDL_FINGERDOWN ? PointerAction::Down
                                        : e.type == SDL_FINGERUP ? PointerAction::Up
                                                                 : PointerAction::Move;
                input.PushPointer(a, p);
                if (e.type == SDL_FINGERUP) input.trackedTouch = -1;
                break;
            }
            case SDL_TEXTINPUT:
                // Committed text replaces the composition, so the IME's preview is cleared before
                // the text is pushed.
                input.SetComposition({});
                input.PushText(e.text.text);
                break;
            case SDL_TEXTEDITING:
                input.SetComposition(e.edit.text);
                break;
            case SDL_KEYDOWN:
                // SDLK_AC_BACK is Android's back button. Escape, Backspace and Return are also
                // taken from key repeats, so holding Backspace keeps deleting; the last branch
                // takes first presses only.
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                    input.PushEscape();
                } else if (e.key.keysym.sym == SDLK_BACKSPACE) {
                    input.PushBackspace();
                } else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) {
                    input.PushSubmit();
                } else if (!e.key.repeat) {
                    if (e.key.keysym.sym == SDLK_F11) ToggleFullScreen(window.window());
                    input.PushKey(SDL_GetKeyName(e.key.keysym.sym), ModsOf(e.key.keysym.mod));
                }
                break;
            default:
                break;
        }
    }
}

// While text input is off SDL sends no SDL_TEXTINPUT or SDL_TEXTEDITING; key events arrive either
// way.
void SetSdlTextInput(bool on) {
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

}  // namespace eng
