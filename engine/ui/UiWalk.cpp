/*
 * Finds the canvases to draw and works out where each node lands on screen. A walk starts with
 * CanvasFrame for the root node, then calls ChildFrame at each step down, so transform, alpha and
 * clip build up from parent to child. Nothing is cached: the frames are computed from the nodes
 * and the current Screen size.
 */
#include "engine/ui/UiWalk.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Screen.h"

namespace eng {
namespace {

void CollectCanvases(Node& node, std::vector<Canvas*>& out) {
    for (const auto& child : node.children()) {
        if (!child->IsAlive() || !child->activeInHierarchy()) continue;
        if (auto* canvas = child->GetComponent<Canvas>()) {
            out.push_back(canvas);
            // Does not descend further, which is what keeps nested canvases out of the list.
            continue;
        }
        CollectCanvases(*child, out);
    }
}

// No value means unclipped, while a zero-sized rect means everything is clipped. {0,0,100,100}
// with {150,20,50,50} gives {150,20,0,50}: the width of -50 is raised to 0.
std::optional<RectI> Intersect(const std::optional<RectI>& a, const RectI& b) {
    if (!a) return b;
    const int x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    const int x1 = std::min(a->x + a->w, b.x + b.w), y1 = std::min(a->y + a->h, b.y + b.h);
    return RectI{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

std::vector<Canvas*> CanvasesInDrawOrder(World& world) {
    std::vector<Canvas*> out;
    CollectCanvases(world.Root(), out);
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

UiNodeFrame CanvasFrame(const Canvas& canvas) {
    UiNodeFrame f;
    const float s = canvas.scaleFactor();
    // Scales by s, flips y to point down and puts the local origin mid-screen. On 1080x1920 with s
    // = 2, local (100, 50) lands at (740, 860).
    f.toScreen = {s,
                  0,
                  0,
                  -s,
                  static_cast<float>(Screen::width()) / 2,
                  static_cast<float>(Screen::height()) / 2};
    const Vec2 size = canvas.size();
    f.rect = {-size.x / 2, -size.y / 2, size.x, size.y};
    f.canvasScale = s;
    f.alpha = ApplyGroups(canvas.node(), 1);
    return f;
}

float ApplyGroups(const Node& node, float alpha) {
    for (const auto& c : node.components()) {
        if (!c->IsAlive()) continue;
        if (const auto* g = dynamic_cast<const CanvasGroup*>(c.get())) alpha *= g->alpha;
    }
    return alpha;
}

// Takes all four corners, since a rotated or flipped transform can make any of them the extreme.
RectI ScreenBounds(const Affine2D& m, const RectF& r) {
    const Vec2 p[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}),
                       m.Apply({r.x + r.w, r.y + r.h}), m.Apply({r.x, r.y + r.h})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    // The 0.001 slack absorbs float error: a right edge at 10.0004 ends at pixel 10, not 11.
    const int ix0 = static_cast<int>(std::floor(x0 + 0.001f));
    const int iy0 = static_cast<int>(std::floor(y0 + 0.001f));
    const int ix1 = static_cast<int>(std::ceil(x1 - 0.001f));
    const int iy1 = static_cast<int>(std::ceil(y1 - 0.001f));
    return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}

UiNodeFrame ChildFrame(const UiNodeFrame& parent, const Node& parentNode, const Node& child) {
    UiNodeFrame f;
    f.toScreen = parent.toScreen * LocalToParent(child.rect(), parent.rect);
    f.rect = RectInParent(child.rect(), parent.rect);
    f.canvasScale = parent.canvasScale;
    f.alpha = ApplyGroups(child, parent.alpha);
    f.clip = parent.clip;
    // A mask clips the children and not its own node, so it is applied here, on top of the clips
    // from further up.
    if (parentNode.GetComponent<RectMask>()) {
        f.clip = Intersect(parent.clip, ScreenBounds(parent.toScreen, parent.rect));
    }
    return f;
}

}  // namespace eng
