#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

namespace eng {
class CanvasGroup;
class Node;
class Text;
}  // namespace eng

// One rising text tip over a tip node (the wardrobe's toast queue makes and reuses them). A shown
// tip rises 300 units over 1.5 s of scaled time, starts fading at 0.8 s, is invisible at 1.4 s
// and goes idle at 1.5 s. Every operation does nothing once the node is gone. The rise calls
// back into this object, so it is neither copied nor moved, and destroying it kills the rise.
class ToastTip {
  public:
    explicit ToastTip(eng::Node& tip);
    ~ToastTip();
    ToastTip(const ToastTip&) = delete;
    ToastTip& operator=(const ToastTip&) = delete;

    eng::Tween tweener;
    eng::Handle<eng::Node> node;
    eng::Handle<eng::CanvasGroup> cg;
    bool isShow = false;
    eng::Handle<eng::Text> text;

    void StartAnimation(const std::string& msg);
    void Hide();
};
