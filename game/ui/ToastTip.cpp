#include "game/ui/ToastTip.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

void ToastTipRise::Begin(std::function<void()> onComplete) {
    onComplete_ = std::move(onComplete);
    elapsed_ = 0;
    running_ = true;
    if (auto* group = node().GetComponent<eng::CanvasGroup>()) startAlpha_ = group->alpha;
    Apply();
}

void ToastTipRise::Update() {
    if (!running_) return;
    elapsed_ += eng::Time::deltaTime();
    Apply();
    if (elapsed_ >= kDuration) {
        running_ = false;
        if (auto done = std::move(onComplete_)) done();
    }
}

void ToastTipRise::Apply() {
    const float t = std::min(elapsed_ / kDuration, 1.0f);
    node().rect().anchoredPosition.y = kRise * t;
    if (auto* group = node().GetComponent<eng::CanvasGroup>()) {
        const float f = std::clamp((elapsed_ - kFadeDelay) / kFadeDuration, 0.0f, 1.0f);
        group->alpha = startAlpha_ * (1 - f);
    }
}

ToastTip::ToastTip(eng::Node& tip) : node(&tip) {
    eng::CanvasGroup* group = tip.GetComponent<eng::CanvasGroup>();
    if (!group) group = &tip.AddComponent<eng::CanvasGroup>();
    cg = group;
    eng::Node* label = tip.Find("Text");
    text = label ? label->GetComponent<eng::Text>() : nullptr;
    if (!text) eng::Log::Error("ToastTip: no text at Text under " + tip.name());
    ToastTipRise* rise = tip.GetComponent<ToastTipRise>();
    tweener = rise ? rise : &tip.AddComponent<ToastTipRise>();
    group->alpha = 0;
    tip.rect().localScale = {0, 0, 0};
}

ToastTip::~ToastTip() {
    if (ToastTipRise* rise = tweener.get()) rise->Cancel();
}

void ToastTip::StartAnimation(const std::string& msg) {
    eng::Node* tip = node.get();
    if (!tip) return;
    if (eng::CanvasGroup* group = cg.get()) group->alpha = 1;
    if (eng::Text* label = text.get()) label->text = msg;
    tip->rect().localScale = {1, 1, 1};
    isShow = true;
    eng::SetLocalPosition(*tip, {0, 0, 0});
    if (ToastTipRise* rise = tweener.get()) {
        rise->Begin([this] { Hide(); });
    }
}

void ToastTip::Hide() {
    if (eng::Node* tip = node.get()) tip->rect().localScale = {0, 0, 0};
    isShow = false;
}
