/*
 * Builds tweens over a node's layout data. Each DO function pairs a capture function, which reads
 * the start value, with an apply function, which writes the value for a progress t. Make puts both
 * into a TweenRequest and hands it to the TweenManager of the node's World. The callbacks capture
 * nothing and get the node as a void pointer, so whatever varies between them (field, axis, getter
 * and setter) is passed as a template argument.
 */
#include "engine/tween/NodeTweens.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Layout.h"

namespace eng {
namespace {

// The cast is unchecked: the pointer must be the Node that Make stored as the target.
RectTransform& Rect(void* node) {
    return static_cast<Node*>(node)->rect();
}

Tween Make(Node& node, TweenCaptureFn capture, TweenApplyFn apply, TweenValue to, float seconds) {
    TweenRequest request;
    // The owner ties the tween to the node's life, while the target is the pointer the callbacks
    // get back.
    request.owner = &node;
    request.target = &node;
    request.capture = capture;
    request.apply = apply;
    request.to = to;
    request.seconds = seconds;
    return TweenManager::Of(node.world()).Create(request);
}

// One float of the rect data, picked by a member-access function.
template <float& (*Field)(RectTransform&)>
Tween MakeField(Node& node, float to, float seconds) {
    return Make(
        node, [](void* n, TweenValue& from, TweenValue&) { from.v[0] = Field(Rect(n)); },
        [](void* n, const TweenValue& from, const TweenValue& end, float t) {
            // Writes this one field and leaves its neighbours alone, so a tween of ScaleX and one
            // of ScaleY can run on the same node.
            Field(Rect(n)) = Lerp(from.v[0], end.v[0], t);
        },
        TweenValue::Of(to), seconds);
}

float& AnchorX(RectTransform& r) {
    return r.anchoredPosition.x;
}
float& AnchorY(RectTransform& r) {
    return r.anchoredPosition.y;
}
float& ScaleX(RectTransform& r) {
    return r.localScale.x;
}
float& ScaleY(RectTransform& r) {
    return r.localScale.y;
}
float& ScaleZ(RectTransform& r) {
    return r.localScale.z;
}

void CaptureScale(void* n, TweenValue& from, TweenValue&) {
    from = TweenValue::Of(Rect(n).localScale);
}
void ApplyScale(void* n, const TweenValue& from, const TweenValue& to, float t) {
    Rect(n).localScale = LerpAs<Vec3>(from, to, t);
}

void CaptureEuler(void* n, TweenValue& from, TweenValue&) {
    from = TweenValue::Of(Rect(n).localEulerAngles);
}
// Each end angle moves to within 180 degrees of its start.
void CaptureEulerShortest(void* n, TweenValue& from, TweenValue& to) {
    // The start has to be read first, because the loop measures each turn from it.
    CaptureEuler(n, from, to);
    // From 350 to 10 the difference is -340, whose remainder by 360 is 20, so the end becomes 370
    // and the node turns 20 degrees forward. The end may therefore lie outside 0 to 360.
    for (std::size_t i = 0; i < 3; ++i)
        to.v[i] = from.v[i] + std::remainder(to.v[i] - from.v[i], 360.0f);
}
void ApplyEuler(void* n, const TweenValue& from, const TweenValue& to, float t) {
    Rect(n).localEulerAngles = LerpAs<Vec3>(from, to, t);
}

// A position read and written through a getter and a setter of Layout.h; `Axis` -1 moves all
// three coordinates, 0 or 1 only x or y.
using PositionGet = Vec3 (*)(const Node&);
using PositionSet = void (*)(Node&, Vec3);

// Get and Set must use the same space, since the start comes from one and the results go to the
// other.
template <PositionGet Get, PositionSet Set, int Axis>
Tween MakePosition(Node& node, Vec3 to, float seconds) {
    return Make(
        node,
        [](void* n, TweenValue& from, TweenValue&) {
            // All three coordinates are stored even for a single axis, so that from.v[Axis] and
            // end.v[Axis] name the same coordinate.
            from = TweenValue::Of(Get(*static_cast<Node*>(n)));
        },
        [](void* n, const TweenValue& from, const TweenValue& end, float t) {
            Node& node = *static_cast<Node*>(n);
            if constexpr (Axis < 0) {
                Set(node, LerpAs<Vec3>(from, end, t));
            } else {
                // The position is read afresh on each call and only one coordinate replaced. Using
                // the captured start for the others would undo what another tween or the game has
                // done to them meanwhile.
                Vec3 p = Get(node);
                (Axis == 0 ? p.x : p.y) = Lerp(from.v[Axis], end.v[Axis], t);
                Set(node, p);
            }
        },
        TweenValue::Of(to), seconds);
}

}  // namespace

Tween DOMove(Node& node, Vec3 to, float seconds) {
    return MakePosition<GetWorldPosition, SetWorldPosition, -1>(node, to, seconds);
}
Tween DOMoveX(Node& node, float to, float seconds) {
    // The end value must sit at the index of its axis, here 0; the two zeros are not read.
    return MakePosition<GetWorldPosition, SetWorldPosition, 0>(node, {to, 0, 0}, seconds);
}
Tween DOMoveY(Node& node, float to, float seconds) {
    // Axis 1 reads v[1], so the end value goes second.
    return MakePosition<GetWorldPosition, SetWorldPosition, 1>(node, {0, to, 0}, seconds);
}

Tween DOLocalMove(Node& node, Vec3 to, float seconds) {
    return MakePosition<GetLocalPosition, SetLocalPosition, -1>(node, to, seconds);
}
Tween DOLocalMoveX(Node& node, float to, float seconds) {
    return MakePosition<GetLocalPosition, SetLocalPosition, 0>(node, {to, 0, 0}, seconds);
}
Tween DOLocalMoveY(Node& node, float to, float seconds) {
    return MakePosition<GetLocalPosition, SetLocalPosition, 1>(node, {0, to, 0}, seconds);
}

// Drives x and y together, so it would compete with a DOAnchorPosX or DOAnchorPosY running on the
// same node.
Tween DOAnchorPos(Node& node, Vec2 to, float seconds) {
    return Make(
        node,
        [](void* n, TweenValue& from, TweenValue&) {
            from = TweenValue::Of(Rect(n).anchoredPosition);
        },
        [](void* n, const TweenValue& from, const TweenValue& end, float t) {
            Rect(n).anchoredPosition = LerpAs<Vec2>(from, end, t);
        },
        TweenValue::Of(to), seconds);
}

Tween DOAnchorPosX(Node& node, float to, float seconds) {
    return MakeField<AnchorX>(node, to, seconds);
}
Tween DOAnchorPosY(Node& node, float to, float seconds) {
    return MakeField<AnchorY>(node, to, seconds);
}

Tween DOScale(Node& node, float to, float seconds) {
    return DOScale(node, Vec3{to, to, to}, seconds);
}
Tween DOScale(Node& node, Vec3 to, float seconds) {
    return Make(node, CaptureScale, ApplyScale, TweenValue::Of(to), seconds);
}
Tween DOScaleX(Node& node, float to, float seconds) {
    return MakeField<ScaleX>(node, to, seconds);
}
Tween DOScaleY(Node& node, float to, float seconds) {
    return MakeField<ScaleY>(node, to, seconds);
}
Tween DOScaleZ(Node& node, float to, float seconds) {
    return MakeField<ScaleZ>(node, to, seconds);
}

// The mode only selects the capture function, so the short way is worked out from the angles the
// node has when the start is read, not when this is called. With Free, 350 to 10 turns back
// through 340 degrees.
Tween DORotate(Node& node, Vec3 to, float seconds, RotateMode mode) {
    return Make(node, mode == RotateMode::Shortest ? CaptureEulerShortest : CaptureEuler,
                ApplyEuler, TweenValue::Of(to), seconds);
}

Tween DOSizeDelta(Node& node, Vec2 to, float seconds) {
    return Make(
        node,
        [](void* n, TweenValue& from, TweenValue&) { from = TweenValue::Of(Rect(n).sizeDelta); },
        [](void* n, const TweenValue& from, const TweenValue& end, float t) {
            Rect(n).sizeDelta = LerpAs<Vec2>(from, end, t);
        },
        TweenValue::Of(to), seconds);
}

}  // namespace eng
