/*
 * Collects pointer, key and text events in queues and turns them into a steady picture of one
 * frame. The push methods touch only the queued side; BeginFrame swaps it with the frame side and
 * derives position and press state from the pointer events. An event pushed during a frame is
 * therefore seen in the next one.
 */
#include "engine/ui/Input.h"

#include <algorithm>

namespace eng {

void Input::PushPointer(PointerAction action, Vec2 position) {
    // A second press while held (another finger) or a release while not held is not a change
    // of the one tracked pointer.
    if (action == PointerAction::Down && queuedHeld_) return;
    if (action == PointerAction::Up && !queuedHeld_) return;
    // queuedHeld_ follows the queue while held_ follows the frame; filtering needs the former, as
    // several changes can be queued before BeginFrame runs.
    if (action == PointerAction::Down) queuedHeld_ = true;
    if (action == PointerAction::Up) queuedHeld_ = false;
    queued_.push_back({action, position});
}

void Input::PushScroll(Vec2 position, Vec2 notches) {
    if (notches.x != 0 || notches.y != 0)
        queued_.push_back({PointerAction::Scroll, position, notches});
}

void Input::PushText(std::string utf8) {
    if (!utf8.empty()) queuedEdits_.push_back({TextEdit::Kind::Insert, std::move(utf8)});
}
void Input::PushBackspace() {
    queuedEdits_.push_back({TextEdit::Kind::Backspace, {}});
}
void Input::PushSubmit() {
    queuedEdits_.push_back({TextEdit::Kind::Submit, {}});
}
void Input::PushEscape() {
    queuedEscape_ = true;
}

void Input::PushKey(std::string name, KeyMods mods) {
    queuedKeys_.push_back({std::move(name), mods});
}

bool Input::keyPressed(std::string_view name) const {
    return std::any_of(frameKeys_.begin(), frameKeys_.end(),
                       [&](const KeyPress& k) { return k.name == name; });
}

bool Input::keyPressed(std::string_view name, KeyMods mods) const {
    return std::any_of(frameKeys_.begin(), frameKeys_.end(),
                       [&](const KeyPress& k) { return k.name == name && k.mods == mods; });
}

void Input::BeginFrame() {
    frameEvents_.swap(queued_);
    queued_.clear();
    frameEdits_.swap(queuedEdits_);
    queuedEdits_.clear();
    frameKeys_.swap(queuedKeys_);
    queuedKeys_.clear();
    escape_ = queuedEscape_;
    queuedEscape_ = false;
    wentDown_ = wentUp_ = false;
    for (const PointerEvent& e : frameEvents_) {
        // A wheel turn carries its own position and leaves the tracked pointer where it was.
        if (e.action == PointerAction::Scroll) continue;
        position_ = e.position;
        // A press and release within one frame set both wentDown_ and wentUp_ and leave held_
        // false.
        if (e.action == PointerAction::Down) wentDown_ = held_ = true;
        if (e.action == PointerAction::Up) {
            wentUp_ = true;
            held_ = false;
        }
    }
}

void Input::SetTextInputActive(bool active) {
    if (active == textInput_) return;
    // Stored before the callback, so a listener that asks textInputActive gets the new state.
    textInput_ = active;
    if (onTextInputChanged) onTextInputChanged(active);
}

}  // namespace eng
