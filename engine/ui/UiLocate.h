#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/ui/UiWalk.h"

namespace eng {

class Node;
class World;

// Where a node stands on screen, composed from its top-level canvas down exactly as drawing and
// hit testing compose it. Empty when the node is dead, inactive in the hierarchy or not under a
// live canvas.
std::optional<UiNodeFrame> ScreenFrameOf(const Node& node);

// The screen pixel at the centre of the node's rect; empty as for ScreenFrameOf.
std::optional<Vec2> ScreenCentreOf(const Node& node);

// Why a pointer press at a node's centre would not reach it.
enum class PressBlock {
    None,       // the press reaches the node (or a child of it)
    Inactive,   // dead, inactive in the hierarchy, or under no canvas
    Offscreen,  // its centre lies outside the screen
    Covered,    // something else is the top-most raycast target there, or nothing is
};

// What a real finger pressing the node's centre would meet: the hit test of the event system,
// so covers, input blockers, masks and groups that do not block raycasts all count.
PressBlock CheckPress(World& world, const Node& node);

const char* ToString(PressBlock block);

}  // namespace eng
