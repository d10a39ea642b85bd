#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"

// Esc (the device's back key) presses the close or back button of the top-most panel that has
// one, as a player at a computer expects. It does nothing while a text field has the keyboard or
// while that button is covered (the touch blocker, the cloud transition, a guide): what a finger
// could not press, the key does not press either. Lives on a scene node; needs the UiSystem.
class EscapeKey : public eng::Behaviour {
  public:
    // The names a panel's close or back button goes by, in the order they are looked for.
    static bool IsCloseName(std::string_view name);

  protected:
    void Update() override;
};
