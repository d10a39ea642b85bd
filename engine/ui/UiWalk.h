#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Canvas;
class Node;
class World;

// The live canvases of the scene (active, not nested in another canvas), in draw order:
// ascending sortOrder, scene order among equals.
std::vector<Canvas*> CanvasesInDrawOrder(World& world);

// Where a node is on screen while walking a canvas down the tree.
struct UiNodeFrame {
    Affine2D toScreen;  // node-local to screen pixels
    RectF rect;         // node-local rect
    float canvasScale = 1;
    float alpha = 1;            // product of the canvas groups' alpha
    std::optional<RectI> clip;  // the masks' clip for this node's own graphics
};

// The frame of a canvas's root node.
UiNodeFrame CanvasFrame(const Canvas& canvas);
// The frame of `child` under a parent frame (the parent's masks and groups applied).
UiNodeFrame ChildFrame(const UiNodeFrame& parent, const Node& parentNode, const Node& child);
// The alpha of the node's own groups times `alpha`.
float ApplyGroups(const Node& node, float alpha);
// The screen-space bounding box of a local rect.
RectI ScreenBounds(const Affine2D& toScreen, const RectF& rect);

}  // namespace eng
