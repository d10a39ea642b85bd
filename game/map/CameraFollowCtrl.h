#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

// The values of a camera the career scenes may frame: an orthographic size and a field of view
// (the node's local position is the camera's position). The UI draws without it.
class GameCamera : public eng::Component {
  public:
    float orthographicSize = 5;
    float fieldOfView = 60;
};

// Moves and zooms the camera on its node, and a second camera with it. Nothing in the career
// calls it; its tweens run in scaled time and die with their camera.
class CameraFollowCtrl : public eng::Behaviour {
  public:
    eng::Handle<GameCamera> otherCamera;
    float defaultPosX = 0;
    float defaultPosY = 1;
    float defaultZoom = 5;
    float maxSD = 6;
    float minSD = 5;
    float maxDistance = 14;
    bool isDrag = false;

    void SetMoveType(bool isStart) { isDrag = isStart; }
    // Ends this camera's size tweens and tweens its orthographic size to `size`.
    void SetSize(float size, float time);
    // Ends the position tweens of both cameras' nodes and moves both to `position`.
    void SetPosition(eng::Vec3 position, float time);
    // Ends the other camera's tweens and tweens its field of view to `size`.
    void SetOtherSize(float size, float time);
    // Back to (defaultPosX, defaultPosY) at the current z and defaultZoom, and the other
    // camera's field of view to 5.75, all over 0.5 s.
    void ResetCamera();
    // Moves along x only, linear, then `call`.
    void CameraMoveForNormal(eng::Vec3 vec, float time, std::function<void()> call);
    void CameraMoveAndZoom() {}

  private:
    GameCamera* Camera();
};
