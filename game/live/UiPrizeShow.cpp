/*
 * Plays one full-screen gift effect at a time span set by the caller. Init files the effect nodes
 * by name, SetShow switches on the one named in the config, and a routine switches it off again
 * after ShowTime.
 */
#include "game/live/UiPrizeShow.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/live/LiveWidgets.h"
#include "game/ui/SoundHelper.h"

void UiPrizeShow::Init(eng::Node& obj) {
    UiBase::Init(obj);
    bg_black = LiveWidgets::Child(obj, "bg_black", "UiPrizeShow");
    // Child 0 is not an effect and is left out of the map.
    for (std::size_t i = 1; i < obj.ChildCount(); ++i) {
        eng::Node* effect = obj.GetChild(i);
        if (!effect) continue;
        ParPrize[effect->name()] = effect;
        effect->SetActive(false);
    }
}

void UiPrizeShow::SetShow(const GiftShowConfig& config) {
    Show();
    if (config.ShowType == 1) {
        LiveWidgets::PlaySound(config.Sound, 2, 1);
        auto it = ParPrize.find(config.ShowTypeParam);
        if (it == ParPrize.end() || !it->second) {
            eng::Log::Error("UiPrizeShow: no effect \"" + config.ShowTypeParam + "\"");
        } else {
            it->second->SetActive(true);
            LiveWidgets::SetActive(bg_black.get(), config.Mask == 1);
            StartRoutine(HideAfter(config));
        }
    }
    SetPanelFirst();
}

// The config is taken by value because the routine reads it again after the wait, when the
// caller's object may be gone.
eng::Routine UiPrizeShow::HideAfter(GiftShowConfig config) {
    co_await eng::Wait(config.ShowTime);
    if (auto it = ParPrize.find(config.ShowTypeParam); it != ParPrize.end())
        LiveWidgets::SetActive(it->second.get(), false);
    if (config.Mask == 1) LiveWidgets::SetActive(bg_black.get(), false);
}

void UiPrizeShow::Hide() {
    UiBase::Hide();
    for (auto& [name, node] : ParPrize) LiveWidgets::SetActive(node.get(), false);
}
