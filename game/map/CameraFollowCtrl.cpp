/*
 * Tweens the position and zoom of a camera and of an optional second one. Moves target the nodes
 * and zooms target the camera components, so starting one kind does not cancel the other. A new
 * tween first kills the earlier ones on its target, so two never fight over the same value.
 */
#include "game/map/CameraFollowCtrl.h"

#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTweens.h"
#include "engine/ui/Layout.h"

namespace {

void TweenSize(GameCamera& camera, float to, float time, float GameCamera::*field) {
    eng::KillTweensOf(camera);
    // SetTarget ties the value tween to the camera; without it the KillTweensOf above could not
    // find it on the next call.
    eng::DOValue(camera.*field, to, time, [&camera, field](float v) {
        camera.*field = v;
    }).SetTarget(camera);
}

}  // namespace

// Adds the component when the node has none, so the result is never null.
GameCamera* CameraFollowCtrl::Camera() {
    GameCamera* camera = node().GetComponent<GameCamera>();
    return camera ? camera : &node().AddComponent<GameCamera>();
}

void CameraFollowCtrl::SetSize(float size, float time) {
    TweenSize(*Camera(), size, time, &GameCamera::orthographicSize);
}

void CameraFollowCtrl::SetPosition(eng::Vec3 position, float time) {
    eng::KillTweensOf(node());
    eng::DOLocalMove(node(), position, time);
    if (GameCamera* other = otherCamera.get()) {
        eng::KillTweensOf(other->node());
        eng::DOLocalMove(other->node(), position, time);
    }
}

void CameraFollowCtrl::SetOtherSize(float size, float time) {
    if (GameCamera* other = otherCamera.get())
        TweenSize(*other, size, time, &GameCamera::fieldOfView);
}

// The second camera is only zoomed back; its position is left alone.
void CameraFollowCtrl::ResetCamera() {
    const eng::Vec3 at = eng::GetLocalPosition(node());
    eng::KillTweensOf(node());
    eng::DOLocalMove(node(), {defaultPosX, defaultPosY, at.z}, 0.5f);
    SetSize(defaultZoom, 0.5f);
    SetOtherSize(5.75f, 0.5f);
}

void CameraFollowCtrl::CameraMoveForNormal(eng::Vec3 vec, float time, std::function<void()> call) {
    const eng::Vec3 at = eng::GetLocalPosition(node());
    eng::KillTweensOf(node());
    // Only vec.x is used: from {0, 1, -10}, a vec of {7, 2, 0} leads to {7, 1, -10}.
    eng::DOLocalMove(node(), {vec.x, at.y, at.z}, time)
        .SetEase(eng::Ease::Linear)
        .OnComplete([call = std::move(call)] {
            // Calling an empty std::function would throw, so callers may pass none.
            if (call) call();
        });
}
