#pragma once

#include <functional>

#include "engine/ui/Button.h"

// A button that never takes its pressed look: a press is handled as a release and reported
// through OnSelectCallback; a click reports the button's node through OnPointUp before the
// button's own click listeners run.
class FlipButton : public eng::Button {
  public:
    std::function<void()> OnSelectCallback;
    std::function<void(eng::Node&)> OnPointUp;

    void OnPointerDown(const eng::PointerEventData& e) override;
    void OnPointerClick(const eng::PointerEventData& e) override;
};
