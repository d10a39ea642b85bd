#pragma once

#include "engine/core/Math.h"

namespace eng {

class Node;

// Positions of a node's pivot. World space is the camera space: origin at the screen centre,
// +y up, 10 units from the bottom of the screen to the top. Local position is relative to the
// parent's pivot, in the parent's reference pixels, with z from the rect data.
Vec3 GetWorldPosition(const Node& node);
void SetWorldPosition(Node& node, Vec3 world);
Vec3 GetLocalPosition(const Node& node);
void SetLocalPosition(Node& node, Vec3 local);

// The node's rect in its own local space (x, y = bottom-left relative to the pivot).
RectF GetLocalRect(const Node& node);

}  // namespace eng
