#pragma once

#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/ui/UiPanel.h"

namespace eng {
class CanvasGroup;
}

// A veil with a light streak across it, for replacing one screen by another under it. Loaded on
// the upper canvas and kept. No flow of the game opens it.
class LoadingPanel : public UiPanel<LoadingPanel> {
  public:
    static inline const std::string LoadPath = "Assets/Dress/Main/LoadingPanel.json";
    static constexpr eng::Vec2 startPos{1432, -1469};
    static constexpr eng::Vec2 endPos{-1000, 1469};

    eng::Handle<eng::CanvasGroup> bg;
    eng::Handle<eng::Node> lineTrans;

    // The panel loaded on the upper canvas, as Ins does on the main one.
    static LoadingPanel* UpIns();

    void Init(eng::Node& obj) override;
    // The streak crosses in 1 s and fades; the veil darkens to 0.4 in 0.3 s, then `Close` and
    // `Open` run, then it lifts (0.8 over 0.3 s, then 0 over 0.6 s). Hidden after 1.2 s.
    void SetShow(std::function<void()> Close, std::function<void()> Open);
};
