#pragma once

#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"

namespace eng {

class Canvas;
class Node;

// Positions of a node's pivot. World space is the camera space: origin at the screen centre,
// +y up, 10 units from the bottom of the screen to the top. Local position is relative to the
// parent's pivot, in the parent's reference pixels, with z from the rect data.
//
// A node under a Canvas lives in that canvas's reference pixels; the canvas node itself sits at
// the world origin and ignores its own rect data. A top-level node outside any canvas is placed
// directly in world units.
Vec3 GetWorldPosition(const Node& node);
void SetWorldPosition(Node& node, Vec3 world);
Vec3 GetLocalPosition(const Node& node);
void SetLocalPosition(Node& node, Vec3 local);

// The node's rect in its own local space (x, y = bottom-left relative to the pivot).
RectF GetLocalRect(const Node& node);

// --- the pieces, for walks that go down the tree and already know the parent's rect ---

// Size of a rect under a parent rect: the anchors' span of the parent plus sizeDelta.
RectF RectInParent(const RectTransform& rt, const RectF& parentRect);
// The pivot's position in the parent's local space.
Vec2 PositionInParent(const RectTransform& rt, const RectF& parentRect);
// Node-local to parent-local. Rotations about x and y flatten the rect (the camera is
// orthographic), so they scale y and x by their cosines.
Affine2D LocalToParent(const RectTransform& rt, const RectF& parentRect);

// Node-local space (reference pixels, y up) to world space.
Affine2D LocalToWorld(const Node& node);
// The nearest canvas at or above the node; null outside every canvas.
const Canvas* FindCanvas(const Node& node);

// Screen pixels (origin top-left, y down) and world space.
Vec2 ScreenToWorld(Vec2 screen);
Vec2 WorldToScreen(Vec2 world);
// World space to the node's own local space.
Vec2 WorldToLocal(const Node& node, Vec2 world);
Vec2 ScreenToLocal(const Node& node, Vec2 screen);
// World space to screen pixels as an affine transform.
Affine2D WorldToScreenTransform();

}  // namespace eng
