#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace eng {
class CanvasGroup;
class Node;
class Text;
}  // namespace eng

// The rise of one tip on scaled time: up to y 300 over 1.5 s (linear) while the opacity holds
// at 1 until 0.8 s and falls to 0 by 1.4 s; at 1.5 s `onComplete` runs once. Lives on the tip
// node, so it dies with it.
class ToastTipRise : public eng::Behaviour {
  public:
    static constexpr float kRise = 300;
    static constexpr float kDuration = 1.5f;
    static constexpr float kFadeDelay = 0.8f;
    static constexpr float kFadeDuration = 0.6f;

    void Begin(std::function<void()> onComplete);
    // Stops the motion where it is, without its completion.
    void Cancel() {
        running_ = false;
        onComplete_ = nullptr;
    }
    bool running() const { return running_; }

  protected:
    void Update() override;

  private:
    void Apply();

    std::function<void()> onComplete_;
    float elapsed_ = 0;
    float startAlpha_ = 1;
    bool running_ = false;
};

// One rising text tip over a tip node (the wardrobe's toast queue makes and reuses them).
// Every operation does nothing once the node is gone. The running rise calls back into this
// object, so it is neither copied nor moved, and destroying it cancels the rise.
class ToastTip {
  public:
    explicit ToastTip(eng::Node& tip);
    ~ToastTip();
    ToastTip(const ToastTip&) = delete;
    ToastTip& operator=(const ToastTip&) = delete;

    eng::Handle<ToastTipRise> tweener;
    eng::Handle<eng::Node> node;
    eng::Handle<eng::CanvasGroup> cg;
    bool isShow = false;
    eng::Handle<eng::Text> text;

    void StartAnimation(const std::string& msg);
    void Hide();
};
