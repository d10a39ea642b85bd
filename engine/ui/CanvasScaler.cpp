/*
 * Blends the width and height ratios as logarithms, so opposite ratios cancel: half the width and
 * twice the height at match 0.5 give 1.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace eng {

float CanvasScaler::ScaleFor(float screenWidth, float screenHeight, Vec2 reference, float match) {
    // Keeps log2 away from zero and negative ratios.
    if (reference.x <= 0 || reference.y <= 0 || screenWidth <= 0 || screenHeight <= 0) return 1;
    const float t = std::clamp(match, 0.0f, 1.0f);
    const float byWidth = std::log2(screenWidth / reference.x);
    const float byHeight = std::log2(screenHeight / reference.y);
    return std::exp2(Lerp(byWidth, byHeight, t));
}

}  // namespace eng
