#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Input.h"
#include "engine/ui/PointerHandlers.h"

namespace eng {

class Component;
class Node;
class World;

// Routes the pointer to the UI. Hit testing walks canvases top first and nodes in reverse draw
// order; the first active graphic that is a raycast target, contains the pointer, lies inside
// its masks and whose canvas groups all block raycasts is hit. Its node and its ancestors are
// searched for the handler of each event.
//
// A press goes to the nearest PointerDownHandler; a click needs the release over the same
// PointerClickHandler that was pressed; moving more than `dragThreshold` pixels while pressed
// starts a drag on the nearest DragHandler, which ends the press without a click. A wheel turn
// goes to the nearest ScrollHandler at or above the node under the pointer.
class EventSystem {
  public:
    float dragThreshold = 10;

    // The node hit at `screen`, or null.
    Node* Raycast(World& world, Vec2 screen) const;

    // Dispatches this frame's pointer events.
    void Process(World& world, const std::vector<PointerEvent>& events);

    // The component holding the keyboard focus (a text field), or null.
    Component* focused() const { return focused_.get(); }
    // Gives the focus to `component` (null clears it); the previous holder is told.
    void SetFocus(Component* component);

    bool dragging() const { return dragging_; }

  private:
    void Down(World& world, Vec2 p);
    void Move(Vec2 p);
    void Up(World& world, Vec2 p);
    void Scroll(World& world, Vec2 p, Vec2 notches);

    Handle<Component> press_, click_, drag_, focused_;
    Vec2 pressPosition_, lastPosition_;
    bool pressed_ = false;
    bool dragging_ = false;
};

}  // namespace eng
