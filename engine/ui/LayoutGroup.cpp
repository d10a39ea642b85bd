#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace eng {
namespace {

std::vector<Node*> LaidOutChildren(const Node& node) {
    std::vector<Node*> out;
    for (const auto& c : node.children()) {
        if (c->IsAlive() && c->activeSelf()) out.push_back(c.get());
    }
    return out;
}

bool IsLayoutController(const Node& n) {
    return n.GetComponent<HorizontalLayoutGroup>() || n.GetComponent<ContentSizeFitter>();
}

// Whether a controller above this node will rebuild it as part of its own subtree.
bool HasControllerAbove(const Node& node) {
    for (const Node* p = node.parent(); p; p = p->parent()) {
        if (IsLayoutController(*p)) return true;
    }
    return false;
}

Vec2 ChildSize(const Node& child) {
    const RectF r = GetLocalRect(child);
    return {r.w, r.h};
}

}  // namespace

Vec2 HorizontalLayoutGroup::PreferredSize() const {
    float w = 0, h = 0;
    const auto children = LaidOutChildren(node());
    for (const Node* c : children) {
        const Vec2 s = ChildSize(*c);
        w += s.x;
        h = std::max(h, s.y);
    }
    if (children.size() > 1) w += spacing * static_cast<float>(children.size() - 1);
    return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

void HorizontalLayoutGroup::Rebuild() {
    const RectF r = GetLocalRect(node());
    const Vec2 needed = PreferredSize();
    const int column = static_cast<int>(childAlignment) % 3;
    const int row = static_cast<int>(childAlignment) / 3;
    const float spare = std::max(0.0f, r.w - needed.x);
    float x = padding.left + spare * (column == 0 ? 0 : column == 1 ? 0.5f : 1.0f);
    const float inner = r.h - padding.top - padding.bottom;
    for (Node* c : LaidOutChildren(node())) {
        const Vec2 s = ChildSize(*c);
        RectTransform& rt = c->rect();
        // Keep the size, from the top-left corner of the parent.
        rt.anchorMin = rt.anchorMax = {0, 1};
        rt.sizeDelta = s;
        const float free = inner - s.y;
        const float y = padding.top + (row == 0 ? 0 : row == 1 ? free / 2 : free);
        rt.anchoredPosition = {x + rt.pivot.x * s.x, -(y + (1 - rt.pivot.y) * s.y)};
        x += s.x + spacing;
    }
}

void HorizontalLayoutGroup::LateUpdate() {
    if (!HasControllerAbove(node())) RebuildLayoutImmediate(node());
}

void ContentSizeFitter::Rebuild() {
    if (horizontalFit == Fit::Unconstrained && verticalFit == Fit::Unconstrained) return;
    Vec2 preferred;
    if (const auto* group = node().GetComponent<HorizontalLayoutGroup>()) {
        preferred = group->PreferredSize();
    } else if (auto* text = node().GetComponent<Text>()) {
        const float width = horizontalFit == Fit::PreferredSize ? 0 : GetLocalRect(node()).w;
        preferred = text->PreferredSize(width);
    } else {
        return;
    }
    RectTransform& rt = node().rect();
    const RectF parent = node().parent() ? GetLocalRect(*node().parent()) : RectF{};
    if (horizontalFit == Fit::PreferredSize) {
        rt.sizeDelta.x = preferred.x - parent.w * (rt.anchorMax.x - rt.anchorMin.x);
    }
    if (verticalFit == Fit::PreferredSize) {
        rt.sizeDelta.y = preferred.y - parent.h * (rt.anchorMax.y - rt.anchorMin.y);
    }
}

void ContentSizeFitter::LateUpdate() {
    if (!HasControllerAbove(node())) RebuildLayoutImmediate(node());
}

void RebuildLayoutImmediate(Node& root) {
    for (const auto& c : root.children()) {
        if (c->IsAlive() && c->activeSelf()) RebuildLayoutImmediate(*c);
    }
    // The node takes its size first, so that its group places the children in that size.
    for (auto* fitter : root.GetComponents<ContentSizeFitter>()) fitter->Rebuild();
    for (auto* group : root.GetComponents<HorizontalLayoutGroup>()) group->Rebuild();
}

}  // namespace eng
