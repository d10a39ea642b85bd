/*
 * Shows speech bubbles from a small set of reusable nodes and plays the camera flash. The Chat-row
 * entry points parse the row into a speech line, play its voice and work out a position;
 * PlayBubble then takes the first free bubble of the wanted kind, while the guide path goes
 * straight to the guide bubble. BubbleItem::SetShow marks the bubble used, grows it and starts
 * CloseLater, which frees it again. The isuse flag decides which bubble may be taken, and the
 * shown counter tells a timer whether its showing is still the current one.
 */
#include "game/live/UiBubble.h"

#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/Ease.h"
#include "engine/tween/MemberTweens.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "game/config/GlobalExcelData.h"
#include "game/config/StringUtility.h"
#include "game/core/GameOnlyTime.h"
#include "game/live/LiveRules.h"
#include "game/live/LiveWidgets.h"
#include "game/ui/SoundHelper.h"

namespace {

constexpr const char* kPanel = "UiBubble";

eng::Routine CloseLater(eng::Handle<eng::Node> node, UiBubble::BubbleItem* item, int showing,
                        float time) {
    co_await eng::Wait(time);
    // A bubble shown again meanwhile has a higher count, so the old timer ends here. After a Hide
    // with no new showing the count still matches, and freeing the bubble a second time changes
    // nothing.
    if (!node || item->shown != showing) co_return;
    eng::DOScale(*node, 0, 0.2f).SetEase(eng::Ease::InCubic);
    item->Free();
}

const ChatExcelItem* ChatRow(int speakid) {
    const ChatExcelItem* row = GlobalExcelData::chatExcelData.GetChatExcelItem(speakid);
    if (!row) eng::Log::Error("Chat " + std::to_string(speakid) + ": no row");
    return row;
}

}  // namespace

UiBubble::BubbleItem::BubbleItem(eng::Node& node) {
    Init(node);
    leftar = LiveWidgets::Child(node, "Leftar", kPanel);
    rightar = LiveWidgets::Child(node, "RightAr", kPanel);
    txt_value = LiveWidgets::Get<eng::Text>(node, "Text_Value", kPanel);
}

void UiBubble::BubbleItem::SetShow(const std::string& key, eng::Vec2 position, int artype,
                                   float time) {
    eng::Node* node = GetNode();
    if (!node) return;
    node->SetActive(true);
    eng::SetLocalPosition(*node, {position.x, position.y, 0});
    isuse = true;
    // The new number is kept in a local and handed to the timer, which compares it with the
    // counter when it wakes.
    const int showing = ++shown;
    if (eng::Text* text = txt_value.get()) text->text = LiveWidgets::Term(key);
    LiveWidgets::SetActive(leftar.get(), artype == 0);
    LiveWidgets::SetActive(rightar.get(), artype != 0);
    // Tweens left from the previous showing must go before the scale is reset, or they would pull
    // against the new growth from 0 to 1.
    eng::KillTweensOf(*node);
    node->rect().localScale = {0, 0, 0};
    eng::DOScale(*node, 1, 0.2f).SetEase(eng::Ease::InCubic);
    // The timer is started on the GameOnlyTime object, not on the panel. Without that object no
    // timer starts, and the bubble stays up until Free is called, as Hide does.
    if (GameOnlyTime* host = GameOnlyTime::_instance.get())
        host->StartRoutine(CloseLater(node, this, showing, time));
}

void UiBubble::BubbleItem::Free() {
    isuse = false;
    LiveWidgets::SetActive(GetNode(), false);
}

void UiBubble::Init(eng::Node& obj) {
    UiBase::Init(obj);
    CutAni = LiveWidgets::Get<eng::Image>(obj, "CutAni", kPanel);
    if (eng::Image* flash = CutAni.get()) {
        flash->color.a = 0;
        flash->node().SetActive(false);
    }
    checkpos = LiveWidgets::Child(obj, "checkpos", kPanel);
    // A child that is not found is skipped, so either list may hold fewer than three bubbles.
    for (int i = 0; i < 3; ++i) {
        if (eng::Node* n = LiveWidgets::Child(obj, "BubbleItem" + std::to_string(i), kPanel))
            bubbleItems.push_back(std::make_unique<BubbleItem>(*n));
        if (eng::Node* n = LiveWidgets::Child(obj, "BubbleItemAi" + std::to_string(i), kPanel))
            AibbbleItems.push_back(std::make_unique<BubbleItem>(*n));
    }
    if (eng::Node* n = LiveWidgets::Child(obj, "GuideBubbleItem", kPanel))
        GuideItem = std::make_unique<BubbleItem>(*n);
    // Freeing each bubble at once hides its node, whatever state the template left it in.
    for (auto* list : {&bubbleItems, &AibbbleItems})
        for (auto& item : *list) item->Free();
    if (GuideItem) GuideItem->Free();
}

void UiBubble::PlayBubble(const std::string& key, eng::Vec2 position, int artype, float time,
                          int rotate, int type) {
    Show();
    // SetShow does not touch the rotation and the nodes are reused, so the angle is written for
    // each showing here, 0 included; otherwise a tilted line would leave its angle to the next
    // one.
    auto rotateTo = [rotate](BubbleItem& item) {
        if (eng::Node* n = item.GetNode())
            n->rect().localEulerAngles = {0, 0, static_cast<float>(rotate)};
    };
    if (type == 0 || type == 1) {
        // Takes the first free bubble and stops. If none is free the loop ends without showing
        // anything, though the panel is still shown and brought forward.
        for (auto& item : type == 0 ? bubbleItems : AibbbleItems) {
            if (item->isuse) continue;
            item->SetShow(key, position, artype, time);
            rotateTo(*item);
            break;
        }
    } else if (GuideItem && !GuideItem->isuse) {
        LiveWidgets::PlaySound("555", 2, 1);
        rotateTo(*GuideItem);
        GuideItem->SetShow(key, position, artype, time);
    }
    SetPanelFirst();
}

void UiBubble::PlayBubbleByPoeple(int speakid, eng::Vec3 characterWorld, int m_type,
                                  int offsettype) {
    const ChatExcelItem* row = ChatRow(speakid);
    if (!row) return;
    const LiveRules::SpeechLine line = LiveRules::ParseSpeechLine(row->Language);
    LiveWidgets::PlaySound(line.key, 2, 1);
    if (line.absolute) {
        PlayBubble(line.key, {line.x, line.y}, line.arrow, line.time, line.rotation, m_type);
        return;
    }
    eng::Node* marker = checkpos.get();
    if (!marker) return;
    // The marker converts coordinates: placed at the character's world position, its local
    // position is the same point in the space the offsets are added in.
    eng::SetWorldPosition(*marker, characterWorld);
    const eng::Vec3 at = eng::GetLocalPosition(*marker);
    // Picks the offset pair: arrow 0 with offsettype 0 gives n = 0, or (195, 700); another arrow
    // with offsettype 0 gives 1, or (-195, 700). Any other offsettype gives 2 or 3, with the same
    // x values and a y of 500.
    const int n = 3 - (line.arrow == 0 ? 1 : 0) - (offsettype == 0 ? 2 : 0);
    PlayBubble(line.key, {at.x + offsetpeoplex[n], at.y + offsetpeopley[n]}, line.arrow, line.time,
               0, m_type);
}

void UiBubble::PlayGuideBubble(int speakid) {
    GuideBubble(speakid, nullptr);
}

void UiBubble::PlayGuideBubble(int speakid, eng::Vec2 position) {
    GuideBubble(speakid, &position);
}

void UiBubble::GuideBubble(int speakid, const eng::Vec2* position) {
    Show();
    SetPanelFirst();
    const ChatExcelItem* row = ChatRow(speakid);
    if (!row || !GuideItem) return;
    const LiveRules::SpeechLine line = LiveRules::ParseSpeechLine(row->Language);
    LiveWidgets::PlaySound(line.key, 2, 1);
    // The guide form always reads its place from fields 3 and 4 and its arrow from field 5.
    const auto fields =
        StringUtility::StringToStringArray(row->Language, '_').value_or(std::vector<std::string>{});
    auto field = [&](std::size_t i) { return i < fields.size() ? fields[i] : std::string(); };
    const eng::Vec2 at = position ? *position
                                  : eng::Vec2{StringUtility::StringToFloat(field(3)),
                                              StringUtility::StringToFloat(field(4))};
    // There is no isuse check here, so a guide line replaces one still showing; the replaced
    // line's timer then finds a newer count and leaves this one alone.
    GuideItem->SetShow(line.key, at, StringUtility::StringToInt(field(5)), line.time);
}

void UiBubble::PlayCutAni(std::function<void()> callback) {
    LiveWidgets::PlaySound("photo", 2, 1);
    SetPanelFirst();
    Show();
    eng::Image* flash = CutAni.get();
    if (!flash) {
        // With no flash image the callback still runs, at once, so a caller waiting for it can go
        // on.
        if (callback) callback();
        return;
    }
    flash->node().SetActive(true);
    eng::KillTweensOf(*flash);
    // The flash rises for 0.1 s and falls for 0.1 s, so the callback comes after about 0.2 s. The
    // image is held by handle because it may be gone by then.
    eng::NewSequence()
        .Append(eng::DOFade(*flash, 1, 0.1f).SetEase(eng::Ease::Linear))
        .Append(eng::DOFade(*flash, 0, 0.1f).SetEase(eng::Ease::Linear))
        .OnComplete([handle = eng::Handle<eng::Image>(flash), callback = std::move(callback)] {
            if (eng::Image* f = handle.get()) f->node().SetActive(false);
            if (callback) callback();
        });
}

void UiBubble::Hide() {
    UiBase::Hide();
    // This does not reach the bubble timers, which run on GameOnlyTime; the bubbles are therefore
    // freed directly below.
    StopAllRoutines();
    for (auto* list : {&bubbleItems, &AibbbleItems})
        for (auto& item : *list) item->Free();
    if (GuideItem) GuideItem->Free();
}
