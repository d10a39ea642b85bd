#include "game/ui/Toast.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace {

constexpr float kFadeIn = 0.5f;
constexpr float kHoldUntil = 1.5f;
constexpr float kGone = 2.0f;
// Frame deltas summed in float fall a few ulps short of whole seconds (120 steps of 1/60 s make
// 1.9999988): a moment that close to a boundary counts as reached.
constexpr float kSlack = 1e-4f;

}  // namespace

void Toast::Awake() {
    eng::CanvasGroup* group = node().GetComponent<eng::CanvasGroup>();
    if (!group) group = &node().AddComponent<eng::CanvasGroup>();
    canvasGroup = group;
    text = node().GetComponentInChildren<eng::Text>(true);
    group->alpha = 0;
}

float Toast::AlphaAt(float t) {
    if (t + kSlack < kFadeIn) return 2 * t;
    if (t + kSlack < kHoldUntil) return 1;
    if (t + kSlack < kGone) return (kGone - t) * 2;
    return 0;
}

void Toast::Show(const std::string& msg) {
    if (eng::Text* label = text.get()) label->text = msg;
    if (eng::CanvasGroup* group = canvasGroup.get()) group->alpha = 0;
    isShowing = true;
    showingTime = 0;
}

void Toast::Update() {
    node().SetAsLastSibling();
    if (!isShowing) return;
    showingTime += eng::Time::deltaTime();
    if (showingTime + kSlack >= kGone) isShowing = false;
    if (eng::CanvasGroup* group = canvasGroup.get()) group->alpha = AlphaAt(showingTime);
}
