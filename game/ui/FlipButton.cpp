/*
 * Turns a press into a release plus a callback, and announces a click before the base button
 * handles it.
 */
#include "game/ui/FlipButton.h"

void FlipButton::OnPointerDown(const eng::PointerEventData& e) {
    eng::Button::OnPointerUp(e);
    if (OnSelectCallback) OnSelectCallback();
}

void FlipButton::OnPointerClick(const eng::PointerEventData& e) {
    if (OnPointUp) OnPointUp(node());
    eng::Button::OnPointerClick(e);
}
