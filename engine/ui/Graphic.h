#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace eng {

// What a graphic needs to emit its triangles: where its node's rect is on screen and how opaque
// its canvas groups make it.
struct UiDrawContext {
    // Node-local space (reference pixels, origin at the pivot, y up) to screen pixels (y down).
    Affine2D toScreen;
    // The node's rect in node-local space (x, y = bottom-left corner relative to the pivot).
    RectF rect;
    // Product of the alpha of every CanvasGroup above the node.
    float groupAlpha = 1;
    // Screen pixels per reference pixel of the node's canvas (without the nodes' own scales):
    // text is rasterised at this size so that scaling a label does not rasterise it again.
    float canvasScale = 1;
};

// Base of everything the UI draws (Image, Text, particles, rigs). The canvas walks its nodes in
// draw order and asks every active graphic to append its triangles; clip rectangles from masks
// are already set on the list.
class Graphic : public Behaviour {
  public:
    Color color = Color::White();
    // Whether the pointer can hit this graphic's rect.
    bool raycastTarget = true;

    virtual void Populate(DrawList& list, const UiDrawContext& context) = 0;

    // Whether a pointer at `local` (node-local space) hits this graphic, whose rect is `rect`.
    virtual bool Raycast(Vec2 local, const RectF& rect) const {
        return raycastTarget && rect.Contains(local);
    }
};

}  // namespace eng
