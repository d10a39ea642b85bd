/*
 * Plays a short flash over the screen and hands over to the reward panel. SetShow clears whatever
 * an earlier run left, then builds one tween sequence whose callbacks switch the burst and open
 * the reward panel while the image is opaque white. Init must have bound the handles first, and
 * Stop serves both a restart and the normal end.
 */
#include "game/photo/GrowCutPanel.h"

#include "engine/core/Node.h"
#include "engine/tween/Ease.h"
#include "engine/tween/MemberTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "game/photo/GrowRewardPanel.h"
#include "game/ui/PanelWidgets.h"
#include "game/ui/SoundHelper.h"

void GrowCutPanel::Init(eng::Node& obj) {
    UiBase::Init(obj);
    block = PanelWidgets::Get<eng::Image>(obj, "block", LoadPath);
    boom = PanelWidgets::Find(obj, "boom", LoadPath);
    line = PanelWidgets::Find(obj, "line", LoadPath);
}

// Also kills tweens bound directly to the image, so an old fade cannot overwrite the colour a new
// run starts from.
void GrowCutPanel::Stop() {
    sequence_.Kill();
    sequence_ = {};
    if (eng::Image* image = block.get()) eng::KillTweensOf(*image);
}

void GrowCutPanel::SetShow(int suitID) {
    Stop();
    Show();
    SetPanelFirst();
    if (SoundHelper* sound = SoundHelper::Ins()) sound->PlaySound("get_suit", SoundHelper::kEffect);
    // The reward panel's template is made now, not at the peak of the flash.
    if (GrowRewardPanel* reward = GrowRewardPanel::Ins()) {
        reward->Show();
        reward->Hide();
    }
    if (eng::Node* burst = boom.get()) burst->SetActive(false);
    // Switching off first gives a fresh activation even when an interrupted run left the node on.
    if (eng::Node* lines = line.get()) {
        lines->SetActive(false);
        lines->SetActive(true);
    }
    // Without the image there is nothing to fade, so the reward opens at once.
    eng::Image* image = block.get();
    if (!image) {
        if (GrowRewardPanel* reward = GrowRewardPanel::Ins()) reward->SetShow(suitID);
        Hide();
        return;
    }
    image->color = {0, 0, 0, 0};
    const auto setBoom = [this](bool on) {
        if (eng::Node* burst = boom.get()) burst->SetActive(on);
    };
    const auto fade = [image](eng::Color to, float seconds) {
        return eng::DOColor(*image, to, seconds).SetEase(eng::Ease::Linear);
    };
    // Steps are appended, so each starts at the sum of those before it: 0.08 + 0.16 puts the burst
    // at 0.24 s. Changing one duration shifts everything after it.
    sequence_ = eng::NewSequence()
                    .Append(fade({0, 0, 0, 100.0f / 255}, 0.08f))
                    .AppendInterval(0.16f)
                    .AppendCallback([setBoom] { setBoom(true); })
                    .AppendInterval(0.41f)
                    .AppendCallback([setBoom] { setBoom(false); })
                    .Append(fade({1, 1, 1, 1}, 0.33f))
                    .AppendCallback([suitID] {
                        if (GrowRewardPanel* reward = GrowRewardPanel::Ins())
                            reward->SetShow(suitID);
                    })
                    .Append(fade({1, 1, 1, 0}, 0.33f));
    sequence_.OnComplete([this] {
        Stop();
        Hide();
    });
}
