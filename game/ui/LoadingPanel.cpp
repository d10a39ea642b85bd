/*
 * Runs a screen swap behind a short animation. UpIns loads the panel once and returns the live one
 * afterwards; SetShow resets the line and the veil, then starts two independent sequences, one
 * moving the streak and one darkening the veil around the swap callbacks. The streak's sequence
 * hides the panel at its end, so its length has to match the veil's.
 */
#include "game/ui/LoadingPanel.h"

#include "engine/tween/NodeTweens.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/ValueTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/PanelWidgets.h"

namespace {

constexpr const char* kPanel = "LoadingPanel";

eng::Tween Fade(eng::CanvasGroup& group, float from, float to, float seconds) {
    // The tween holds a handle, not the reference, so a group destroyed midway is skipped instead
    // of written to.
    const eng::Handle<eng::CanvasGroup> target(&group);
    return eng::DOValue(from, to, seconds,
                        [target](float a) {
                            if (eng::CanvasGroup* g = target.get()) g->alpha = a;
                        })
        .SetTarget(group);
}

}  // namespace

LoadingPanel* LoadingPanel::UpIns() {
    if (LoadingPanel* live = _ins.get()) return live;
    UiManager* manager = UiManager::_instance.get();
    eng::Node* root = manager ? manager->LoadUpUi(LoadPath) : nullptr;
    if (!root) return nullptr;
    LoadingPanel* panel = root->GetComponent<LoadingPanel>();
    if (!panel) panel = &root->AddComponent<LoadingPanel>();
    _ins = panel;
    panel->Init(*root);
    return panel;
}

void LoadingPanel::Init(eng::Node& obj) {
    UiBase::Init(obj);
    bg = PanelWidgets::Get<eng::CanvasGroup>(obj, "bg", kPanel);
    lineTrans = PanelWidgets::Find(obj, "Line", kPanel);
}

void LoadingPanel::SetShow(std::function<void()> Close, std::function<void()> Open) {
    Show();
    eng::Node* line = lineTrans.get();
    eng::CanvasGroup* veil = bg.get();
    auto* lineGroup = line ? line->GetComponent<eng::CanvasGroup>() : nullptr;
    // The panel is reused, so the position and alphas left by the last run are reset before the
    // tweens start.
    if (line) line->rect().anchoredPosition = startPos;
    if (lineGroup) lineGroup->alpha = 1;
    if (veil) veil->alpha = 0;
    const eng::Handle<LoadingPanel> self(this);
    eng::Sequence streak = eng::NewSequence().SetTarget(*this);
    if (line) streak.Append(eng::DOAnchorPos(*line, endPos, 1).SetEase(eng::Ease::Linear));
    // 1 s of travel plus this 0.2 s makes 1.2 s, the same as the veil's 0.3 + 0.3 + 0.6.
    if (lineGroup) streak.Append(Fade(*lineGroup, 1, 0, 0.2f));
    streak.AppendCallback([self] {
        if (LoadingPanel* panel = self.get()) panel->Hide();
    });
    eng::Sequence cover = eng::NewSequence().SetTarget(*this);
    if (veil) cover.Append(Fade(*veil, 0, 0.4f, 0.3f));
    // Close runs before Open, 0.3 s in; without a veil nothing precedes this step, but both
    // callbacks still run.
    cover.AppendCallback([Close = std::move(Close), Open = std::move(Open)] {
        if (Close) Close();
        if (Open) Open();
    });
    if (veil) cover.Append(Fade(*veil, 0.4f, 0.8f, 0.3f)).Append(Fade(*veil, 0.8f, 0, 0.6f));
}
