/*
 * Measures a node's active children and places them in a row, a column or a grid, or sizes a node
 * to fit what it holds. Each frame only the topmost controller acts: its LateUpdate calls
 * RebuildLayoutImmediate, which walks the subtree children first, so inner sizes are settled
 * before an outer group reads them. On each node the fitters run before the groups, and the groups
 * write the children's rects through Place. Nothing is remembered between rebuilds; sizes are read
 * afresh from the current rects.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace eng {
namespace {

// Keeps the order of children(), which is the order of placement. Measuring and placing both go
// through this list, so they agree on which children count. The pointers do not own the nodes.
std::vector<Node*> LaidOutChildren(const Node& node) {
    std::vector<Node*> out;
    for (const auto& c : node.children()) {
        if (c->IsAlive() && c->activeSelf()) out.push_back(c.get());
    }
    return out;
}

bool IsLayoutController(const Node& n) {
    return n.GetComponent<LayoutGroup>() || n.GetComponent<ContentSizeFitter>();
}

// Whether a controller above this node will rebuild it as part of its own subtree.
bool HasControllerAbove(const Node& node) {
    // The search starts at the parent and passes over plain nodes in between, because
    // RebuildLayoutImmediate descends through those as well.
    for (const Node* p = node.parent(); p; p = p->parent()) {
        if (IsLayoutController(*p)) return true;
    }
    return false;
}

Vec2 ChildSize(const Node& child) {
    const RectF r = GetLocalRect(child);
    return {r.w, r.h};
}

// 0, 0.5 or 1: the share of the spare room before the block, from the alignment's column/row.
float Share(int index) {
    return index == 0 ? 0 : index == 1 ? 0.5f : 1.0f;
}
// Relies on TextAnchor being numbered row by row from the top, three to a row: value 5 gives
// column 2 here and row 1 below, hence shares of 1 and 0.5.
int Column(TextAnchor a) {
    return static_cast<int>(a) % 3;
}
int Row(TextAnchor a) {
    return static_cast<int>(a) / 3;
}

// Puts `child` at `size` with its top-left corner at (x, y) below the parent's top-left corner.
void Place(Node& child, Vec2 size, float x, float y) {
    RectTransform& rt = child.rect();
    // With both anchors on one point the parent's span is zero, so sizeDelta below is the child's
    // whole size.
    rt.anchorMin = rt.anchorMax = {0, 1};
    rt.sizeDelta = size;
    // Moves from the wanted corner to the pivot, with y negated because it points up. A 100 by 40
    // child with a centred pivot, placed at (10, 20), gets (60, -40).
    rt.anchoredPosition = {x + rt.pivot.x * size.x, -(y + (1 - rt.pivot.y) * size.y)};
}

// The test also keeps `count - 1` from wrapping round at zero, the count being unsigned. Three
// items 10 apart give 20.
float Gaps(std::size_t count, float spacing) {
    return count > 1 ? spacing * static_cast<float>(count - 1) : 0;
}

}  // namespace

void LayoutGroup::LateUpdate() {
    if (!HasControllerAbove(node())) RebuildLayoutImmediate(node());
}

// Widths add up and the tallest child sets the height. Widths of 100 and 50, a spacing of 10 and 5
// of padding on either side give 170.
Vec2 HorizontalLayoutGroup::PreferredSize() const {
    float w = 0, h = 0;
    const auto children = LaidOutChildren(node());
    for (const Node* c : children) {
        const Vec2 s = ChildSize(*c);
        w += s.x;
        h = std::max(h, s.y);
    }
    w += Gaps(children.size(), spacing);
    return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

void HorizontalLayoutGroup::Rebuild() {
    const RectF r = GetLocalRect(node());
    const Vec2 needed = PreferredSize();
    // `needed` already holds the padding, so the difference is the true spare room. When the row
    // is too wide the spare counts as zero, and the row starts at the left padding and runs out on
    // the right whatever the alignment.
    float x = padding.left + std::max(0.0f, r.w - needed.x) * Share(Column(childAlignment));
    const float inner = r.h - padding.top - padding.bottom;
    for (Node* c : LaidOutChildren(node())) {
        // Read before Place replaces the anchors: a child stretched by its anchors keeps the size
        // it has now, but no longer follows the parent.
        const Vec2 s = ChildSize(*c);
        // Not held at zero as the row's start is: a centred child of 140 in an inner height of 100
        // begins 20 above the padding edge.
        Place(*c, s, x, padding.top + (inner - s.y) * Share(Row(childAlignment)));
        x += s.x + spacing;
    }
}

Vec2 VerticalLayoutGroup::PreferredSize() const {
    float w = 0, h = 0;
    const auto children = LaidOutChildren(node());
    for (const Node* c : children) {
        const Vec2 s = ChildSize(*c);
        h += s.y;
        w = std::max(w, s.x);
    }
    h += Gaps(children.size(), spacing);
    return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

void VerticalLayoutGroup::Rebuild() {
    const RectF r = GetLocalRect(node());
    const Vec2 needed = PreferredSize();
    // The same scheme as the row with the axes swapped: a column that is too tall starts at the
    // top padding and overflows downwards.
    float y = padding.top + std::max(0.0f, r.h - needed.y) * Share(Row(childAlignment));
    const float inner = r.w - padding.left - padding.right;
    for (Node* c : LaidOutChildren(node())) {
        const Vec2 s = ChildSize(*c);
        Place(*c, s, padding.left + (inner - s.x) * Share(Column(childAlignment)), y);
        y += s.y + spacing;
    }
}

int GridLayoutGroup::ColumnCount() const {
    // At least one column, since callers divide by the result.
    if (constraint == Constraint::FixedColumnCount) return std::max(1, constraintCount);
    const float inner = GetLocalRect(node()).w - padding.left - padding.right;
    const float step = cellSize.x + spacing.x;
    // n columns take only n - 1 gaps, so one gap is added to the width before dividing by a full
    // step. An inner width of 320 with cells of 100 and gaps of 10 gives 330 / 110 = 3; without
    // the addition it would give 2.
    const int fit = step > 0 ? static_cast<int>(std::floor((inner + spacing.x) / step)) : 1;
    return std::max(1, fit);
}

Vec2 GridLayoutGroup::PreferredSize() const {
    const std::size_t count = LaidOutChildren(node()).size();
    const std::size_t columns = static_cast<std::size_t>(ColumnCount());
    // An empty grid still asks for the width of one column, though for no rows.
    const std::size_t used = std::min(columns, std::max<std::size_t>(count, 1));
    // Rounds up so that a part-filled last row counts: 7 children in 3 columns need 3 rows.
    const std::size_t rows = count == 0 ? 0 : (count + columns - 1) / columns;
    const float w = cellSize.x * static_cast<float>(used) + Gaps(used, spacing.x);
    const float h = cellSize.y * static_cast<float>(rows) + Gaps(rows, spacing.y);
    return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

void GridLayoutGroup::Rebuild() {
    const RectF r = GetLocalRect(node());
    const auto children = LaidOutChildren(node());
    const int columns = ColumnCount();
    // The block is only as wide as the columns in use, so two children in a four-column grid are
    // aligned as a pair.
    const std::size_t used = std::min<std::size_t>(columns, children.size());
    const std::size_t rows = children.empty() ? 0 : (children.size() + columns - 1) / columns;
    const float blockW = cellSize.x * static_cast<float>(used) + Gaps(used, spacing.x);
    const float blockH = cellSize.y * static_cast<float>(rows) + Gaps(rows, spacing.y);
    const float innerW = r.w - padding.left - padding.right;
    const float innerH = r.h - padding.top - padding.bottom;
    const float x0 = padding.left + std::max(0.0f, innerW - blockW) * Share(Column(childAlignment));
    const float y0 = padding.top + std::max(0.0f, innerH - blockH) * Share(Row(childAlignment));
    // Child 5 in three columns lands in column 2, row 1. A short last row starts at the block's
    // left edge and is not aligned by itself.
    for (std::size_t i = 0; i < children.size(); ++i) {
        const float col = static_cast<float>(i % columns);
        const float row = static_cast<float>(i / columns);
        Place(*children[i], cellSize, x0 + col * (cellSize.x + spacing.x),
              y0 + row * (cellSize.y + spacing.y));
    }
}

void ContentSizeFitter::Rebuild() {
    if (horizontalFit == Fit::Unconstrained && verticalFit == Fit::Unconstrained) return;
    Vec2 preferred;
    // A group takes precedence over a Text on the same node; with neither, the rect is left alone.
    if (const auto* group = node().GetComponent<LayoutGroup>()) {
        preferred = group->PreferredSize();
    } else if (auto* text = node().GetComponent<Text>()) {
        // The current width is passed on only when it is to be kept. When the width is fitted too,
        // the old one must not limit the new.
        const float width = horizontalFit == Fit::PreferredSize ? 0 : GetLocalRect(node()).w;
        preferred = text->PreferredSize(width);
    } else {
        return;
    }
    RectTransform& rt = node().rect();
    // A node without a parent gets an empty rect, so its sizeDelta becomes the preferred size
    // itself.
    const RectF parent = node().parent() ? GetLocalRect(*node().parent()) : RectF{};
    if (horizontalFit == Fit::PreferredSize) {
        // A rect's size is the anchors' span plus sizeDelta, so the span is taken off. Under a
        // parent 400 wide with anchors from 0 to 1, a preferred 300 gives -100.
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
    for (auto* group : root.GetComponents<LayoutGroup>()) group->Rebuild();
}

}  // namespace eng
