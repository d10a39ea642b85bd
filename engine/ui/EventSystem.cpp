/*
 * Finds the node under the pointer and routes pointer events to components as press, click, drag,
 * scroll and focus calls. Down picks the targets of a gesture and stores them as handles; Move and
 * Up work on those, whatever lies under the pointer by then, and Up clears them. Raycast walks the
 * canvases and their trees from the front, and FindHandler climbs from the hit node to a component
 * that takes the event. Calls to handlers go through Send, which skips empty handles and wraps the
 * call in Guarded.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Guard.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiWalk.h"

namespace eng {
namespace {

bool BlocksRaycasts(const Node& node) {
    for (const auto* g : node.GetComponents<CanvasGroup>()) {
        if (!g->blocksRaycasts) return false;
    }
    return true;
}

// The right and bottom edges are outside, so rectangles that share an edge never both contain a
// point.
bool Inside(const RectI& r, Vec2 p) {
    return p.x >= static_cast<float>(r.x) && p.y >= static_cast<float>(r.y) &&
           p.x < static_cast<float>(r.x + r.w) && p.y < static_cast<float>(r.y + r.h);
}

Node* HitNode(Node& node, const UiNodeFrame& frame, Vec2 screen) {
    // Returning here leaves out the whole subtree, so a group inside it cannot turn raycasts back
    // on.
    if (!BlocksRaycasts(node)) return nullptr;
    if (frame.clip && !Inside(*frame.clip, screen)) return nullptr;
    const auto& children = node.children();
    // Later siblings are tried first, and children before the node's own graphics, so the first
    // hit is the frontmost.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Node& child = **it;
        if (!child.IsAlive() || !child.activeSelf()) continue;
        if (Node* hit = HitNode(child, ChildFrame(frame, node, child), screen)) return hit;
    }
    const Vec2 local = frame.toScreen.Inverse().Apply(screen);
    for (const auto& c : node.components()) {
        const auto* g = dynamic_cast<const Graphic*>(c.get());
        if (!g || !g->IsAlive() || !g->isActiveAndEnabled()) continue;
        if (g->Raycast(local, frame.rect)) return &node;
    }
    return nullptr;
}

// Returns the nearest handler at or above `node`, or null, also for a null node. Disabled
// behaviours are passed over, so the search can go on to an ancestor. The result is a Component so
// that a Handle can hold it; Send casts it to the interface again.
template <class I>
Component* FindHandler(Node* node) {
    for (Node* n = node; n; n = n->parent()) {
        for (const auto& c : n->components()) {
            if (!c->IsAlive()) continue;
            if (auto* behaviour = dynamic_cast<Behaviour*>(c.get());
                behaviour && !behaviour->isActiveAndEnabled()) {
                continue;
            }
            if (dynamic_cast<I*>(c.get())) return c.get();
        }
    }
    return nullptr;
}

template <class I, class F>
void Send(const Handle<Component>& target, F&& f) {
    if (auto* c = target.get()) {
        if (auto* h = dynamic_cast<I*>(c)) {
            Guarded([&] { return "pointer handler on " + c->node().name(); }, [&] { f(*h); });
        }
    }
}

}  // namespace

Node* EventSystem::Raycast(World& world, Vec2 screen) const {
    const std::vector<Canvas*> canvases = CanvasesInDrawOrder(world);
    // Draw order reversed: the canvas drawn last gets the first chance, and a hit there hides the
    // ones below.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        if (Node* hit = HitNode((*it)->node(), CanvasFrame(**it), screen)) return hit;
    }
    return nullptr;
}

void EventSystem::Process(World& world, const std::vector<PointerEvent>& events) {
    for (const PointerEvent& e : events) {
        switch (e.action) {
            case PointerAction::Down:
                Down(world, e.position);
                break;
            case PointerAction::Move:
                Move(e.position);
                break;
            case PointerAction::Up:
                Up(world, e.position);
                break;
            case PointerAction::Scroll:
                Scroll(world, e.position, e.scroll);
                break;
        }
    }
}

void EventSystem::Scroll(World& world, Vec2 p, Vec2 notches) {
    // Looked up afresh for each event, so scrolling during a press leaves the gesture's targets
    // alone.
    const Handle<Component> target(FindHandler<ScrollHandler>(Raycast(world, p)));
    PointerEventData data{p, p, {}};
    Send<ScrollHandler>(target, [&](ScrollHandler& h) { h.OnScroll(data, notches); });
}

void EventSystem::SetFocus(Component* component) {
    Handle<Component> next(component);
    if (next == focused_) return;
    Handle<Component> previous = focused_;
    // Stored before the old component is told, so an OnFocusLost that calls SetFocus works on the
    // new state and is not overwritten afterwards.
    focused_ = next;
    Send<FocusHandler>(previous, [](FocusHandler& h) { h.OnFocusLost(); });
}

void EventSystem::Down(World& world, Vec2 p) {
    Node* hit = Raycast(world, p);
    // The three searches are independent and may end on different nodes: a press on a button
    // inside a draggable panel can give the button as press and click target and the panel as drag
    // target.
    press_ = FindHandler<PointerDownHandler>(hit);
    click_ = FindHandler<PointerClickHandler>(hit);
    drag_ = FindHandler<DragHandler>(hit);
    pressed_ = true;
    dragging_ = false;
    pressPosition_ = lastPosition_ = p;
    // Pressing anything but the focused field takes the focus away from it.
    if (focused_ && focused_ != click_) SetFocus(nullptr);
    const PointerEventData data{p, p, {}};
    Send<PointerDownHandler>(press_, [&](PointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::Move(Vec2 p) {
    if (!pressed_) return;
    const PointerEventData data{p, pressPosition_, p - lastPosition_};
    lastPosition_ = p;
    // Distance is measured from the press, not from the last move, so many small steps also add up
    // to a drag.
    if (!dragging_ && drag_ && (p - pressPosition_).Length() > dragThreshold) {
        dragging_ = true;
        // The drag takes the press over: the pressed widget is released without a click.
        if (press_ && press_ != drag_) {
            Send<PointerDownHandler>(press_, [&](PointerDownHandler& h) { h.OnPointerUp(data); });
            // Cleared so that Up does not release the widget a second time. A component that is
            // both press and drag target keeps its press until Up.
            press_.reset();
        }
        click_.reset();
        Send<DragHandler>(drag_, [&](DragHandler& h) { h.OnBeginDrag(data); });
    }
    // The move that starts a drag sends OnBeginDrag and then OnDrag with the same data.
    if (dragging_) Send<DragHandler>(drag_, [&](DragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Up(World& world, Vec2 p) {
    if (!pressed_) return;
    // Plays the last stretch as a move first, so a release far from the press can still become a
    // drag and lose its click.
    if (p != lastPosition_) Move(p);
    const PointerEventData data{p, pressPosition_, {}};
    Send<PointerDownHandler>(press_, [&](PointerDownHandler& h) { h.OnPointerUp(data); });
    if (click_ && !dragging_) {
        // Cast again after OnPointerUp, whose handler may have changed the tree. Handlers are
        // compared, not nodes, so releasing over another child of the same button still clicks.
        Node* hit = Raycast(world, p);
        if (Handle<Component>(FindHandler<PointerClickHandler>(hit)) == click_) {
            Send<PointerClickHandler>(click_,
                                      [&](PointerClickHandler& h) { h.OnPointerClick(data); });
        }
    }
    if (dragging_) Send<DragHandler>(drag_, [&](DragHandler& h) { h.OnEndDrag(data); });
    press_.reset();
    click_.reset();
    drag_.reset();
    pressed_ = false;
    dragging_ = false;
}

}  // namespace eng
