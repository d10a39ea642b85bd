/*
 * Flies gift banners over a live show. SetShow draws a gift from the pool and hands it to the
 * first idle banner before it raises the panel; that banner stays marked as in use until its
 * flight ends or Hide stops it. The isuse flag is the only state that decides which banner may
 * fly, so whatever ends a flight must also call Free.
 */
#include "game/live/UiLivePrize.h"

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/tween/Ease.h"
#include "engine/tween/MemberTweens.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/live/LiveRules.h"
#include "game/live/LiveWidgets.h"
#include "game/live/UiPrizeShow.h"

namespace {
constexpr const char* kPanel = "UiLivePrize";
}

UiLivePrize::SpeaKItem::SpeaKItem(eng::Node& node) {
    Init(node);
    value = LiveWidgets::Get<eng::Text>(node, "Value", kPanel);
    CanvasGroup = node.GetComponent<eng::CanvasGroup>();
    if (!CanvasGroup) CanvasGroup = &node.AddComponent<eng::CanvasGroup>();
    node.SetActive(false);
}

void UiLivePrize::SpeaKItem::SpeakAni(int id) {
    eng::Node* node = GetNode();
    eng::CanvasGroup* group = CanvasGroup.get();
    if (!node || !group) return;
    isuse = true;
    prizeid = id;
    if (eng::Text* text = value.get()) text->text = LiveWidgets::Term("9510");
    node->SetActive(true);
    group->alpha = 1;
    node->rect().anchoredPosition = {-6, -static_cast<float>(eng::Random::Range(311, 502))};
    // The target lies 500 units beyond a full screen width, so a banner ends well outside: a width
    // of 1080 gives -1580. The time is fixed at 5 s, so wider screens mean faster banners.
    const float to = -static_cast<float>(eng::Screen::width()) - 500;
    // The fade runs from 3 s to 5 s and so ends together with the move. It leaves alpha at 0,
    // which is why each flight sets it back to 1 first.
    flight = eng::NewSequence()
                 .SetLink(*node)
                 .Insert(0, eng::DOAnchorPosX(*node, to, 5).SetEase(eng::Ease::Linear))
                 .Insert(3, eng::DOFade(*group, 0, 2))
                 .OnComplete([this] { Free(); });
}

void UiLivePrize::SpeaKItem::Free() {
    isuse = false;
    LiveWidgets::SetActive(GetNode(), false);
}

void UiLivePrize::Init(eng::Node& obj) {
    UiBase::Init(obj);
    for (int i = 0; i < 4; ++i) {
        if (eng::Node* n =
                LiveWidgets::Child(obj, "AnchorsRoot/SpeakItem" + std::to_string(i), kPanel))
            SpeaKItems.push_back(std::make_unique<SpeaKItem>(*n));
    }
}

void UiLivePrize::SetShow(const std::string& peoplename, const std::string& prizepool) {
    const int gift = LiveRules::DrawGift(prizepool, eng::Random::Range(0, 100));
    PlayItemAni(peoplename, gift);
    Show();
    SetPanelFirst();
}

void UiLivePrize::PlayItemAni(const std::string&, int prizeid) {
    for (auto& item : SpeaKItems) {
        if (item->isuse) continue;
        item->SpeakAni(prizeid);
        return;
    }
}

void UiLivePrize::Hide() {
    if (UiPrizeShow* show = UiPrizeShow::_ins.get()) show->Hide();
    for (auto& item : SpeaKItems) {
        // Stop the flight before freeing: one left running would later call Free on a banner that
        // a new show may already have taken.
        item->flight.Kill();
        item->Free();
    }
    UiBase::Hide();
}
