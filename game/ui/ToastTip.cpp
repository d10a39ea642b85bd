/*
 * Animates one text tip by rising, fading and then going idle. The constructor looks up the
 * widgets and hides the tip; StartAnimation resets the look and position and starts two tweens,
 * and the end of the rise calls Hide, which clears isShow.
 */
#include "game/ui/ToastTip.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/Ease.h"
#include "engine/tween/MemberTweens.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace {

constexpr float kRise = 300;
constexpr float kRiseSeconds = 1.5f;
// Delay plus fade is 1.4 s and must stay below the 1.5 s rise, or Hide would cut off a tip that is
// still visible.
constexpr float kFadeDelay = 0.8f;
constexpr float kFadeSeconds = 0.6f;

}  // namespace

ToastTip::ToastTip(eng::Node& tip) : node(&tip) {
    eng::CanvasGroup* group = tip.GetComponent<eng::CanvasGroup>();
    if (!group) group = &tip.AddComponent<eng::CanvasGroup>();
    cg = group;
    eng::Node* label = tip.Find("Text");
    text = label ? label->GetComponent<eng::Text>() : nullptr;
    if (!text) eng::Log::Error("ToastTip: no text at Text under " + tip.name());
    group->alpha = 0;
    tip.rect().localScale = {0, 0, 0};
}

ToastTip::~ToastTip() {
    tweener.Kill();
}

void ToastTip::StartAnimation(const std::string& msg) {
    eng::Node* tip = node.get();
    if (!tip) return;
    eng::CanvasGroup* group = cg.get();
    // An earlier run leaves alpha at 0, so it is restored before the new fade.
    if (group) group->alpha = 1;
    if (eng::Text* label = text.get()) label->text = msg;
    tip->rect().localScale = {1, 1, 1};
    isShow = true;
    eng::SetLocalPosition(*tip, {0, 0, 0});
    eng::PlayTweensOf(*tip);
    tweener = eng::DOLocalMoveY(*tip, kRise, kRiseSeconds)
                  .SetEase(eng::Ease::Linear)
                  .SetAutoKill(true)
                  .OnComplete([this] { Hide(); });
    if (group) eng::DOFade(*group, 0, kFadeSeconds).SetAutoKill(true).SetDelay(kFadeDelay);
}

void ToastTip::Hide() {
    if (eng::Node* tip = node.get()) tip->rect().localScale = {0, 0, 0};
    isShow = false;
}
