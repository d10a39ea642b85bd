#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

// Scales a canvas so that a layout authored at `referenceResolution` fits the screen.
// `matchWidthOrHeight` 0 keeps the reference width on screen, 1 the reference height; values
// between blend the two scales in log space, so 0.5 of a 2x-wide and 1x-high screen gives sqrt 2.
class CanvasScaler : public Component {
  public:
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;

    // Screen pixels per reference pixel.
    static float ScaleFor(float screenWidth, float screenHeight, Vec2 reference, float match);
    float ScaleFor(float screenWidth, float screenHeight) const {
        return ScaleFor(screenWidth, screenHeight, referenceResolution, matchWidthOrHeight);
    }
};

}  // namespace eng
