#pragma once

#include "engine/core/Math.h"

namespace eng {

// The layout data every node carries, in reference pixels of its canvas (degrees for rotation).
// The anchored position is the pivot's offset from the anchor reference point inside the
// parent's rect; `z` is the local position's depth. engine/ui computes rects and world positions
// from this data.
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    float z = 0;
    Vec3 localScale{1, 1, 1};
    Vec3 localEulerAngles{0, 0, 0};
};

}  // namespace eng
