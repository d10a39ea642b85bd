/*
 * Runs one duel from its opening to the result panel as a chain of routines. SetShow prepares the
 * stage, ShowRoutine leads into FromTurn, and FromTurn awaits one Turn after another, then
 * Judging, which ends in Closing. Clicks arrive beside that chain and meet it through shared
 * state: CurChooseIndex holds the choice, rowOpen_ says whether choices are accepted, and phase_
 * identifies the turn an ad was started in. A new set of options stops the chain and re-enters it
 * at the current turn. The time scale is global and changes along the way, so every exit has to
 * restore it.
 */
#include "game/live/UiLive.h"

#include <algorithm>

#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/MemberTweens.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "game/config/GlobalExcelData.h"
#include "game/config/StringUtility.h"
#include "game/core/PlayerData.h"
#include "game/live/LiveRules.h"
#include "game/live/LiveSeams.h"
#include "game/live/LiveWidgets.h"
#include "game/live/UiLiveEnd.h"
#include "game/live/UiSpeakToast.h"
#include "game/platform/AnalyticsControllerClient.h"
#include "game/store/AdsController.h"
#include "game/ui/SoundHelper.h"

namespace {

constexpr const char* kPanel = "UiLive";
constexpr eng::Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr float kRowTween = 0.2f;
// The judges' desk comes up from below the screen by this much (reference pixels).
constexpr float kDeskRise = 300;

void Sound(const std::string& name) {
    LiveWidgets::PlaySound(name, 2, 1);
}

// Gives slot 0 for an id without a row, so the analytics calls that use it can still be sent.
int SlotOf(int dressId) {
    const DressUpExcelItem* row = GlobalExcelData::dressUpExcelData.GetDressUpExcelItem(dressId);
    return row ? row->SlotID : 0;
}

}  // namespace

void UiLive::Init(eng::Node& obj) {
    UiBase::Init(obj);
    using LiveWidgets::Child;
    using LiveWidgets::Get;
    peopleroot = Child(obj, "peopleroot", kPanel);
    bg = Get<eng::Image>(obj, "bg", kPanel);
    if (eng::Node* n = Child(obj, "MapManager", kPanel))
        mapManager = std::make_unique<MapManager>(*n);
    HeadRoot = Child(obj, "HeadRoot", kPanel);
    liveicon = Get<eng::Image>(obj, "HeadRoot/HeadBg/icon", kPanel);
    headtext = Get<eng::Text>(obj, "HeadRoot/HeadBg/HeadText", kPanel);
    casetext = Get<eng::Text>(obj, "HeadRoot/HeadBg/CaseText", kPanel);
    ChooseRoot = Child(obj, "ChooseRoot", kPanel);
    if (eng::Node* row = ChooseRoot.get()) {
        // OpenRow and CloseRow switch the row's input through this group, so one is added when the
        // node has none.
        chooseGroup = row->GetComponent<eng::CanvasGroup>();
        if (!chooseGroup) chooseGroup = &row->AddComponent<eng::CanvasGroup>();
        for (int k = 0; k < 3; ++k) {
            if (eng::Node* entry = Child(*row, "Choose" + std::to_string(k), kPanel))
                ChooseDress.push_back(std::make_unique<LiveChooseItem>(*entry, k, *this));
        }
    }
    slin = Get<eng::Image>(obj, "ChooseRoot/slin", kPanel);
    LiveWidgets::BindButton(obj, "ChooseRoot/Bt_NewChoose", kPanel, this,
                            [this] { ClickNewChoose(); });
    for (int j = 0; j < 3; ++j) {
        if (eng::Node* n = Child(obj, "SourceRoot/Ban" + std::to_string(j), kPanel))
            sorceItems.push_back(std::make_unique<SorceItem>(*n));
    }
    winnerpar = Child(obj, "likeEmoji", kPanel);
    losepar = Child(obj, "noEmoji", kPanel);
    effctfont = Get<eng::Image>(obj, "effctfont", kPanel);
    fightpar = Child(obj, "effect_yanhua", kPanel);
    fightroot = Child(obj, "FightRoot", kPanel);
    judgedesk = Child(obj, "JudgeDesk", kPanel);
    // Remembers where the desk rests. Judging starts it kDeskRise lower and tweens it back to this
    // height, so the value must be read before any such move.
    if (eng::Node* desk = judgedesk.get()) deskY_ = desk->rect().anchoredPosition.y;
    for (int j = 0; j < 3; ++j) {
        LiveWidgets::SetText(obj, "JudgeDesk/Plate" + std::to_string(j) + "/Text",
                             LiveWidgets::Term("9530"));
    }
    LiveWidgets::BindButton(obj, "FightRoot/Bt_Fight", kPanel, this, [this] { ClickFight(); });
    LiveWidgets::BindButton(obj, "FightRoot/Bt_Skip", kPanel, this, [this] { ClickFightSkip(); });
    guideroot = Child(obj, "GuideRoot", kPanel);
    guideblack = Get<eng::Image>(obj, "GuideRoot/black", kPanel);
    guiderole = Child(obj, "GuideRoot/role0", kPanel);
    guideroleguang = Child(obj, "GuideRoot/role1", kPanel);
    guideborder = Child(obj, "GuideRoot/border", kPanel);
    usetime = StringUtility::StringToFloat(GlobalExcelData::constantExcelData.GetParam1(7));
    // The limit drives both the countdown bar and the waits in Turn. At zero or below, a turn
    // would leave the player no time to choose, hence the fallback.
    if (usetime <= 0) {
        eng::Log::Error("Constant 7: no choice time; 10 s are used");
        usetime = 10;
    }
}

// Resets the stage for a case and starts its routine. A case without a row unloads the panel and
// goes back to the map before anything is shown; past that check row_ is set, and the later
// routines read it without testing it again.
void UiLive::SetShow(int Case) {
    row_ = GlobalExcelData::pKLevelExcelData.GetPKLevelExcelItem(Case);
    if (!row_) {
        eng::Log::Error("PKLevel " + std::to_string(Case) + ": no row; the show cannot start");
        HideAndUnload();
        LiveSeams::CallShowSmallMap(false);
        return;
    }
    Show();
    BeginDuel(Case, PkData(*row_));
    rowOpen_ = restartPending_ = false;
    LiveWidgets::SetActive(fightpar.get(), false);
    if (eng::Image* font = effctfont.get()) font->node().SetActive(false);
    LiveWidgets::SetActive(ChooseRoot.get(), false);
    LiveWidgets::SetActive(winnerpar.get(), false);
    LiveWidgets::SetActive(losepar.get(), false);
    LiveWidgets::SetActive(fightroot.get(), false);
    LiveWidgets::SetActive(judgedesk.get(), false);
    effectfontswtich = false;
    if (eng::Node* n = GetNode())
        LiveWidgets::SetText(*n, "ChooseRoot/Bt_NewChoose/SourceTextLeft",
                             LiveWidgets::Term("1504"));
    LiveWidgets::SetActive(HeadRoot.get(), true);

    const auto theme = StringUtility::StringToStringArray(row_->TopicTheme, '_');
    // TopicTheme is split at '_' into three parts: part 0 names the picture, part 1 is the term of
    // the case text and part 2 the term of the headline. With fewer parts the error is logged and
    // the show goes on with the header unchanged.
    if (theme && theme->size() >= 3) {
        LiveWidgets::SetPicture(liveicon.get(), "livesmicon", (*theme)[0]);
        if (eng::Text* t = headtext.get()) t->text = LiveWidgets::Term((*theme)[2]);
        if (eng::Text* t = casetext.get()) t->text = LiveWidgets::Term((*theme)[1]);
    } else {
        eng::Log::Error("PKLevel " + std::to_string(Case) + ": TopicTheme \"" + row_->TopicTheme +
                        "\" is not icon_case_head");
    }

    // The two streamers are built once and kept for later shows of the same panel. Index 0 of
    // peopleid is the player and index 1 the opponent, an order SetupStreamers and ShowRoutine
    // follow too.
    if (!PeopleOwn && peopleroot) {
        AiWaitTime = ReadOpponentDelays();
        PeopleOwn = std::make_unique<LiveStreamer>(*peopleroot, pkData->peopleid[0]);
        PeopleOhter = std::make_unique<LiveStreamer>(*peopleroot, pkData->peopleid[1]);
    }
    // Puts both sides back at their starting places, the player at x = -280 and the opponent at
    // 280, at scale 0.6 and with empty slots. Otherwise the moves, zoom and clothes of an earlier
    // duel would carry over.
    for (bool player : {false, true}) {
        LiveStreamer* s = Side(player);
        if (!s || !s->node()) continue;
        eng::SetLocalPosition(*s->node(), {player ? -280.0f : 280.0f, -380, 0});
        LiveWidgets::SetScale(s->node(), 0.6f);
        s->ClearAllSlotData();
    }
    // Case 1 plays the introduction first. That routine then does the same three steps as the code
    // below, so a step added to one path is needed in the other as well.
    if (Case == 1) {
        StartRoutine(Introduction());
        return;
    }
    LiveWidgets::SetActive(guideroot.get(), false);
    SetupStreamers();
    StartRoutine(ShowRoutine());
    LoadBackground();
}

// Gives each side its person and base body and makes it visible. ownSaved_ records whether the
// player's saved outfit was put on; ShowRoutine reads it to decide whether the player still needs
// a rig, so this has to run before that routine starts.
void UiLive::SetupStreamers() {
    for (bool player : {true, false}) {
        LiveStreamer* s = Side(player);
        if (!s) continue;
        s->InitData(pkData->peopleid[player ? 0 : 1], -1);
        // The player's streamer wears the player's own outfit from the wardrobe.
        if (player) ownSaved_ = s->UseSavedOutfit();
        s->DressBody();
        LiveWidgets::SetActive(s->node(), true);
    }
    if (PeopleOwn) PeopleOwn->SetShowBorder(true);
}

// Comes after the start of ShowRoutine, which is fine because that routine waits 1 s before it
// switches the background from "stand" to "animation". If that wait were removed, the switch could
// come before the item is loaded.
void UiLive::LoadBackground() {
    LiveWidgets::SetPicture(bg.get(), "bgitem", std::to_string(row_->Img));
    if (!mapManager) return;
    mapManager->LoadMapItem(row_->BgRig);
    mapManager->SetItemPos(row_->BgRig, {0, -965, 0});
    mapManager->SetItemAni(row_->BgRig, "stand", false, 1);
}

// Shows the guide overlay, then starts the normal show. Its waits add up to 0.8 + 0.3 + 2 × 0.6 +
// 0.3 = 2.6 s, and each matches the tween beside it, so a changed tween length needs the same
// change in the wait that follows.
eng::Routine UiLive::Introduction() {
    eng::Node* self = GetNode();
    LiveWidgets::SetActive(guideroot.get(), true);
    if (eng::Image* black = guideblack.get()) black->color = eng::Color::Clear();
    LiveWidgets::SetActive(guideroleguang.get(), false);
    if (eng::Node* border = guideborder.get())
        eng::DOLocalMoveY(*border, 548, 0.3f).SetLoops(-1, eng::LoopType::Yoyo).SetLink(*self);
    co_await eng::Wait(0.8f);
    if (eng::Image* black = guideblack.get())
        eng::DOColor(*black, {0, 0, 0, 0.6f}, 0.3f).SetLink(*self);
    co_await eng::Wait(0.3f);
    for (int pulse = 0; pulse < 2; ++pulse) {
        for (eng::Node* n : {guiderole.get(), guideroleguang.get()})
            if (n) eng::DOScale(*n, 1.1f, 0.3f).SetLink(*self);
        LiveWidgets::SetActive(guideroleguang.get(), true);
        co_await eng::Wait(0.3f);
        for (eng::Node* n : {guiderole.get(), guideroleguang.get()})
            if (n) eng::DOScale(*n, 1.0f, 0.3f).SetLink(*self);
        LiveWidgets::SetActive(guideroleguang.get(), false);
        co_await eng::Wait(0.3f);
    }
    if (eng::Image* black = guideblack.get())
        eng::DOColor(*black, eng::Color::Clear(), 0.3f).SetLink(*self);
    co_await eng::Wait(0.3f);
    // The border's bobbing loops without end (-1 loops), so hiding the root is not enough to
    // finish it and it is killed here.
    if (eng::Node* border = guideborder.get()) eng::KillTweensOf(*border);
    LiveWidgets::SetActive(guideroot.get(), false);
    SetupStreamers();
    LiveWidgets::SetActive(ChooseRoot.get(), false);
    StartRoutine(ShowRoutine());
    LoadBackground();
}

eng::Routine UiLive::ShowRoutine() {
    if (UiSpeakToast* feed = UiSpeakToast::Ins()) feed->SetShow(row_->Comment);
    // A saved outfit is kept as SetupStreamers left it. Only a player without one gets the rig of
    // the person in the plan, while the opponent gets theirs in every show.
    if (PeopleOwn && !ownSaved_) PeopleOwn->SetRig(pkData->peopleid[0]);
    if (PeopleOhter) PeopleOhter->SetRig(pkData->peopleid[1]);
    co_await eng::Wait(1);
    LiveWidgets::SetActive(winnerpar.get(), true);
    LiveWidgets::SetActive(losepar.get(), false);
    // At least 1, because the background speed divides by it. With three turns the background
    // plays at a third of its speed and the slow zoom from 0.6 to 0.55 lasts 15 s, so both stretch
    // with the length of the duel.
    const int turns = std::max(1, pkData->TurnCount());
    if (mapManager)
        mapManager->SetItemAni(row_->BgRig, "animation", false, 1.0f / static_cast<float>(turns));
    for (bool player : {true, false}) {
        if (LiveStreamer* s = Side(player); s && s->node())
            eng::DOScale(*s->node(), 0.55f, static_cast<float>(turns) * 5).SetLink(*GetNode());
    }
    co_await FromTurn(0);
}

// Plays the remaining turns and then the verdict. ShowRoutine enters at 0; ClickNewChoose enters
// at the interrupted turn, so turns already scored are not played again.
eng::Routine UiLive::FromTurn(int turn) {
    for (int t = turn; t < pkData->TurnCount(); ++t) co_await Turn(t);
    // ClickNewChoose sets this flag and Turn passes it to BeginTurn. It is cleared once the turns
    // are over, so it does not reach the next show.
    PlayerData::isadnextcase = false;
    // Turn slows time to half, and only a confirmed choice sets it back, so the normal rate is
    // restored here before the judging.
    eng::Time::SetTimeScale(1);
    LiveWidgets::SetActive(winnerpar.get(), false);
    LiveWidgets::SetActive(losepar.get(), false);
    co_await eng::Wait(1);
    for (bool player : {true, false})
        if (LiveStreamer* s = Side(player)) s->SetAnimation(999, true);
    co_await eng::Wait(0.5f);
    co_await Judging();
}

// Plays one turn: deals the options, opens the row, lets the opponent pick while the player
// chooses, then closes the row and scores the player. The opponent is scored at the moment of its
// pick and the player only at the end, so the player can change the choice until then.
eng::Routine UiLive::Turn(int t) {
    const LiveRules::Three shown = BeginTurn(t, PlayerData::isadnextcase);
    isaply = false;
    // A new number for every turn, restarted ones included. Ad rewards carry the number they were
    // started under and are dropped when it no longer matches.
    ++phase_;
    phaseAiSource_ = phaseAiFans_ = 0;
    if (eng::Image* bar = slin.get()) {
        // A restarted turn can find the previous countdown still running on the bar, and two fills
        // at once would disagree.
        eng::KillTweensOf(*bar);
        bar->fillAmount = 1;
        eng::DOFillAmount(*bar, 0, usetime).SetEase(eng::Ease::Linear).SetLink(*GetNode());
    }
    for (std::size_t k = 0; k < ChooseDress.size(); ++k) {
        LiveWidgets::SetActive(ChooseDress[k]->GetNode(), false);
        ChooseDress[k]->SetItem(CurStepDress[k], shown[k]);
    }
    eng::Time::SetTimeScale(0.5f);
    OpenRow();

    const float d = DrawOpponentDelay();
    // A delay below kNoPickDelay means the opponent picks after d seconds and the rest of the time
    // follows: with usetime 10 and d = 3 the waits are 3 and 7. If d exceeds usetime, the second
    // wait is clamped to 0 and the turn lasts d. From kNoPickDelay on, the opponent sits the turn
    // out and plays animation 1002.
    if (d < kNoPickDelay) {
        co_await eng::Wait(d);
        OpponentPick();
        co_await eng::Wait(std::max(0.0f, usetime - d));
    } else {
        co_await eng::Wait(usetime);
        if (PeopleOhter) PeopleOhter->SetAnimation(1002, true);
    }

    Sound("complete");
    // Nothing was chosen by the deadline, so DeadlineChoice may choose for the player. A negative
    // result leaves CurChooseIndex at -1, which PlayerScore treats as a turn without a choice.
    if (CurChooseIndex == -1) {
        const int k = DeadlineChoice(shown);
        if (k >= 0) SetChooseIndex(k);
        CloseRow();
        co_await eng::Wait(kRowTween);
    } else if (!isaply) {
        CloseRow();
        co_await eng::Wait(kRowTween);
    }
    PlayerScore();
    LiveSeams::CallHideGuide();
}

// Opens the row and reveals its entries one after another. rowOpen_ is what the click handlers
// check, so choices are accepted from the first frame of the animation.
void UiLive::OpenRow() {
    eng::Node* row = ChooseRoot.get();
    eng::Node* self = GetNode();
    if (!row || !self) return;
    rowOpen_ = true;
    if (eng::CanvasGroup* group = chooseGroup.get()) {
        group->interactable = true;
        group->blocksRaycasts = true;
    }
    // Drops a shrink left over from CloseRow, which would otherwise pull the scale back to 0
    // against the opening tween.
    eng::KillTweensOf(*row);
    row->SetActive(true);
    row->rect().localScale = {0, 0, 0};
    eng::Sequence seq = eng::NewSequence().SetLink(*self);
    seq.Insert(0, eng::DOScale(*row, 1, kRowTween));
    for (std::size_t k = 0; k < ChooseDress.size(); ++k) {
        eng::Node* entry = ChooseDress[k]->GetNode();
        if (!entry) continue;
        if (k == 0) {
            entry->SetActive(true);
            entry->rect().localScale = {0, 0, 0};
        }
        eng::Node* next = k + 1 < ChooseDress.size() ? ChooseDress[k + 1]->GetNode() : nullptr;
        // Entry k grows from 0.2k to 0.2k + 0.2 s, and its completion activates the next one at
        // scale 0 just as that one's tween is due. Only entry 0 is activated above, so a break in
        // this chain would leave the later entries hidden. Three entries are done at 0.6 s.
        seq.Insert(
            0.2f * static_cast<float>(k),
            eng::DOScale(*entry, 1, kRowTween).SetEase(eng::Ease::InOutBack).OnComplete([next] {
                if (!next) return;
                next->SetActive(true);
                next->rect().localScale = {0, 0, 0};
            }));
    }
    // On the first turn of a player with no games counted, the hint comes at 0.8 s, after the last
    // entry has grown at 0.6 s. The conditions are tested again at that moment, because the player
    // may have chosen meanwhile.
    if (CurPkDataUseIndex == 0 && PlayerData::gametimes <= 0) {
        seq.InsertCallback(0.8f, [this] {
            if (CurChooseIndex == -1 && rowOpen_) LiveSeams::CallShowGuide(2);
        });
    }
}

// Stops accepting choices at once, while the row still shrinks for kRowTween. The node stays
// active at scale 0, and OpenRow brings back its scale and input. Callers that need the row out of
// sight wait kRowTween themselves.
void UiLive::CloseRow() {
    rowOpen_ = false;
    if (eng::CanvasGroup* group = chooseGroup.get()) {
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    if (eng::Node* row = ChooseRoot.get()) {
        eng::KillTweensOf(*row);
        eng::DOScale(*row, 0, kRowTween).SetLink(*GetNode());
    }
}

void UiLive::OpponentPick() {
    const int index = ScoreOpponentPick();
    if (PeopleOhter) {
        PeopleOhter->PlayGuanghuan();
        Sound("change_dressup");
        PeopleOhter->TakeOn(CurStepDress[index], true);
        PeopleOhter->SetAnimation(LiveRules::Reaction(false, CurFans[index]), true);
    }
    // Keeps what this pick was worth apart from the totals, so that ClickNewChoose can take
    // exactly that amount back. Turn sets both to 0 first, so before a pick there is nothing to
    // take back.
    phaseAiSource_ += CurSource[index];
    phaseAiFans_ += CurFans[index];
}

// Scores the turn from the recorded choice and shows the reaction. Turn calls it after the
// deadline handling, when the choice can no longer change. Without a choice the player plays 1002,
// as the opponent does when it sits out, and the emojis stay as they were.
void UiLive::PlayerScore() {
    ScorePlayerPick(PlayerData::livelosenub);
    const int c = CurChooseIndex;
    if (c < 0) {
        if (PeopleOwn) PeopleOwn->SetAnimation(1002, true);
    } else {
        AnalyticsControllerClient::AnalyticsBodyDress(PlayerData::GetCurSmallCase(), "PK",
                                                      SlotOf(CurStepDress[0]), CurStepDress[0]);
        const bool like = LiveRules::LikeEmoji(CurFans[c]);
        LiveWidgets::SetActive(winnerpar.get(), like);
        LiveWidgets::SetActive(losepar.get(), !like);
        if (PeopleOwn) PeopleOwn->SetAnimation(LiveRules::Reaction(true, CurFans[c]), true);
    }
}

// Selects an unlocked entry directly and a locked one after a rewarded ad. Clicks on a closed row
// or outside the list are ignored.
void UiLive::ClickEntry(int index) {
    if (!rowOpen_ || index < 0 || index >= static_cast<int>(ChooseDress.size())) return;
    LiveChooseItem& entry = *ChooseDress[index];
    if (!entry.m_isad) {
        SetChooseIndex(index);
        return;
    }
    // The ad may end after the turn has moved on. The reward compares this number with phase_ and
    // also checks rowOpen_, so a late one cannot choose a piece in another turn or after the row
    // has closed.
    const int token = phase_;
    AdsController::PlayRewardAd(
        eng::Delegate<void()>::Bind(this,
                                    [this, token, index] {
                                        if (token != phase_ || !rowOpen_) return;
                                        LiveChooseItem& item = *ChooseDress[index];
                                        AnalyticsControllerClient::AnalyticsUnlockDress(
                                            PlayerData::GetCurSmallCase(), "PK", 1,
                                            SlotOf(item.DressId), item.DressId);
                                        SetChooseIndex(index);
                                        LiveWidgets::SetActive(item.ad.get(), false);
                                        // With the lock cleared, the player can move to another
                                        // entry and come back to this one in the same turn without
                                        // a second ad.
                                        item.m_isad = false;
                                    }),
        kLockedChoiceLabel);
}

// Records a choice and dresses the player in it; clicks, ad rewards and the deadline all end here.
// Repeating the current index does nothing, so sound and effect do not replay, while a different
// index from 0 to 2 replaces the choice. No score changes here.
void UiLive::SetChooseIndex(int index) {
    if (index == CurChooseIndex || index < 0 || index > 2) return;
    Sound("change_dressup");
    if (PeopleOwn) PeopleOwn->PlayGuanghuan();
    LiveSeams::CallHideGuide();
    CurChooseIndex = index;
    // A piece that cannot be drawn (row, rig or picture missing) is logged and skipped by the
    // dresser; the score comes from the plan, so the turn goes on with the choice recorded.
    if (PeopleOwn) PeopleOwn->TakeOn(CurStepDress[index], true);
    for (std::size_t k = 0; k < ChooseDress.size(); ++k)
        ChooseDress[k]->SetSelect(static_cast<int>(k) == index);
}

// Confirms the current choice, which then stands because the closed row takes no more clicks. It
// does not end the turn: Turn goes on with its waits and uses isaply to skip its own closing step.
void UiLive::ClickAply() {
    if (!rowOpen_ || CurChooseIndex < 0) return;
    if (CurChooseIndex < static_cast<int>(ChooseDress.size()))
        LiveWidgets::SetActive(ChooseDress[CurChooseIndex]->Bt_Apple.get(), false);
    eng::Time::SetTimeScale(1);
    CloseRow();
    isaply = true;
    PlayEffctfontAni();
}

void UiLive::PlayEffctfontAni() {
    eng::Image* font = effctfont.get();
    if (!font) return;
    effectfontswtich = true;
    // The upper bound is exclusive, as the index draw in PauseSeconds also relies on, so r runs
    // from 1 to 9. The same number picks the sound and the picture, which keeps the two together.
    const int r = eng::Random::Range(1, 10);
    Sound("comment" + std::to_string(r));
    eng::Node& word = font->node();
    word.SetAsLastSibling();
    LiveWidgets::SetPicture(font, "Effetfont", "comment" + std::to_string(r));
    word.SetActive(true);
    word.rect().localScale = {0, 0, 0};
    font->color.a = 0;
    // The scale tween runs on the node and the fade on the image, so each is cleared separately
    // before the word starts over.
    eng::KillTweensOf(word);
    eng::KillTweensOf(*font);
    // The word grows to 2 while fading in until 0.3 s, settles at 1.5 by 0.45 s, holds until 0.6 s
    // and is gone at 0.75 s.
    eng::NewSequence()
        .SetLink(*GetNode())
        .Insert(0, eng::DOScale(word, 2, 0.3f))
        .Insert(0, eng::DOFade(*font, 1, 0.3f))
        .Insert(0.3f, eng::DOScale(word, 1.5f, 0.15f))
        .Insert(0.6f, eng::DOScale(word, 0, 0.15f))
        .OnComplete([this, handle = eng::Handle<eng::Node>(&word)] {
            LiveWidgets::SetActive(handle.get(), false);
            effectfontswtich = false;
        });
}

// Deals new options for the current turn after a rewarded ad. The reward is honoured only in the
// turn it was asked for and while the row is open, and restartPending_ keeps a second reward from
// restarting the turn twice.
void UiLive::ClickNewChoose() {
    if (!rowOpen_ || restartPending_) return;
    const int token = phase_;
    AdsController::PlayRewardAd(
        eng::Delegate<void()>::Bind(this,
                                    [this, token] {
                                        if (token != phase_ || !rowOpen_ || restartPending_) return;
                                        restartPending_ = true;
                                        // Ends the interrupted turn before anything is rewritten.
                                        // It must also come before the StartRoutine below, since
                                        // it would stop the new routine as well.
                                        StopAllRoutines();
                                        // The interrupted phase's opponent pick is undone: the
                                        // restarted phase picks again.
                                        AiSource -= phaseAiSource_;
                                        AiFans -= phaseAiFans_;
                                        phaseAiSource_ = phaseAiFans_ = 0;
                                        PlayerData::isadnextcase = true;
                                        pkData->NewPkRam(CurPkDataUseIndex);
                                        CloseRow();
                                        // The panel is passed as a parameter and not captured. A
                                        // coroutine keeps copies of its parameters, but captures
                                        // live in the lambda object, which is gone after this
                                        // statement while the routine is still waiting. The wait
                                        // lets the row shrink before the turn opens it again.
                                        StartRoutine([](UiLive* self) -> eng::Routine {
                                            co_await eng::Wait(kRowTween);
                                            self->restartPending_ = false;
                                            co_await self->FromTurn(self->CurPkDataUseIndex);
                                        }(this));
                                    }),
        kNewOptionsLabel);
}

// Takes the length of a random line from the side's set as the pause before its marks. The line is
// only measured here, not played. For talkid the player is index 1, whereas peopleid has the
// player at 0. A missing or empty set gives 1 s.
float UiLive::PauseSeconds(bool player) const {
    const int set = pkData->talkid[player ? 1 : 0];
    const MoveAnimeExcelItem* row = GlobalExcelData::moveAnimeExcelData.GetMoveAnimeExcelItem(set);
    const auto lines = row ? StringUtility::StringToStringArray(row->ChatID, '_') : std::nullopt;
    if (!lines || lines->empty()) {
        eng::Log::Error("MoveAnime " + std::to_string(set) + ": no line set; a 1 s pause");
        return 1;
    }
    const std::string& line = (*lines)[eng::Random::Range(0, static_cast<int>(lines->size()))];
    SoundHelper* sound = SoundHelper::Ins();
    return sound ? sound->GetSoundTime(line, 0) : 1.0f;
}

// Presents one side's marks. A full presentation first greys the other side and brings this one to
// the front and centre; otherwise the caller has already placed it, and `arrival` is not used.
// With three badges the marks take 1.5 s to appear, stay for 1 s and take 1.5 s to leave.
// shownMarks must be filled in beforehand.
eng::Routine UiLive::Presentation(bool player, int arrival, bool full) {
    LiveStreamer* s = Side(player);
    LiveStreamer* o = Side(!player);
    eng::Node* self = GetNode();
    if (full && s && o && s->node()) {
        o->SetColor(kGrey, true);
        eng::Node& node = *s->node();
        node.SetAsLastSibling();
        eng::KillTweensOf(node);
        eng::DOScale(node, 0.65f, 0.5f).SetLink(*self);
        eng::DOLocalMove(node, {0, -460, 0}, 1).SetLink(*self);
        co_await eng::Wait(1);
        if (arrival) s->SetAnimation(arrival, false);
    }
    const std::array<int, 3>& marks = shownMarks[player ? 0 : 1];
    co_await eng::Wait(PauseSeconds(player));
    for (std::size_t j = 0; j < sorceItems.size(); ++j) {
        Sound("paizi");
        sorceItems[j]->SetSource(marks[j]);
        sorceItems[j]->PlayAni(true);
        co_await eng::Wait(0.5f);
    }
    co_await eng::Wait(1);
    for (auto& badge : sorceItems) {
        badge->PlayAni(false);
        co_await eng::Wait(0.5f);
    }
}

// Decides the winner and stages the verdict. iswinner is set before any presentation, because the
// marks, the order of the sides, KickRoutine and Closing all depend on it. The winning player is
// presented first, while a losing player comes second, after the opponent.
eng::Routine UiLive::Judging() {
    if (UiSpeakToast* feed = UiSpeakToast::_ins.get()) feed->Hide();
    eng::Node* self = GetNode();
    if (eng::Node* desk = judgedesk.get()) {
        desk->SetActive(true);
        desk->rect().anchoredPosition.y = deskY_ - kDeskRise;
        eng::DOAnchorPosY(*desk, deskY_, 0.5f).SetEase(eng::Ease::OutBack).SetLink(*self);
    }
    iswinner = PlayerWins();
    // Integer division drops the last digit, so a score of 87 enters the marks as 8. The winner
    // was decided above from PlayerWins and is passed in separately, so this rounding cannot
    // change it.
    const int own10 = OwnSource / 10;
    const int ai10 = AiSource / 10;
    // Recolours and moves one side without waiting. Running tweens are killed first, since the
    // move from the last presentation works on the same node. Callers wait 1 s where they need the
    // side to have arrived.
    auto place = [&](bool player, eng::Color color, float scale, eng::Vec3 at) {
        LiveStreamer* s = Side(player);
        if (!s || !s->node()) return;
        s->SetColor(color, true);
        eng::KillTweensOf(*s->node());
        eng::DOScale(*s->node(), scale, 0.5f).SetLink(*self);
        eng::DOLocalMove(*s->node(), at, 1).SetLink(*self);
    };
    if (iswinner) {
        shownMarks[0] = LiveRules::Marks(true, true, own10, ai10);
        shownMarks[1] = LiveRules::Marks(true, false, own10, ai10);
        co_await Presentation(true, 106, true);
        place(true, kGrey, 0.55f, {-230, -380, 0});
        // The full presentation of the player greyed the opponent, so the colour is restored
        // before the opponent's own turn.
        if (PeopleOhter) PeopleOhter->SetColor(eng::Color::White(), true);
        co_await Presentation(false, 102, true);
    } else {
        shownMarks[1] = LiveRules::Marks(false, false, own10, ai10);
        shownMarks[0] = LiveRules::Marks(false, true, own10, ai10);
        co_await Presentation(false, 0, true);
        place(false, kGrey, 0.55f, {230, -380, 0});
        if (PeopleOwn && PeopleOwn->node()) PeopleOwn->node()->SetAsLastSibling();
        place(true, eng::Color::White(), 0.65f, {0, -460, 0});
        // The player arrives before the pause, as in a full presentation.
        co_await eng::Wait(1);
        co_await Presentation(true, 0, false);
    }
    co_await eng::Wait(1);
    place(false, eng::Color::White(), 0.55f, {230, -380, 0});
    place(true, eng::Color::White(), 0.55f, {-230, -380, 0});
    co_await eng::Wait(1);
    if (iswinner) {
        if (PeopleOwn && PeopleOwn->node()) PeopleOwn->node()->SetAsLastSibling();
        LiveWidgets::SetActive(fightroot.get(), false);
        co_await Closing();
    } else {
        if (PeopleOhter && PeopleOhter->node()) PeopleOhter->node()->SetAsLastSibling();
        // Started and not awaited: the kick's own waits add up to about 2.17 s, so Closing begins
        // 1 s in, while the kick is still finishing.
        StartRoutine(KickRoutine());
        co_await eng::Wait(1);
        co_await Closing();
    }
}

// Plays the kick, with the sides taken from iswinner, so Judging must have set it. Both figures
// turn by 180 degrees when the opponent wins, and the hit effect goes to the loser's side: x = 200
// if the player won, -200 if not.
eng::Routine UiLive::KickRoutine() {
    LiveStreamer* winner = Side(iswinner);
    LiveStreamer* loser = Side(!iswinner);
    const float turn = iswinner ? 0 : 180;
    for (LiveStreamer* s : {winner, loser})
        if (s) s->SetRotate(0, turn, 0);
    Sound("kick");
    if (winner) winner->SetAnimation(1003, false);
    co_await eng::Wait(0.5f);
    if (eng::Node* hit = fightpar.get()) {
        eng::SetLocalPosition(*hit, {iswinner ? 200.0f : -200.0f, -100, 0});
        hit->SetActive(true);
    }
    // Slow motion covers the moment of the hit and is lifted after the next wait. Stopping the
    // routine in between would leave the slow rate in force until something else resets it.
    eng::Time::SetTimeScale(0.3f);
    if (loser) loser->SetAnimation(1004, false);
    Sound("hurt");
    co_await eng::Wait(0.2f);
    eng::Time::SetTimeScale(1);
    co_await eng::Wait(1.4667f);
    if (!iswinner) LiveWidgets::SetActive(fightpar.get(), false);
    if (loser) LiveWidgets::SetActive(loser->node(), false);
}

// Centres the winner, plays the photo pose, clears the header and music, and hands the result, the
// player's fans and the case's unlock item to the result panel.
eng::Routine UiLive::Closing() {
    LiveStreamer* winner = Side(iswinner);
    if (winner && winner->node()) eng::DOLocalMoveX(*winner->node(), 0, 0.5f).SetLink(*GetNode());
    co_await eng::Wait(0.5f);
    Sound("photo");
    if (winner) winner->SetAnimation(1005, true);
    LiveWidgets::SetActive(fightroot.get(), false);
    LiveWidgets::SetActive(HeadRoot.get(), false);
    if (SoundHelper* sound = SoundHelper::Ins()) sound->StopBackSound();
    if (UiLiveEnd* end = UiLiveEnd::Ins())
        end->SetShow(iswinner, OwnFans, LiveCase, row_->UnlockItem);
}

void UiLive::ClickFight() {
    AdsController::PlayRewardAd(eng::Delegate<void()>::Bind(this,
                                                            [this] {
                                                                LiveWidgets::SetActive(
                                                                    fightroot.get(), false);
                                                                StartRoutine(KickRoutine());
                                                            }),
                                kFightLabel);
}

void UiLive::ClickFightSkip() {
    LiveWidgets::SetActive(fightroot.get(), false);
    // Stops the running routines first, so none of them can go on to a Closing of its own. In the
    // opposite order this call would stop the Closing started below.
    StopAllRoutines();
    StartRoutine(Closing());
}

// Gives the position of the second entry, which is the middle one of three, or a default vector
// when the row has fewer than two.
eng::Vec3 UiLive::GuideEntryWorldPos() const {
    if (ChooseDress.size() < 2) return {};
    return ChooseDress[1]->GetWorldPos();
}

void UiLive::Hide() {
    // Judging hides the comment feed once the turns are over; leaving earlier would keep it on
    // screen without this.
    if (UiSpeakToast* feed = UiSpeakToast::_ins.get()) feed->Hide();
    if (eng::Time::timeScale() != 1) eng::Time::SetTimeScale(1);
    // The result panel's exits open the board or the case chooser in this frame: the show's
    // pictures (the largest set of any panel) go before those decode theirs.
    if (UiManager* manager = UiManager::_instance.get()) manager->ReleasePictures(LoadPath);
    HideAndUnload();
}

void UiLive::OnDestroy() {
    // Covers a teardown that does not pass through Hide: the time scale is global and would
    // otherwise keep the whole game slowed.
    if (eng::Time::timeScale() != 1) eng::Time::SetTimeScale(1);
}
