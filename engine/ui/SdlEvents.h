#pragma once

namespace eng {

class Input;
class SdlRenderer;
class World;

// Drains SDL's event queue into the World (quit, focus) and `input` (mouse, one finger, text,
// Backspace, Return, Escape, other keys with their modifiers). Window coordinates are scaled to
// the renderer's pixels.
void PumpSdlEvents(World& world, Input& input, const SdlRenderer& window);
// Turns SDL text input (and the IME) on or off.
void SetSdlTextInput(bool on);

}  // namespace eng
