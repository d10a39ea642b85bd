#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/TextLayout.h"

namespace eng {

class Node;

// Places the active children of its node inside `padding` (reference pixels); inactive children
// take no place. Children keep their sizes (a grid gives them its cell size); their anchors are
// set to the top-left. Layouts rebuild every frame before drawing, and at once through
// RebuildLayoutImmediate. A ContentSizeFitter on the same node takes the group's preferred size.
class LayoutGroup : public Behaviour {
  public:
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };
    Padding padding;
    // Where the laid-out block sits in the rest of the rect (and each child in its row or column).
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // The size the children need, padding included.
    virtual Vec2 PreferredSize() const = 0;
    virtual void Rebuild() = 0;

  protected:
    void LateUpdate() override;
};

// A row, left to right, `spacing` apart.
class HorizontalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0;

    Vec2 PreferredSize() const override;
    void Rebuild() override;
};

// A column, top to bottom, `spacing` apart.
class VerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0;

    Vec2 PreferredSize() const override;
    void Rebuild() override;
};

// Rows of equal cells, left to right then top to bottom, every child sized to `cellSize`.
// `Flexible` puts as many columns as fit the node's current width (at least one);
// `FixedColumnCount` puts `constraintCount` columns.
class GridLayoutGroup : public LayoutGroup {
  public:
    enum class Constraint { Flexible, FixedColumnCount };
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    // The number of columns at the node's current width.
    int ColumnCount() const;
    Vec2 PreferredSize() const override;
    void Rebuild() override;
};

// Sizes its node to its preferred size on the chosen axes: that of a layout group on the node,
// else that of a Text on the node (wrapped to the current width when only the height is fitted).
class ContentSizeFitter : public Behaviour {
  public:
    enum class Fit { Unconstrained, PreferredSize };
    Fit horizontalFit = Fit::Unconstrained;
    Fit verticalFit = Fit::Unconstrained;

    void Rebuild();

  protected:
    void LateUpdate() override;
};

// Rebuilds every layout group and size fitter in `root`'s subtree, innermost first, now.
void RebuildLayoutImmediate(Node& root);

}  // namespace eng
