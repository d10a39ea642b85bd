/*
 * Runs the main character's zooms, its one-shot actions and the toast queue. Each zoom first ends
 * the one before it through Supersede, then hands its callback to Track, which makes it run once
 * however the zoom ends. For toasts, canShowNewTip is the gate: a tip shown directly closes it and
 * starts a timer, Tick then feeds waiting texts one by one and opens the gate again when none is
 * left.
 */
#include "game/dress/DressTools.h"

#include <algorithm>
#include <utility>

#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTweens.h"
#include "engine/ui/Layout.h"
#include "game/config/GlobalExcelData.h"
#include "game/core/GameLocalization.h"
#include "game/dress/DressData.h"
#include "game/dress/DressText.h"
#include "game/dress/RigPeopleItem.h"
#include "game/ui/ToastTip.h"
#include "game/ui/UiManager.h"
#include "game/ui/UiPanel.h"

namespace {

constexpr int kBodyActions = 18;
constexpr float kZoomSeconds = 0.5f;
constexpr float kCutSeconds = 0.2f;
constexpr float kTipInterval = 0.4f;

float CanvasHeight() {
    UiManager* ui = UiManager::_instance.get();
    return ui ? eng::GetLocalRect(ui->node()).h : 1920.0f;
}

void Zoom(eng::Node& node, float y, float scale, float seconds, std::function<void()> call) {
    eng::DOLocalMoveY(node, y, seconds).SetEase(eng::Ease::InOutQuart);
    const eng::Handle<eng::Node> target(&node);
    eng::DOScale(node, scale, seconds)
        .SetEase(eng::Ease::InOutQuart)
        .OnComplete([target, call = std::move(call)] {
            // The kill comes before `call`, because a zoom that `call` starts on this node would
            // otherwise be killed along with the old one. The handle covers a node destroyed in
            // the meantime.
            if (eng::Node* n = target.get()) eng::KillTweensOf(*n);
            if (call) call();
        });
}

eng::Node* ZoomTarget() {
    RigPeopleItem* rig = DressData::Instance().GetRig();
    return rig ? rig->trans.get() : nullptr;
}

}  // namespace

DressTools::DressTools() = default;
DressTools::~DressTools() = default;

void DressTools::PlayMainBodyScale(int type, std::function<void()> call) {
    eng::Node* node = ZoomTarget();
    if (!node) {
        if (type != -1 && call) call();
        return;
    }
    if (type == -1) {
        // Ending the running zoom first keeps its tweens from moving the node after it is placed.
        // Only x is kept.
        Supersede(*node);
        const eng::Vec3 at = eng::GetLocalPosition(*node);
        eng::SetLocalPosition(*node, {at.x, 0, 0});
        node->rect().localScale = {1, 1, 1};
        return;
    }
    Supersede(*node);
    // Half the canvas height beyond 1920. A height of 2340 gives a = 210, so full body sits at y
    // 410 and close-up at y 10; at 1920 or less a is 0 and they sit at 200 and -200.
    const float a = std::max(0.0f, (CanvasHeight() - 1920.0f) * 0.5f);
    float y = 0, scale = 1;
    if (type == 1) {
        y = a + 200;
        scale = 0.85f;
    } else if (type != 0) {
        y = a - 200;
        scale = 1.7f;
    }
    // Track has to follow Supersede: the other way round, Supersede would find the new callback in
    // zoomCall_ and run it before its zoom began.
    Zoom(*node, y, scale, kZoomSeconds, Track(std::move(call)));
}

void DressTools::PlayCutBodyScale(int type, std::function<void()> call) {
    // Other types return without running `call`.
    if (type != 0) return;
    eng::Node* node = ZoomTarget();
    if (!node) {
        if (call) call();
        return;
    }
    Supersede(*node);
    Zoom(*node, 100, 1, kCutSeconds, Track(std::move(call)));
}

void DressTools::PlayBodyAction(int num) {
    // The upper bound is left out, as the index draw below also relies on, so `num` 0 never plays
    // an action and 100 always passes.
    if (eng::Random::Range(0, 100) >= num) return;
    const auto* row = GlobalExcelData::constantExcelData.GetConstantExcelItem(kBodyActions);
    const std::vector<int> actions = row ? DressText::Ints(row->Param1, '_') : std::vector<int>{};
    if (actions.empty()) {
        eng::Log::Error("DressTools: no random body actions (constant 18)");
        return;
    }
    const int id = actions[eng::Random::Range(0, static_cast<int>(actions.size()))];
    if (RigPeopleItem* rig = DressData::Instance().GetRig()) rig->SetAnimation(id, false);
}

void DressTools::Supersede(eng::Node& node) {
    eng::KillTweensOf(node);
    // The zoom that was running is over: its caller waits for its end all the same.
    if (const std::shared_ptr<std::function<void()>> pending = std::exchange(zoomCall_, nullptr)) {
        // The callback is taken out of its box before it runs, so a zoom started from inside it
        // cannot run it a second time.
        const std::function<void()> done = std::exchange(*pending, nullptr);
        if (done) done();
    }
}

std::function<void()> DressTools::Track(std::function<void()> call) {
    // The box is shared by zoomCall_ and the returned function. Whichever runs first empties it,
    // and the other then finds nothing to call.
    auto pending = std::make_shared<std::function<void()>>(std::move(call));
    zoomCall_ = pending;
    // Each callback runs once: at the zoom's end or when a later zoom supersedes it.
    return [pending] {
        const std::function<void()> done = std::exchange(*pending, nullptr);
        if (done) done();
    };
}

ToastTip* DressTools::IdleTip() {
    for (const auto& tip : toastTipList) {
        // A tip whose node is gone is never idle, even though it is not showing.
        if (!tip->isShow && tip->node) return tip.get();
    }
    return nullptr;
}

void DressTools::ShowToastTip(ToastType toastType, const std::string& para) {
    UiManager* ui = UiManager::_instance.get();
    if (!tipTransform) {
        // The layer is gone (or never found): the tips made on it went with it.
        toastTipList.clear();
        if (ui) tipTransform = ui->UpPanel;
    }
    eng::Node* parent = tipTransform.get();
    if (!parent || !ui) {
        eng::Log::Warning("DressTools: no tip layer; tip dropped: " + para);
        return;
    }
    std::string text;
    if (toastType == ToastType::Text) text = para;
    if (toastType == ToastType::LangID) text = GameLocalization::Instance().Term(para);
    // The size is tested before the add, so with maxTipCount 6 a list of six still grows to seven.
    // Until then each call makes a tip, even when an idle one exists.
    if (static_cast<int>(toastTipList.size()) <= maxTipCount) {
        if (eng::Node* tip = ui->LoadItem(PanelUrl("ToastTip"), parent))
            toastTipList.push_back(std::make_unique<ToastTip>(*tip));
    }
    if (canShowNewTip) {
        if (ToastTip* idle = IdleTip()) {
            idle->StartAnimation(text);
            canShowNewTip = false;
            tipRepectTween.Kill();
            tipRepectTween = RepeatInterval(-1, kTipInterval, [this] { Tick(); });
            return;
        }
    }
    toastTipStringList.push_back(std::move(text));
}

void DressTools::Tick() {
    if (toastTipStringList.empty()) {
        canShowNewTip = true;
        return;
    }
    // With no idle tip the text stays at the front and is tried again on the next tick, which
    // keeps the order.
    if (ToastTip* idle = IdleTip()) {
        idle->StartAnimation(toastTipStringList.front());
        toastTipStringList.pop_front();
    }
}

eng::Tween DressTools::RepeatInterval(int repeat, float intervalTime, std::function<void()> action,
                                      std::function<void()> endAction) {
    // The count lives on the heap because the step callback cannot change its own captures. With
    // `repeat` 3 it goes 2, 1, 0, and endAction runs right after the third action; a negative
    // count is never lowered, so endAction never runs.
    auto left = std::make_shared<int>(repeat);
    return eng::DOValue(0.0f, 1.0f, intervalTime, [](float) {})
        .SetLoops(repeat < 0 ? -1 : repeat)
        .SetEase(eng::Ease::Linear)
        .OnStepComplete([left, action = std::move(action), endAction = std::move(endAction)] {
            if (action) action();
            if (*left < 0) return;
            if (--*left == 0 && endAction) endAction();
        });
}
