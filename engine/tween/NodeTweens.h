#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace eng {

class Node;

// Tweens of a node's layout data, in the node's World. Each belongs to the node: it dies with
// it and KillTweensOf(node) finds it. The start value is read when the tween starts; the
// single-axis forms touch only their axis, so tweens of different axes run side by side.
// `seconds` is the length of one loop.

// The position of the node's pivot in world space (the camera space, Layout.h).
Tween DOMove(Node& node, Vec3 to, float seconds);
Tween DOMoveX(Node& node, float to, float seconds);
Tween DOMoveY(Node& node, float to, float seconds);

// The local position: relative to the parent's pivot, in the parent's reference pixels, with z.
Tween DOLocalMove(Node& node, Vec3 to, float seconds);
Tween DOLocalMoveX(Node& node, float to, float seconds);
Tween DOLocalMoveY(Node& node, float to, float seconds);

// The anchored position, in reference pixels.
Tween DOAnchorPos(Node& node, Vec2 to, float seconds);
Tween DOAnchorPosX(Node& node, float to, float seconds);
Tween DOAnchorPosY(Node& node, float to, float seconds);

// The local scale; a float scales all three axes alike.
Tween DOScale(Node& node, float to, float seconds);
Tween DOScale(Node& node, Vec3 to, float seconds);
Tween DOScaleX(Node& node, float to, float seconds);
Tween DOScaleY(Node& node, float to, float seconds);
Tween DOScaleZ(Node& node, float to, float seconds);

enum class RotateMode : unsigned char {
    Shortest,  // each angle turns the short way (at most 180 degrees) to an equal angle
    Free,      // angles move from their value to exactly `to`, turning as far as that is
};
// The local euler angles, in degrees.
Tween DORotate(Node& node, Vec3 to, float seconds, RotateMode mode = RotateMode::Shortest);

// The size delta of the rect, in reference pixels.
Tween DOSizeDelta(Node& node, Vec2 to, float seconds);

}  // namespace eng
