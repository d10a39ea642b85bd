#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

enum class PointerAction { Down, Move, Up, Scroll };

// One pointer change, in screen pixels (origin top-left, y down). A Scroll is a turn of the
// mouse wheel over `position`, in notches: +y away from the user, +x to the right.
struct PointerEvent {
    PointerAction action;
    Vec2 position;
    Vec2 scroll{};
};

// One change to the text being typed, in the order typed.
struct TextEdit {
    enum class Kind { Insert, Backspace, Submit };
    Kind kind;
    std::string text;  // Insert: UTF-8 (committed IME text included)
};

// Modifier keys held with a key press, as a set of bits.
enum class KeyMods : unsigned { None = 0, Ctrl = 1, Shift = 2, Alt = 4, Gui = 8 };
constexpr KeyMods operator|(KeyMods a, KeyMods b) {
    return static_cast<KeyMods>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

// The pointer, keys and text input of the frame. The platform (or a test) pushes events at any
// time; BeginFrame, at the start of each frame, makes the events pushed since the last frame the
// events of this frame. Only one pointer is tracked: a second finger is ignored until the first
// one lifts. Main thread.
class Input {
  public:
    // --- feeding ---
    void PushPointer(PointerAction action, Vec2 position);
    // A wheel turn of `notches` over `position`; it neither presses nor releases.
    void PushScroll(Vec2 position, Vec2 notches);
    void PushText(std::string utf8);
    void PushBackspace();
    void PushSubmit();
    void PushEscape();
    // Any other key, by the platform's name of it ("`", "F1", "Z"), with the modifiers held.
    void PushKey(std::string name, KeyMods mods = KeyMods::None);
    // The IME's uncommitted composition (empty when none).
    void SetComposition(std::string utf8) { composition_ = std::move(utf8); }

    void BeginFrame();

    // --- this frame ---
    const std::vector<PointerEvent>& pointerEvents() const { return frameEvents_; }
    const std::vector<TextEdit>& textEdits() const { return frameEdits_; }
    bool pointerWentDown() const { return wentDown_; }
    bool pointerWentUp() const { return wentUp_; }
    bool pointerHeld() const { return held_; }
    Vec2 pointerPosition() const { return position_; }
    // Escape (the device's back key) was pressed this frame.
    bool escapePressed() const { return escape_; }
    // The key named `name` was pressed this frame, whatever modifiers were held.
    bool keyPressed(std::string_view name) const;
    // The key named `name` was pressed this frame with exactly the modifiers `mods` (Ctrl+Z is
    // not Ctrl+Shift+Z).
    bool keyPressed(std::string_view name, KeyMods mods) const;
    const std::string& composition() const { return composition_; }

    // Text input is on while a text field has the focus; the platform shows its IME then.
    void SetTextInputActive(bool active);
    bool textInputActive() const { return textInput_; }
    std::function<void(bool)> onTextInputChanged;
    // The platform's id of the one finger tracked (-1: none).
    std::int64_t trackedTouch = -1;

  private:
    std::vector<PointerEvent> queued_, frameEvents_;
    std::vector<TextEdit> queuedEdits_, frameEdits_;
    struct KeyPress {
        std::string name;
        KeyMods mods;
    };
    std::vector<KeyPress> queuedKeys_, frameKeys_;
    bool queuedEscape_ = false, escape_ = false;
    bool wentDown_ = false, wentUp_ = false, held_ = false;
    bool queuedHeld_ = false;
    Vec2 position_;
    std::string composition_;
    bool textInput_ = false;
};

}  // namespace eng
