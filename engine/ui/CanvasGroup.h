#pragma once

#include "engine/core/Component.h"

namespace eng {

class Node;

// Fades and gates a whole subtree. Nested groups multiply their alpha and combine their flags:
// a widget is interactable only when every group above it is, and receives the pointer only
// when every group above it blocks raycasts.
class CanvasGroup : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Whether every group at or above `node` is interactable.
    static bool AllowsInteraction(const Node& node);
};

// Clips the drawing and the pointer hits of its node's children to the node's rect (its
// screen-space bounding box when rotated). Nested masks intersect.
class RectMask : public Component {};

}  // namespace eng
