/*
 * Runs the screen that pairs the player with a random opponent and then spins a row of case cards
 * to a stop. SetShow fills both sides and the cards, then Reveal plays the entrance and hands over
 * to Spin, which ends on the requested case and offers the Play button. ClickPlay, pressed or
 * reached by time-out, passes the case and the opponent to UiLiveBgin, whose callback opens
 * UiLive. Clicks are blocked from SetShow until the spin stops, and played_ lets only one start
 * through per showing. CurUseCase, CurAniIndex and outindex carry the card state from SetCase into
 * Spin.
 */
#include "game/live/UiChooseCase.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/tween/Ease.h"
#include "engine/tween/MemberTweens.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "game/config/GlobalExcelData.h"
#include "game/core/GameOnlyTime.h"
#include "game/core/PlayerData.h"
#include "game/live/LiveRules.h"
#include "game/live/LiveSeams.h"
#include "game/live/LiveWidgets.h"
#include "game/live/UiLive.h"
#include "game/live/UiLiveBgin.h"
#include "game/platform/AnalyticsControllerClient.h"
#include "game/ui/SoundHelper.h"
#include "game/ui/UiManager.h"

namespace {

constexpr const char* kPanel = "UiChooseCase";

void Sound(const char* name) {
    LiveWidgets::PlaySound(name, 2, 1);
}

void Block(bool on) {
    if (UiManager* manager = UiManager::_instance.get()) manager->ShowNotClick(on);
}

}  // namespace

UiChooseCase::MapItem::MapItem(eng::Node& node) {
    Init(node);
    icon = node.GetComponent<eng::Image>();
    border = LiveWidgets::Get<eng::Image>(node, "Border", kPanel);
}

void UiChooseCase::MapItem::SetCase(int liveCase) {
    const PKLevelExcelItem* row = GlobalExcelData::pKLevelExcelData.GetPKLevelExcelItem(liveCase);
    // The neighbours of the chosen case may have no row; such a card gets a random picture
    // instead, numbered 1 to 8, as the upper bound is excluded.
    const int picture = row ? row->Img : eng::Random::Range(1, 9);
    LiveWidgets::SetPicture(icon.get(), "choosecase", std::to_string(picture));
    if (eng::Image* frame = border.get()) frame->node().SetActive(false);
}

void UiChooseCase::MapItem::SetScale(float s) {
    LiveWidgets::SetScale(GetNode(), s);
}

void UiChooseCase::MapItem::ScaleAni(eng::Node& link) {
    eng::Node* card = GetNode();
    eng::Image* frame = border.get();
    if (!card || !frame) return;
    // Moved to the end of its siblings so that the enlarged card is drawn over its neighbours.
    card->SetAsLastSibling();
    frame->node().SetActive(true);
    frame->color = eng::Color::White();
    // Four yoyo loops of 0.2 s last 0.8 s, and an even count ends where it began: the border is
    // visible again and the card is back at its starting scale.
    eng::DOFade(*frame, 0, 0.2f).SetLoops(4, eng::LoopType::Yoyo).SetLink(link);
    eng::DOScale(*card, 1.1f, 0.2f).SetLoops(4, eng::LoopType::Yoyo).SetLink(link);
}

UiChooseCase::ChooseItem::ChooseItem(eng::Node& node) {
    Init(node);
    head = LiveWidgets::Get<eng::Image>(node, "head", kPanel);
    headbg = LiveWidgets::Child(node, "headbg", kPanel);
    txt_name = LiveWidgets::Get<eng::Text>(node, "textname", kPanel);
    fanitem = LiveWidgets::Child(node, "CoinItem", kPanel);
    aniroot = LiveWidgets::Child(node, "AniRoot", kPanel);
    for (int i = 0; i < 7; ++i)
        headani[i] = LiveWidgets::Get<eng::Image>(node, "AniRoot/head" + std::to_string(i), kPanel);
}

void UiChooseCase::ChooseItem::SetItem(const std::string& who, int count, int iconid) {
    name = who;
    fans = count;
    iconindex = iconid;
    if (eng::Text* t = txt_name.get()) t->text = who;
    if (eng::Node* counter = fanitem.get())
        LiveWidgets::SetText(*counter, "value", std::to_string(count));
    LiveWidgets::SetPicture(head.get(), "headicon", "head" + std::to_string(iconid));
}

// Makes up the opponent: a random name, or an empty one if the table has no rows, with fans and
// icon derived by LiveRules from the player's own. The result is stored in the fields, which
// ClickPlay reads later.
void UiChooseCase::ChooseItem::SetItem() {
    const auto& names = GlobalExcelData::randomNameExcelData.items;
    std::string who;
    if (names.empty())
        eng::Log::Error("RandomName: no rows for the opponent's name");
    else
        who = names[eng::Random::Range(0, static_cast<int>(names.size()))].Name;
    const int count = LiveRules::OpponentFans(PlayerData::Fans);
    const int icon = LiveRules::OpponentIcon(eng::Random::Range(1, 16), PlayerData::iconindex);
    SetItem(who, count, icon);
}

// Puts one side into its state before the reveal: large head, with name, fan counter and backing
// scaled to 0. For the opponent it also sets up the head reel, so SetItem must have run first to
// give iconindex.
void UiChooseCase::ChooseItem::SetDefault(bool isai) {
    // The head and the reel get the same place and scale, so that swapping one for the other at
    // the end of the reel does not jump.
    for (eng::Node* n : {head ? &head->node() : nullptr, aniroot.get()}) {
        if (!n) continue;
        n->rect().localScale = {1.5f, 1.5f, 1.5f};
        eng::SetLocalPosition(*n, {-293, 714, 0});
    }
    LiveWidgets::SetScale(txt_name ? &txt_name->node() : nullptr, 0);
    LiveWidgets::SetScale(fanitem.get(), 0);
    LiveWidgets::SetScale(headbg.get(), 0);
    if (!isai) {
        LiveWidgets::SetActive(aniroot.get(), false);
        return;
    }
    LiveWidgets::SetActive(aniroot.get(), true);
    // The reel starts on "head999" and ends on the opponent's real icon in frame 6; the frames
    // between keep the pictures they already have.
    LiveWidgets::SetPicture(headani[0].get(), "headicon", "head999");
    LiveWidgets::SetPicture(headani[6].get(), "headicon", "head" + std::to_string(iconindex));
    if (head) head->node().SetActive(false);
    for (int i = 0; i < 7; ++i) {
        if (eng::Image* frame = headani[i].get()) {
            // Only frame 0 starts visible, at y 0. The others wait transparent at y 186 for their
            // turn to slide down.
            frame->color.a = i == 0 ? 1.0f : 0.0f;
            eng::SetLocalPosition(frame->node(), {0, i == 0 ? 0.0f : 186.0f, 0});
        }
    }
}

// Rolls the reel through its seven frames, then swaps in the real head and pulses it twice. The
// returned length lets a routine wait without using the callback.
float UiChooseCase::ChooseItem::PlayHeadAni(eng::Node& link, std::function<void()> callback) {
    eng::Sequence seq = eng::NewSequence().SetLink(link);
    for (int i = 0; i < 6; ++i) {
        eng::Image* out = headani[i].get();
        eng::Image* in = headani[i + 1].get();
        if (!out || !in) continue;
        // Swap i starts at 0.2 * i seconds: frame i fades out down to y -186 while frame i + 1
        // fades in down to y 0. The sixth swap starts at 1.0 and ends at 1.2, when the real head
        // takes over. A missing frame skips its swaps but keeps the timing of the rest.
        const float at = 0.2f * static_cast<float>(i);
        seq.Insert(at, eng::DOFade(*out, 0, 0.2f));
        seq.Insert(at, eng::DOLocalMoveY(out->node(), -186, 0.2f));
        seq.Insert(at, eng::DOFade(*in, 1, 0.2f));
        seq.Insert(at,
                   eng::DOLocalMoveY(in->node(), 0, 0.2f).OnComplete([] { Sound("choose_bg"); }));
    }
    seq.InsertCallback(1.2f, [this] {
        Sound("star");
        LiveWidgets::SetActive(aniroot.get(), false);
        if (head) head->node().SetActive(true);
    });
    if (eng::Image* real = head.get()) {
        seq.Insert(1.2f, eng::DOScale(real->node(), 1.6f, 0.2f));
        seq.Insert(1.4f, eng::DOScale(real->node(), 1.5f, 0.1f));
        seq.Insert(1.5f, eng::DOScale(real->node(), 1.6f, 0.2f));
        seq.Insert(1.7f, eng::DOScale(real->node(), 1.5f, 0.1f));
    }
    seq.OnComplete([callback = std::move(callback)] {
        if (callback) callback();
    });
    // The last pulse starts at 1.7 and takes 0.1 s. Keep this in step with the times above, since
    // Reveal waits by it.
    return 1.8f;
}

void UiChooseCase::Init(eng::Node& obj) {
    UiBase::Init(obj);
    OtherRoot = LiveWidgets::Child(obj, "OtherRoot", kPanel);
    for (int i = 0; i < 4; ++i) {
        if (eng::Node* n =
                LiveWidgets::Child(obj, "OtherRoot/CaseItem" + std::to_string(i), kPanel))
            MapList[i] = std::make_unique<MapItem>(*n);
    }
    Text_Head = LiveWidgets::Get<eng::Text>(obj, "OtherRoot/HeadRoot/value", kPanel);
    Bt_Play = LiveWidgets::Child(obj, "OtherRoot/Bt_Play", kPanel);
    vsicon = LiveWidgets::Child(obj, "Icon_vs", kPanel);
    if (eng::Node* n = LiveWidgets::Child(obj, "Role0", kPanel))
        roleown = std::make_unique<ChooseItem>(*n);
    if (eng::Node* n = LiveWidgets::Child(obj, "Role1", kPanel))
        roleai = std::make_unique<ChooseItem>(*n);
    LiveWidgets::BindButton(obj, "OtherRoot/Bt_Play", kPanel, this, [this] { ClickPlay(); });
    // The Play button pulses without end, so the tween is linked to the panel's node rather than
    // left to run on its own.
    if (eng::Node* play = Bt_Play.get())
        eng::DOScale(*play, 1.1f, 1).SetLoops(-1, eng::LoopType::Yoyo).SetLink(obj);
}

void UiChooseCase::UpdateText() {
    if (eng::Node* n = GetNode())
        LiveWidgets::SetText(*n, "OtherRoot/Bt_Play/value", LiveWidgets::Term("1501"));
}

void UiChooseCase::SetShow(int CurCase) {
    const PKLevelExcelItem* row = GlobalExcelData::pKLevelExcelData.GetPKLevelExcelItem(CurCase);
    if (!row) {
        eng::Log::Error("PKLevel " + std::to_string(CurCase) + ": no row; back to the city map");
        // Leaves before clicks are blocked or any show state is set, so there is nothing to undo
        // on this path.
        HideAndUnload();
        LiveSeams::CallShowSmallMap(false);
        return;
    }
    Show();
    // Re-arms ClickPlay for this showing.
    played_ = false;
    spinSteps = 0;
    PlayerData::CurPlayCase = CurCase;
    UpdateText();
    Block(true);
    if (SoundHelper* sound = SoundHelper::Ins()) sound->PlayBackSound();
    if (GameOnlyTime* clock = GameOnlyTime::_instance.get()) clock->ChangeGameTypeId(1);
    LiveWidgets::PlaySound(row->BGM, 1, 1);
    // Must be set before SetCase, which reads it to choose the cards' cases.
    CurUseCase = CurCase;
    if (roleown) roleown->SetItem(PlayerData::name, PlayerData::Fans, PlayerData::iconindex);
    if (roleai) roleai->SetItem();
    LiveWidgets::SetActive(vsicon.get(), false);
    LiveWidgets::SetActive(OtherRoot.get(), false);
    SetCase();
    ShowRandomTitle();
    // Has to come after SetCase, which stops all routines and would end the reveal as well. The
    // spin starts only when the reveal calls back.
    UiShowAni(true, [this] { StartRoutine(Spin()); });
}

// A missing row or text widget leaves the title as it was.
void UiChooseCase::ShowTitle(int liveCase) {
    const PKLevelExcelItem* row = GlobalExcelData::pKLevelExcelData.GetPKLevelExcelItem(liveCase);
    if (eng::Text* t = Text_Head.get(); t && row)
        t->text = LiveWidgets::Term(std::to_string(row->TitleID));
}

void UiChooseCase::ShowRandomTitle() {
    const auto& rows = GlobalExcelData::pKLevelExcelData.items;
    if (rows.empty()) return;
    ShowTitle(rows[eng::Random::Range(0, static_cast<int>(rows.size()))].id);
}

void UiChooseCase::SetCase() {
    // Ends any reveal or spin still running before the cards and indices it works on are reset.
    StopAllRoutines();
    LiveWidgets::SetActive(Bt_Play.get(), false);
    for (auto& card : MapList)
        if (card) card->SetScale(0.8f);
    CurAniIndex = 0;
    // Card 0 holds the chosen case in the centre, card 1 the next case on the right and card 3 the
    // previous one on the left. Card 2 waits farther out at 1200 with case 0, and outindex names
    // it as the next to enter.
    const std::array<float, 4> xs{0, 600, 1200, -600};
    const std::array<int, 4> cases{CurUseCase, CurUseCase + 1, 0, CurUseCase - 1};
    for (int i = 0; i < 4; ++i) {
        if (!MapList[i]) continue;
        if (eng::Node* n = MapList[i]->GetNode()) n->rect().anchoredPosition = {xs[i], offsety};
        MapList[i]->SetCase(cases[i]);
    }
    outindex = 2;
}

void UiChooseCase::UiShowAni(bool isshow, std::function<void()> callback) {
    if (isshow) StartRoutine(Reveal(std::move(callback)));
}

// Plays the entrance as timed steps: tweens are started, then a wait lets them finish. With
// everything present the waits add up to about 4 s, 2 s of which belong to the opponent's head
// reel.
eng::Routine UiChooseCase::Reveal(std::function<void()> callback) {
    eng::Node* self = GetNode();
    eng::Node* own = roleown ? roleown->GetNode() : nullptr;
    eng::Node* ai = roleai ? roleai->GetNode() : nullptr;
    eng::Node* badge = vsicon.get();
    eng::Node* group = OtherRoot.get();
    // If a needed part is absent the animation is skipped, but the card group is shown and the
    // callback still runs, so the spin and the Play button follow.
    if (!self || !own || !ai || !badge || !group) {
        eng::Log::Error("UiChooseCase: the template lacks a part of the reveal");
        if (group) group->SetActive(true);
        if (callback) callback();
        co_return;
    }
    // Ties each tween to the panel's node, so that none is left independent of the panel it
    // animates.
    auto link = [self](eng::Tween t) { t.SetLink(*self); };
    // The card group is flattened to zero height and hidden now; the last step activates it and
    // opens it to full height.
    group->rect().localScale = {1, 0, 1};
    group->SetActive(false);
    roleai->SetDefault(true);
    roleown->SetDefault(false);
    ai->rect().anchoredPosition = {891, -1650};
    own->rect().anchoredPosition = {-107, -1650};
    badge->rect().anchoredPosition = {0, -946};
    badge->rect().localScale = {0, 0, 0};
    // Both sides run past their resting places, to 782 and -127, and settle back to 542 and 110
    // two steps later.
    link(eng::DOAnchorPosX(*own, 782, 0.25f));
    link(eng::DOAnchorPosX(*ai, -127, 0.25f));
    co_await eng::Wait(0.3f);

    eng::Node* ownHead = roleown->head ? &roleown->head->node() : nullptr;
    eng::Node* aiFrame = roleai->headani[0] ? &roleai->headani[0]->node() : nullptr;
    for (eng::Node* n : {ownHead, aiFrame})
        if (n) link(eng::DOScaleY(*n, 0.9f, 0.1f));
    co_await eng::Wait(0.1f);

    for (eng::Node* n : {ownHead, aiFrame})
        if (n) link(eng::DOScaleY(*n, 1.5f, 0.1f));
    link(eng::DOAnchorPosX(*own, 542, 0.25f));
    link(eng::DOAnchorPosX(*ai, 110, 0.25f));
    badge->SetActive(true);
    link(eng::DOScale(*badge, 1.1f, 0.2f));
    co_await eng::Wait(0.2f);

    link(eng::DOScale(*badge, 0.7f, 0.1f));
    co_await eng::Wait(0.1f);

    // Waits out the reel's 1.8 s plus a 0.2 s pause, so the real head is in place before it is
    // moved and shrunk below.
    co_await eng::Wait(roleai->PlayHeadAni(*self) + 0.2f);

    // The heads shrink from 1.5 to 1 and move aside, while the names and backings grow from the 0
    // that SetDefault gave them.
    for (ChooseItem* card : {roleown.get(), roleai.get()}) {
        if (eng::Image* h = card->head.get()) {
            link(eng::DOAnchorPosX(h->node(), -446, 0.25f));
            link(eng::DOScale(h->node(), 1, 0.25f));
        }
        if (eng::Text* t = card->txt_name.get()) link(eng::DOScale(t->node(), 1, 0.25f));
        if (eng::Node* bgNode = card->headbg.get()) link(eng::DOScale(*bgNode, 1, 0.25f));
    }
    link(eng::DOScale(*badge, 0.6f, 0.1f));
    co_await eng::Wait(0.25f);

    LiveWidgets::SetScale(roleown->fanitem.get(), 1);
    LiveWidgets::SetScale(roleai->fanitem.get(), 1);
    co_await eng::Wait(0.5f);

    link(eng::DOAnchorPosY(*own, -1072, 0.25f));
    link(eng::DOAnchorPosY(*ai, -1072, 0.25f));
    link(eng::DOAnchorPosY(*badge, -362, 0.25f));
    co_await eng::Wait(0.25f);

    group->SetActive(true);
    link(eng::DOScaleY(*group, 1, 0.25f));
    co_await eng::Wait(0.3f);
    if (callback) callback();
}

// Slides the row of four cards leftwards one place per step, reusing the card that leaves on the
// left as the next to enter on the right. It finishes with the chosen case in the centre and
// starts the show by itself if Play is not pressed.
eng::Routine UiChooseCase::Spin() {
    eng::Node* self = GetNode();
    for (int k = 0; k < 4; ++k)
        if (MapList[k]) MapList[k]->SetScale(k == CurAniIndex ? 0.9f : 0.7f);
    float step = 0.1f;
    // Places for the centre card and the three after it in the ring. The third goes to -1200, not
    // 1200, because it is the one sliding out on the left.
    const std::array<float, 4> xs{0, 600, -1200, -600};
    // The step count must stay a multiple of 4: the index starts at 0 and 16 steps bring it back
    // to card 0, which holds CurUseCase. With 17 the spin would stop on card 1, the next case.
    for (int i = 0; i < 16; ++i) {
        CurAniIndex = (CurAniIndex + 1) % 4;
        // The card that left on the left jumps to the right edge before the slide, ready to enter.
        // In the first step this is card 2, which moves from 1200 to 600 while card 1 takes the
        // centre.
        if (MapList[outindex])
            if (eng::Node* n = MapList[outindex]->GetNode())
                n->rect().anchoredPosition = {1200, offsety};
        for (int k = 0; k < 4; ++k) {
            MapItem* card = MapList[(CurAniIndex + k) % 4].get();
            eng::Node* n = card ? card->GetNode() : nullptr;
            if (!n) continue;
            eng::DOAnchorPos(*n, {xs[k], offsety}, step).SetEase(eng::Ease::Linear).SetLink(*self);
            eng::DOScale(*n, k == 0 ? 0.9f : 0.7f, step).SetEase(eng::Ease::Linear).SetLink(*self);
        }
        Sound("choose_bg");
        // Random titles flicker by until the last step, which sets the chosen case's own title.
        if (i == 15)
            ShowTitle(CurUseCase);
        else
            ShowRandomTitle();
        ++spinSteps;
        co_await eng::Wait(step);
        outindex = (CurAniIndex + 2) % 4;
        // The change applies from the following step, so the spin slows down: seven steps of 0.1
        // s, six of 0.15 s and three of 0.2 s, about 2.2 s in all.
        if (i == 6) step = 0.15f;
        if (i == 12) step = 0.2f;
    }
    if (MapList[CurAniIndex]) MapList[CurAniIndex]->ScaleAni(*self);
    LiveWidgets::SetActive(Bt_Play.get(), true);
    Block(false);
    co_await eng::Wait(0.5f);
    Sound("star");
    co_await eng::Wait(0.5f);
    // With the two half seconds above, the player has 5 s to press Play before the show starts by
    // itself.
    co_await eng::Wait(4);
    ClickPlay();
}

void UiChooseCase::ClickPlay() {
    // The button and the time-out both lead here; the flag makes the second arrival do nothing
    // until SetShow clears it.
    if (played_) return;
    played_ = true;
    AnalyticsControllerClient::AnalyticsDoubleChooseCase(PlayerData::GetCurSmallCase());
    AnalyticsControllerClient::AnalyticsUiOpen("PK【start】");
    const int liveCase = CurUseCase;
    // The opponent's data is copied out while the panel is still up, and the callback captures the
    // case by value, so neither depends on this panel after Hide unloads it.
    const std::string name = roleai ? roleai->name : std::string();
    const int icon = roleai ? roleai->iconindex : 1;
    const int fans = roleai ? roleai->fans : 0;
    if (UiLiveBgin* card = UiLiveBgin::Ins()) {
        card->SetShow(
            [liveCase] {
                if (UiLive* live = UiLive::Ins()) live->SetShow(liveCase);
            },
            name, icon, fans);
    }
    Hide();
}

void UiChooseCase::Hide() {
    // Lifts the click block even if the panel is closed in mid-reveal or mid-spin, before Spin
    // could lift it; otherwise the input would stay blocked on the next screen.
    Block(false);
    HideAndUnload();
}
