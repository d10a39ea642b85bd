/*
 * Turns pointer calls into the button's events, with `pressed_` pairing each release with an
 * accepted press.
 */
#include "engine/ui/Button.h"

#include "engine/core/Node.h"
#include "engine/ui/CanvasGroup.h"

namespace eng {

bool Button::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(node());
}

void Button::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    onPointerDown.Invoke();
}

void Button::OnPointerUp(const PointerEventData&) {
    // Interactability is not asked again here, so a button switched off while held still gets its
    // release.
    if (!pressed_) return;
    pressed_ = false;
    onPointerUp.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable() && isActiveAndEnabled()) onClick.Invoke();
}

}  // namespace eng
