#pragma once

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace eng {

// Helpers for graphics that build their triangles in node-local space.

inline Vertex LocalVertex(const Affine2D& toScreen, Vec2 local, Color color, Vec2 uv) {
    return {toScreen.Apply(local), color, uv};
}

// An axis-aligned local rect mapped to a uv rect (u right, v down: the rect's top edge gets
// uv.y).
inline void AddLocalQuad(DrawList& list, const Texture* texture, const Affine2D& toScreen,
                         const RectF& r, const RectF& uv, Color color) {
    if (r.w == 0 || r.h == 0) return;
    list.AddQuad(texture, LocalVertex(toScreen, {r.x, r.y + r.h}, color, {uv.x, uv.y}),
                 LocalVertex(toScreen, {r.x + r.w, r.y + r.h}, color, {uv.x + uv.w, uv.y}),
                 LocalVertex(toScreen, {r.x + r.w, r.y}, color, {uv.x + uv.w, uv.y + uv.h}),
                 LocalVertex(toScreen, {r.x, r.y}, color, {uv.x, uv.y + uv.h}));
}

inline Color WithAlpha(Color c, float alphaFactor) {
    return {c.r, c.g, c.b, c.a * alphaFactor};
}

}  // namespace eng
