/*
 * Runs the comment feed of a show with a small pool of reused entries. SetShow puts the entries at
 * rest and starts PlayTalk, which on each tick advances the entries in play, gives a fresh line to
 * those that were at rest, and may start a gift banner. An entry's position tells SpeakAni which
 * step comes next, while isuse tells PlayTalk whether it still carries a line. Once faded out, an
 * entry resets itself and becomes ready for another line.
 */
#include "game/live/UiSpeakToast.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/tween/MemberTweens.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/config/GlobalExcelData.h"
#include "game/config/StringUtility.h"
#include "game/core/PlayerData.h"
#include "game/foundation/EventCenter.h"
#include "game/foundation/EventNames.h"
#include "game/live/LiveRules.h"
#include "game/live/LiveWidgets.h"
#include "game/live/UiLivePrize.h"

namespace {

constexpr const char* kPanel = "UiSpeakToast";
constexpr int kEntries = 4;
constexpr float kStep = 0.8f;
constexpr int kMaxTicks = 9999;

// With no names loaded the result is empty, and the entry's heading is then just ":".
std::string RandomViewer() {
    const auto& names = GlobalExcelData::randomNameExcelData.items;
    if (names.empty()) return std::string();
    return names[eng::Random::Range(0, static_cast<int>(names.size()))].Name;
}

}  // namespace

UiSpeakToast::SpeaKItem::SpeaKItem(eng::Node& node, eng::Object& owner) : owner_(&owner) {
    Init(node);
    value = LiveWidgets::Get<eng::Text>(node, "Value", kPanel);
    head = LiveWidgets::Get<eng::Text>(node, "Name", kPanel);
    CanvasGroup = node.GetComponent<eng::CanvasGroup>();
    if (!CanvasGroup) CanvasGroup = &node.AddComponent<eng::CanvasGroup>();
}

// Kills the running tweens first, since an unfinished rise would otherwise go on moving the entry
// after the reset. The rest position depends on the entry's width: 400 wide gives x = -1200, which
// is below the -300 that SpeakAni tests, so the next step is a slide in.
void UiSpeakToast::SpeaKItem::SetDefault() {
    eng::Node* node = GetNode();
    if (!node) return;
    eng::KillTweensOf(*node);
    if (eng::CanvasGroup* group = CanvasGroup.get()) {
        eng::KillTweensOf(*group);
        group->alpha = 1;
    }
    eng::SetLocalPosition(*node, {-800 - node->rect().sizeDelta.x, 45, 0});
    isuse = false;
}

void UiSpeakToast::SpeaKItem::SetItem(const std::string& key) {
    isuse = true;
    peoplename = RandomViewer();
    if (eng::Text* name = head.get()) name->text = peoplename + ":";
    if (eng::Text* line = value.get())
        line->text = LiveRules::InsertLineBreaks(LiveWidgets::Term(key));
    if (eng::Node* node = GetNode()) eng::RebuildLayoutImmediate(*node);
}

// Takes one step, chosen from the current position. If each step has finished before the next
// tick, an entry slides in at y 45, rises to 180, then to 315, and on the fourth step finds y
// above 199, so it rises to 450 while fading and then returns to rest.
void UiSpeakToast::SpeaKItem::SpeakAni() {
    eng::Node* node = GetNode();
    if (!node) return;
    const eng::Vec3 at = eng::GetLocalPosition(*node);
    if (at.x < -300) {
        eng::DOLocalMoveX(*node, -269, kStep);
        return;
    }
    eng::DOLocalMoveY(*node, at.y + 135, kStep);
    if (at.y > 199) {
        if (eng::CanvasGroup* group = CanvasGroup.get()) {
            group->alpha = 1;
            // Bound to the panel, whose list owns this entry, because the callback uses `this`.
            eng::DOFade(*group, 0, kStep).OnComplete(eng::Delegate<void()>::Bind(owner_, [this] {
                SetDefault();
            }));
        }
    }
}

void UiSpeakToast::Init(eng::Node& obj) {
    UiBase::Init(obj);
    for (int i = 0; i < kEntries; ++i) {
        if (eng::Node* n =
                LiveWidgets::Child(obj, "AnchorsRoot/SpeakItem" + std::to_string(i), kPanel)) {
            SpeaKItems.push_back(std::make_unique<SpeaKItem>(*n, *this));
            SpeaKItems.back()->SetDefault();
        }
    }
}

void UiSpeakToast::SetShow(int talkid) {
    StopAllRoutines();
    Show();
    SetPanelFirst();
    for (auto& item : SpeaKItems) item->SetDefault();
    lanid = 0;
    UiId = 0;
    ticks = 0;
    StartRoutine(PlayTalk(talkid));
    // Worked out once per show, so fans gained while the feed runs do not change its pace. Setting
    // it after StartRoutine is fine because PlayTalk first waits a frame and reads it later.
    costtime = LiveRules::FeedCostTime(PlayerData::Fans);
}

eng::Routine UiSpeakToast::PlayTalk(int TalkId) {
    co_await eng::NextFrame();
    const CommentExcelItem* row = GlobalExcelData::commentExcelData.GetCommentExcelItem(TalkId);
    std::vector<std::string> lines;
    if (row) {
        if (auto list = StringUtility::StringToStringArray(row->LanguageList, '_')) lines = *list;
    }
    // An empty list does not end the routine: the ticks and their AddFans broadcasts go on without
    // any text.
    if (lines.empty()) {
        eng::Log::Error("Comment " + std::to_string(TalkId) +
                        (row ? ": LanguageList names no line" : ": no row") +
                        "; the feed is silent");
    }
    while (ticks < kMaxTicks) {
        // Brings the entries in one per tick so that they follow each other: UiId 0 moves entry 0
        // only, 1 moves entries 0 and 1, and so on up to the last. With no entries `last` is -1
        // and the loop is skipped.
        const int last = std::min(UiId, static_cast<int>(SpeaKItems.size()) - 1);
        for (int i = 0; i <= last; ++i) {
            SpeaKItem& item = *SpeaKItems[i];
            item.SpeakAni();
            // An entry at rest has just begun its slide and gets its text now, still off screen;
            // one in use keeps its line.
            if (item.isuse || lines.empty()) continue;
            item.SetItem(lines[eng::Random::Range(0, static_cast<int>(lines.size()))]);
            // `row` cannot be null here, as lines are only filled from a row. A Chance of 30
            // passes for draws 0 to 29.
            if (eng::Random::Range(0, 100) < row->Chance) {
                if (UiLivePrize* prize = UiLivePrize::Ins())
                    prize->SetShow(item.peoplename, row->GiftPool);
            }
        }
        co_await eng::Wait(costtime);
        if (UiId < kEntries) ++UiId;
        EventCenter::Broadcast(DressEnumType::AddFans);
        ++ticks;
    }
}

void UiSpeakToast::Hide() {
    if (UiLivePrize* prize = UiLivePrize::_ins.get()) prize->Hide();
    UiBase::Hide();
}
