/*
 * Works out where nodes lie from their anchors, pivots and parents, afresh on each call.
 * GetLocalRect climbs the parents for sizes and NodeSpace for transforms; both stop at a canvas or
 * a top-level node. The setters invert the same steps, and the last functions convert between
 * world, screen and node-local points.
 */
#include "engine/ui/Layout.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

namespace eng {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

bool IsTopLevel(const Node& node) {
    return node.parent() == nullptr || node.parent() == &node.world().Root();
}

// A space that node positions are expressed in: 2D affine part plus depth (world z = z0 +
// zScale * local z).
struct Space {
    Affine2D m;
    float z0 = 0;
    float zScale = 1;
};

// Declared early because ParentSpace and NodeSpace call each other, one step up the tree each
// time.
Space NodeSpace(const Node& node);

// The space the node's local position is given in, and the parent's rect in it.
Space ParentSpace(const Node& node, RectF* parentRect) {
    if (IsTopLevel(node)) {
        // With an empty parent rect the anchors have no effect: position is anchoredPosition and
        // size is sizeDelta.
        if (parentRect) *parentRect = {};
        return {};
    }
    if (parentRect) *parentRect = GetLocalRect(*node.parent());
    return NodeSpace(*node.parent());
}

Space NodeSpace(const Node& node) {
    // A canvas ends the climb: it sits at the world origin with only its scale, whatever its own
    // rect or parents say.
    if (const auto* canvas = node.GetComponent<Canvas>()) {
        const float k = canvas->worldScale();
        return {Affine2D::Scale(k, k), 0, k};
    }
    RectF parentRect;
    const Space parent = ParentSpace(node, &parentRect);
    const RectTransform& rt = node.rect();
    // Depth is carried beside the matrix: with a parent z0 of 5 and zScale of 2, a node at z 3
    // lies at 11.
    return {parent.m * LocalToParent(rt, parentRect), parent.z0 + parent.zScale * rt.z,
            parent.zScale * rt.localScale.z};
}

}  // namespace

RectF RectInParent(const RectTransform& rt, const RectF& parentRect) {
    // Anchors 0 to 1 in a parent 200 wide with sizeDelta -20 give a width of 180; a pivot of 0.5
    // then puts the left edge at -90.
    const float w = parentRect.w * (rt.anchorMax.x - rt.anchorMin.x) + rt.sizeDelta.x;
    const float h = parentRect.h * (rt.anchorMax.y - rt.anchorMin.y) + rt.sizeDelta.y;
    return {-rt.pivot.x * w, -rt.pivot.y * h, w, h};
}

Vec2 PositionInParent(const RectTransform& rt, const RectF& parentRect) {
    // The reference point lies between the anchors at the pivot's share: anchors 0.2 and 0.6 with
    // pivot 0.5 give 0.4, which is x = -10 in a parent spanning -50 to 50.
    const float ax = Lerp(rt.anchorMin.x, rt.anchorMax.x, rt.pivot.x);
    const float ay = Lerp(rt.anchorMin.y, rt.anchorMax.y, rt.pivot.y);
    return {parentRect.x + parentRect.w * ax + rt.anchoredPosition.x,
            parentRect.y + parentRect.h * ay + rt.anchoredPosition.y};
}

Affine2D LocalToParent(const RectTransform& rt, const RectF& parentRect) {
    const Vec2 p = PositionInParent(rt, parentRect);
    // Turning about the y or x axis is flattened into a scale: 60 degrees halves the width, 180
    // mirrors it.
    const float sx = rt.localScale.x * std::cos(rt.localEulerAngles.y * kDegToRad);
    const float sy = rt.localScale.y * std::cos(rt.localEulerAngles.x * kDegToRad);
    Affine2D m = Affine2D::Scale(sx, sy);
    // The rightmost matrix acts first, so the node is scaled, then rotated, then moved; rotating
    // before an uneven scale would skew it.
    if (rt.localEulerAngles.z != 0) m = Affine2D::Rotate(rt.localEulerAngles.z) * m;
    return Affine2D::Translate(p.x, p.y) * m;
}

RectF GetLocalRect(const Node& node) {
    if (const auto* canvas = node.GetComponent<Canvas>()) {
        const Vec2 s = canvas->size();
        return {-s.x / 2, -s.y / 2, s.x, s.y};
    }
    const RectF parentRect = IsTopLevel(node) ? RectF{} : GetLocalRect(*node.parent());
    return RectInParent(node.rect(), parentRect);
}

Vec3 GetLocalPosition(const Node& node) {
    if (node.GetComponent<Canvas>()) return {};
    const RectF parentRect = IsTopLevel(node) ? RectF{} : GetLocalRect(*node.parent());
    const Vec2 p = PositionInParent(node.rect(), parentRect);
    return {p.x, p.y, node.rect().z};
}

void SetLocalPosition(Node& node, Vec3 local) {
    if (node.GetComponent<Canvas>()) return;
    const RectF parentRect = IsTopLevel(node) ? RectF{} : GetLocalRect(*node.parent());
    RectTransform& rt = node.rect();
    // Taking the current offset away leaves the bare anchor point, so the result does not depend
    // on where the node was.
    const Vec2 anchorPoint = PositionInParent(rt, parentRect) - rt.anchoredPosition;
    rt.anchoredPosition = local.xy() - anchorPoint;
    rt.z = local.z;
}

Vec3 GetWorldPosition(const Node& node) {
    if (node.GetComponent<Canvas>()) return {};
    const Space s = ParentSpace(node, nullptr);
    const Vec3 local = GetLocalPosition(node);
    const Vec2 p = s.m.Apply(local.xy());
    return {p.x, p.y, s.z0 + s.zScale * local.z};
}

void SetWorldPosition(Node& node, Vec3 world) {
    if (node.GetComponent<Canvas>()) return;
    const Space s = ParentSpace(node, nullptr);
    const Vec2 p = s.m.Inverse().Apply(world.xy());
    // A depth scale of 0 cannot be inverted, so the node keeps its present z.
    const float z = s.zScale != 0 ? (world.z - s.z0) / s.zScale : node.rect().z;
    SetLocalPosition(node, {p.x, p.y, z});
}

Affine2D LocalToWorld(const Node& node) {
    return NodeSpace(node).m;
}

const Canvas* FindCanvas(const Node& node) {
    // Starts at the node itself, so a canvas finds itself and the nearest one wins.
    for (const Node* n = &node; n; n = n->parent()) {
        if (const auto* c = n->GetComponent<Canvas>()) return c;
    }
    return nullptr;
}

Affine2D WorldToScreenTransform() {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // The screen is always 10 world units high: at 1080 pixels k is 108, and world y = 5 maps to
    // 540 - 540 = 0, the top edge.
    const float k = h / 10.0f;
    return {k, 0, 0, -k, w / 2, h / 2};
}

Vec2 WorldToScreen(Vec2 world) {
    return WorldToScreenTransform().Apply(world);
}
Vec2 ScreenToWorld(Vec2 screen) {
    return WorldToScreenTransform().Inverse().Apply(screen);
}

Vec2 WorldToLocal(const Node& node, Vec2 world) {
    return LocalToWorld(node).Inverse().Apply(world);
}

Vec2 ScreenToLocal(const Node& node, Vec2 screen) {
    return WorldToLocal(node, ScreenToWorld(screen));
}

}  // namespace eng
