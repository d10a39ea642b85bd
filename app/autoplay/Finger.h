#pragma once

#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/UiLocate.h"

namespace eng {
class Node;
class World;
}  // namespace eng

namespace app {

// One finger on the screen, as the driver uses it: a press goes down at the centre of a node in
// one frame and comes up at the same point in the next, through the input queue and the event
// system like a real touch, so whatever covers the node (a blocker, the cloud transition, a
// guide's copy) takes the press instead. Needs the current UiSystem. Main thread.
class Finger {
  public:
    // Whether a press at the node's centre would reach it now. A node still moving (its screen
    // rect differs from the one seen in an earlier frame, e.g. while it pops in) is Covered
    // until it has settled.
    eng::PressBlock Check(eng::World& world, eng::Node& node);

    // Puts the finger down on `node` this frame; it lifts on the next Lift(). False when the
    // finger is already down or the node is not pressable.
    bool Press(eng::World& world, eng::Node& node);
    // Called once per frame before the world steps: lifts a finger put down in an earlier frame.
    void Lift(eng::World& world);
    // Turns the mouse wheel over the centre of `node` by `notches` (negative y: towards the
    // player, showing what lies further down). False when the node is not on screen.
    bool Scroll(eng::Node& node, eng::Vec2 notches);

    bool down() const { return down_; }

  private:
    bool down_ = false;
    std::uint64_t downFrame_ = 0;
    eng::Vec2 at_{};
    eng::Handle<eng::Node> seen_;
    eng::RectI seenRect_{};
    std::uint64_t seenFrame_ = 0;
    bool settled_ = false;
};

}  // namespace app
