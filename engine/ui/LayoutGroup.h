#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/TextLayout.h"

namespace eng {

class Node;

// Lays the active children of its node out in a row, left to right, `spacing` apart inside
// `padding` (reference pixels); `childAlignment` places the row and each child in the rest of
// the rect. Children keep their sizes; their anchors and pivots are set to the top-left.
// Layouts rebuild every frame before drawing, and at once through RebuildLayoutImmediate.
class HorizontalLayoutGroup : public Behaviour {
  public:
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };
    Padding padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // The size the row needs.
    Vec2 PreferredSize() const;
    void Rebuild();

  protected:
    void LateUpdate() override;
};

// Sizes its node to its preferred size on the chosen axes: that of a HorizontalLayoutGroup on
// the node, else that of a Text on the node (wrapped to the current width when only the height
// is fitted).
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
