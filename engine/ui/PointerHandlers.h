#pragma once

#include "engine/core/Math.h"

namespace eng {

// What a pointer handler is told, in screen pixels.
struct PointerEventData {
    Vec2 position;
    Vec2 pressPosition;
    // Movement since the last event of this press.
    Vec2 delta;
};

// Interfaces a component implements to receive the pointer. The event system sends each event to
// the nearest implementer at or above the node that was hit.
class PointerDownHandler {
  public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
    // The press ended: released anywhere, or taken over by a drag.
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};

class PointerClickHandler {
  public:
    virtual ~PointerClickHandler() = default;
    // Pressed and released over the same handler, without dragging in between.
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};

class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& e) = 0;
    virtual void OnDrag(const PointerEventData& e) = 0;
    virtual void OnEndDrag(const PointerEventData& e) = 0;
};

// Something the mouse wheel moves (a scroll view); told the turn in notches (+y away from the
// user, +x to the right).
class ScrollHandler {
  public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& e, Vec2 notches) = 0;
};

// Something that takes the keyboard focus (a text field); told when it loses it.
class FocusHandler {
  public:
    virtual ~FocusHandler() = default;
    virtual void OnFocusLost() = 0;
};

}  // namespace eng
