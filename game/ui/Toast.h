#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "game/foundation/SceneSingleton.h"

namespace eng {
class CanvasGroup;
class Text;
}  // namespace eng

// The single toast line: fades in over 0.5 s, holds until 1.5 s, fades out by 2.0 s (scaled
// seconds since Show), and always draws above its siblings.
class Toast : public SceneSingleton<Toast> {
  public:
    eng::Handle<eng::CanvasGroup> canvasGroup;
    eng::Handle<eng::Text> text;
    bool isShowing = false;
    float showingTime = 0;

    void Show(const std::string& msg);

    // The opacity `t` seconds after Show.
    static float AlphaAt(float t);

  protected:
    void Awake() override;
    void Update() override;
};
