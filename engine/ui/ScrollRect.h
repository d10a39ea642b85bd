#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class Node;

// Scrolls `content` (a child of `viewport`) by dragging, along the enabled axes. Released, it
// keeps moving with the drag's velocity, slowing by `decelerationRate` per second (inertia).
// Elastic: content dragged past its bounds follows the pointer less and less and springs back
// over about `elasticity` seconds; Clamped: it never leaves its bounds. Times are unscaled.
// The content's position is its anchored position; `normalizedPosition` is 0..1 per axis
// (x: 0 left edge shown; y: 0 bottom edge shown, 1 top edge shown).
//
// The mouse wheel moves the content by `scrollSensitivity` reference pixels per notch, never past
// its bounds; a view that scrolls only sideways takes the vertical wheel as sideways.
class ScrollRect : public Behaviour,
                   public PointerDownHandler,
                   public DragHandler,
                   public ScrollHandler {
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Handle<Node> content;
    // Null: this node is the viewport.
    Handle<Node> viewport;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 120;
    Vec2 velocity;
    UiEvent<Vec2> onValueChanged;

    Vec2 normalizedPosition();
    void SetNormalizedPosition(Vec2 p);
    Vec2 contentPosition() const;
    void SetContentPosition(Vec2 p);
    void StopMovement() { velocity = {}; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData&) override {}
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void OnScroll(const PointerEventData& e, Vec2 notches) override;

  protected:
    void LateUpdate() override;

  private:
    struct Bounds {
        Vec2 min, max;
    };
    Node& View() const;
    Bounds ViewBounds() const;
    // The content's rect in the viewport's space when placed at `position`.
    Bounds ContentBounds(Vec2 position) const;
    // What to add to `position` to bring the content inside its bounds.
    Vec2 Offset(Vec2 position) const;
    Vec2 Masked(Vec2 v) const { return {horizontal ? v.x : 0, vertical ? v.y : 0}; }

    bool dragging_ = false;
    Vec2 dragStartPointer_, dragStartContent_;
    Vec2 previousPosition_;
    bool hasPrevious_ = false;
};

}  // namespace eng
