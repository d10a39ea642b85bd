#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

namespace eng {

// A clickable widget. `onClick` runs when the pointer is released over the button it pressed,
// while the button and every CanvasGroup above it are interactable. `onPointerDown` and
// `onPointerUp` run on every press and release regardless of where the release lands, so a
// press-and-click look (scale down while held) can be built on them. The button needs a raycast
// target graphic on its node or below it to be hit.
class Button : public Behaviour, public PointerDownHandler, public PointerClickHandler {
  public:
    bool interactable = true;
    UiEvent<> onClick;
    UiEvent<> onPointerDown;
    UiEvent<> onPointerUp;

    bool IsInteractable() const;
    bool pressed() const { return pressed_; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;

  protected:
    void OnDisable() override { pressed_ = false; }

  private:
    bool pressed_ = false;
};

}  // namespace eng
