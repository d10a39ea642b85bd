/*
 * Shows the result of a duel and pays it out. SetShow stores the case and prize and picks a page.
 * The won page sweeps a multiplier until ClickAd or ClickNext pays through ToNext, and AfterCoins
 * then leads to the prize reveal, or back to the map for cases above 500. The lost page offers a
 * retry, the way home or a skip, and a skip calls SetShow again as a win and goes straight to the
 * reveal. The flags rewardTaken_ and skipTaken_ keep a second press or a late callback from acting
 * twice, while isplay keeps the sweep running.
 */
#include "game/live/UiLiveEnd.h"

#include <cmath>

#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/MemberTweens.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "game/config/GlobalExcelData.h"
#include "game/config/StringUtility.h"
#include "game/core/PlayerData.h"
#include "game/foundation/EventCenter.h"
#include "game/foundation/EventNames.h"
#include "game/foundation/Tools.h"
#include "game/live/LiveProgress.h"
#include "game/live/LiveSeams.h"
#include "game/live/LiveWidgets.h"
#include "game/live/UiChooseCase.h"
#include "game/live/UiGetCoin.h"
#include "game/live/UiLive.h"
#include "game/platform/AnalyticsControllerClient.h"
#include "game/store/AdsController.h"
#include "game/ui/ClickPar.h"
#include "game/ui/SoundHelper.h"

namespace {

constexpr const char* kPanel = "UiLiveEnd";

// Scales from whatever size the node has now, so callers that want it to grow from nothing set
// scale 0 first. A null node is skipped, which costs a template without that part just this one
// animation.
void Pop(eng::Node* node, float to, float seconds, eng::Node& link) {
    if (node) eng::DOScale(*node, to, seconds).SetLink(link);
}

// Closes the duel stage behind this panel, if there is one. UiLive::Hide also ends its routines
// and restores the time scale.
void HideShow() {
    if (UiLive* live = UiLive::_ins.get()) live->Hide();
}

}  // namespace

void UiLiveEnd::Init(eng::Node& obj) {
    UiBase::Init(obj);
    using LiveWidgets::Child;
    using LiveWidgets::Get;
    winnerroot = Child(obj, "winnerroot", kPanel);
    winnerheadroot = Child(obj, "winnerroot/HeadRoot", kPanel);
    DownRoot = Child(obj, "winnerroot/DownRoot", kPanel);
    addfans = Get<eng::Text>(obj, "winnerroot/DownRoot/AddItem0/txt0", kPanel);
    adddim = Get<eng::Text>(obj, "winnerroot/DownRoot/AddItem1/txt0", kPanel);
    aniborder = Child(obj, "winnerroot/DownRoot/AniBorder", kPanel);
    // Border i belongs to multiplier addparms[i]; the sweep uses one index for both.
    for (int i = 0; i < 5; ++i)
        addborder[i] = Child(obj, "winnerroot/DownRoot/Border/txt" + std::to_string(i), kPanel);
    bt_ad = Child(obj, "winnerroot/DownRoot/Bt_Ad", kPanel);
    adnub = Get<eng::Text>(obj, "winnerroot/DownRoot/Bt_Ad/txt_nub", kPanel);
    bt_next = Child(obj, "winnerroot/DownRoot/Bt_No", kPanel);
    loseroot = Child(obj, "loseroot", kPanel);
    LoseHeadRoot = Child(obj, "loseroot/HeadRoot", kPanel);
    Bt_Again = Child(obj, "loseroot/Bt_Again", kPanel);
    Bt_Home = Child(obj, "loseroot/Bt_Home", kPanel);
    Bt_AdSkip = Child(obj, "loseroot/Bt_AdSkip", kPanel);
    Bt_DiSkip = Child(obj, "loseroot/Bt_DiSkip", kPanel);
    GetRoot = Child(obj, "GetRoot", kPanel);
    gettitle = Child(obj, "GetRoot/gettitle", kPanel);
    DressIcon = Get<eng::Image>(obj, "GetRoot/DressIcon", kPanel);
    DrssIconBlack = Get<eng::Image>(obj, "GetRoot/DressIcon/DressIconBalck", kPanel);
    DressIconPart = Get<eng::Text>(obj, "GetRoot/BodyTimeText", kPanel);
    bt_Get = Child(obj, "GetRoot/Bt_Get", kPanel);
    Get0 = Child(obj, "GetRoot/GetPar/0", kPanel);
    Get1 = Child(obj, "GetRoot/GetPar/1", kPanel);
    Get2 = Child(obj, "GetRoot/GetPar/2", kPanel);
    Getrotguang = Child(obj, "GetRoot/GetPar/rotguang", kPanel);

    LiveWidgets::BindButton(obj, "winnerroot/DownRoot/Bt_Ad", kPanel, this, [this] { ClickAd(); });
    LiveWidgets::BindButton(obj, "winnerroot/DownRoot/Bt_No", kPanel, this,
                            [this] { ClickNext(); });
    LiveWidgets::BindButton(obj, "loseroot/Bt_Again", kPanel, this, [this] { ClickAgain(); });
    LiveWidgets::BindButton(obj, "loseroot/Bt_Home", kPanel, this, [this] { ClickHome(); });
    LiveWidgets::BindButton(obj, "loseroot/Bt_AdSkip", kPanel, this, [this] { ClickAdSkip(); });
    LiveWidgets::BindButton(obj, "loseroot/Bt_DiSkip", kPanel, this, [this] { ClickDiSkip(); });
    LiveWidgets::BindButton(obj, "GetRoot/Bt_Get", kPanel, this, [this] { ClickGet(); });
    // Paired with the removals in Hide and OnDestroy; a new way of closing the panel has to keep
    // that pairing.
    EventCenter::AddListener(CommonEventName::UpdateDiamond, this, &UiLiveEnd::RefreshDiamonds);
    for (const char* path : {"winnerroot/CoinItem", "winnerroot/HeadRoot"})
        if (eng::Node* n = obj.Find(path)) QX::Tools::BannerAdaptation(*n, 120);
}

// Both pages carry their own balance, and both are written whichever one is showing, so switching
// pages needs no extra refresh.
void UiLiveEnd::RefreshDiamonds() {
    if (eng::Node* n = GetNode()) {
        for (const char* path : {"winnerroot/CoinItem/value", "loseroot/CoinItem/value"})
            LiveWidgets::SetText(*n, path, std::to_string(PlayerData::Diamond));
    }
}

void UiLiveEnd::UpdateText() {
    eng::Node* n = GetNode();
    if (!n) return;
    LiveWidgets::SetText(*n, "winnerroot/DownRoot/Bt_No/value", LiveWidgets::Term("1510"));
    LiveWidgets::SetText(*n, "loseroot/Bt_Again/txt_nub", LiveWidgets::Term("1509"));
    LiveWidgets::SetText(*n, "loseroot/Bt_AdSkip/txt_nub", LiveWidgets::Term("1508"));
    LiveWidgets::SetText(*n, "loseroot/Bt_DiSkip/txt_nub", LiveWidgets::Term("1508"));
    // Provisional caption: Reveal sets it again according to whether the piece is complete.
    LiveWidgets::SetText(*n, "GetRoot/Bt_Get/txt_nub", LiveWidgets::Term("1507"));
    LiveWidgets::SetText(*n, "GetRoot/gettitle/GetHeadText", LiveWidgets::Term("1506"));
    LiveWidgets::SetText(*n, "winnerroot/HeadRoot/value", LiveWidgets::Term("9500"));
    LiveWidgets::SetText(*n, "loseroot/HeadRoot/value", LiveWidgets::Term("9501"));
    LiveWidgets::SetText(*n, "loseroot/Bt_Home/txt_nub", LiveWidgets::Term("9502"));
    LiveWidgets::SetText(*n, "winnerroot/DownRoot/Bt_Ad/value", LiveWidgets::Term("9503"));
    LiveWidgets::SetText(*n, "loseroot/Bt_DiSkip/price", std::to_string(kSkipPrice));
    // The labels come from the same table that the payout multiplies by, so what a slot says and
    // what it pays agree. An entry of 3 reads ×3.
    for (int i = 0; i < 5; ++i)
        LiveWidgets::SetText(*n, "winnerroot/DownRoot/Border/txt" + std::to_string(i),
                             "×" + std::to_string(addparms[i]));
}

void UiLiveEnd::SetShow(bool iswinner, int fans, int CurCase, const std::string& prizeparms) {
    // SkipAfterPayment calls this on a panel already showing a loss, so routines of the earlier
    // page must end before the new one starts its own.
    StopAllRoutines();
    Show();
    SetPanelFirst();
    UpdateText();
    prizestr = prizeparms;
    // Comes ahead of both branches; WonSequence later passes liveGameNum on to WonFans for the fan
    // award.
    LiveRules::CountShow(iswinner, PlayerData::liveGameNum, PlayerData::livelosenub);
    Curiswinner = iswinner;
    CurPlayCase = CurCase;
    rewardTaken_ = false;
    isplay = true;
    LiveWidgets::SetActive(GetRoot.get(), false);
    RefreshDiamonds();
    if (!iswinner) {
        AnalyticsControllerClient::AnalyticsDoubleLose(CurCase);
        LiveWidgets::PlaySound("level_LOSE", 2, 1);
        LiveWidgets::SetActive(winnerroot.get(), false);
        LiveWidgets::SetActive(loseroot.get(), true);
        LiveWidgets::SetActive(Bt_AdSkip.get(), false);
        LiveWidgets::SetActive(Bt_DiSkip.get(), true);
        // Reset on the lost page alone. When a skip re-enters here as a win the flag stays set, so
        // another payment callback arriving afterwards is ignored.
        skipTaken_ = false;
        StartRoutine(LostSequence());
        return;
    }
    LiveWidgets::PlaySound("level_WIN", 2, 1);
    AnalyticsControllerClient::AnalyticsDoubleWinner(CurCase);
    LiveWidgets::SetActive(loseroot.get(), false);
    LiveWidgets::SetActive(winnerroot.get(), true);
    addnub = LiveRules::kWinDiamonds;
    addfunc = fans;
    // The plain button stays hidden until WonSequence shows it, 2 s after the sweep has started.
    LiveWidgets::SetActive(bt_next.get(), false);
    StartRoutine(WonSequence());
}

// The header stands alone for 3 s, then the reward box pops up with the sweep running. The node
// must exist when this starts, which is why SetShow calls Show first.
eng::Routine UiLiveEnd::WonSequence() {
    eng::Node& self = *GetNode();
    LiveWidgets::SetActive(DownRoot.get(), false);
    LiveWidgets::SetScale(winnerheadroot.get(), 0);
    Pop(winnerheadroot.get(), 1, 0.25f, self);
    co_await eng::Wait(3);
    if (eng::Node* box = DownRoot.get()) {
        box->rect().localScale = {0, 0, 0};
        box->SetActive(true);
        Pop(box, 1, 0.5f, self);
    }
    isplay = true;
    // No wait lies between showing the box and this step, so the win is recorded and persisted
    // before a reward button can be pressed.
    PlayerData::AddSmallCase(PlayerData::Level, CurPlayCase);
    LiveProgress::Persist();
    // Replaces the raw fan figure with the award in the same field, so ToNext later uses the
    // number shown here.
    addfunc = LiveRules::WonFans(addfunc, PlayerData::liveGameNum);
    if (eng::Text* t = adddim.get()) t->text = "+" + std::to_string(addnub);
    if (eng::Text* t = addfans.get()) t->text = "+" + std::to_string(addfunc);
    StartRoutine(MultiplierSweep());
    co_await eng::Wait(2);
    LiveWidgets::SetActive(bt_next.get(), true);
}

// Moves the frame along the five multipliers, one LiveRules step at a time, until isplay is
// cleared or the routine is stopped. The frame is first put back to its start, as an earlier sweep
// may have left it elsewhere.
eng::Routine UiLiveEnd::MultiplierSweep() {
    LiveRules::Sweep sweep;
    if (eng::Node* frame = aniborder.get()) {
        eng::SetLocalPosition(*frame, {0, -432, 0});
        frame->rect().localEulerAngles = {0, 0, 0};
    }
    while (isplay) {
        const LiveRules::SweepStep step = sweep.Next();
        // Positions lie 117 units apart around x = 0, so an aniIndex of 2 moves the frame to x =
        // 234. Linear easing keeps the speed even within a step.
        if (eng::Node* frame = aniborder.get())
            eng::DOLocalMoveX(*frame, static_cast<float>(step.aniIndex) * 117, step.seconds)
                .SetEase(eng::Ease::Linear)
                .SetLink(*GetNode());
        // Set when the move begins, not when it ends: a press in mid-step pays the slot the frame
        // is heading for, which is also the one enlarged and priced on the button.
        sourceindex = step.slot;
        AniIndex = step.aniIndex;
        for (int i = 0; i < 5; ++i)
            LiveWidgets::SetScale(addborder[i].get(), i == sourceindex ? 1.2f : 1.0f);
        if (eng::Text* t = adnub.get()) t->text = std::to_string(addparms[sourceindex] * addnub);
        // As long as the move itself, so the next step starts where this one ends.
        co_await eng::Wait(step.seconds);
    }
}

// Taking the flag before the video starts blocks a second press and also ClickNext, which tests
// the same flag.
void UiLiveEnd::ClickAd() {
    if (rewardTaken_) return;
    rewardTaken_ = true;
    // The sweep stops at the press: the player gets what the button showed.
    isplay = false;
    StopAllRoutines();
    // Worked out now and captured by value, so the callback pays the figure fixed at the press. A
    // multiplier of 3 on 20 diamonds would pay 60.
    const int amount = addparms[sourceindex] * addnub;
    AdsController::PlayRewardAd(
        eng::Delegate<void()>::Bind(this,
                                    [this, amount] {
                                        ToNext(bt_ad.get(), amount);
                                        AnalyticsControllerClient::AnalyticsCoinGet("PK", amount);
                                    }),
        kMultiplyLabel);
}

// Pays the base amount without a multiplier and does not wait for the interstitial.
void UiLiveEnd::ClickNext() {
    if (rewardTaken_) return;
    rewardTaken_ = true;
    AdsController::PlayNullInsertAd("PK胜利结算插屏");
    ToNext(bt_next.get(), addnub);
    AnalyticsControllerClient::AnalyticsCoinGet("PK", addnub);
}

// Common end of both reward buttons. It pays the fans at once and the diamonds through the coin
// flight, and both of its branches go on to AfterCoins.
void UiLiveEnd::ToNext(eng::Node* button, int amount) {
    LiveWidgets::SetActive(DownRoot.get(), false);
    isplay = false;
    StopAllRoutines();
    PlayerData::CostFans(addfunc);
    AnalyticsControllerClient::AnalyticsFansGet("结算", addfunc);
    if (SoundHelper* sound = SoundHelper::Ins()) sound->PlayBackSound();
    ClickPar* effects = ClickPar::Ins();
    eng::Node* self = GetNode();
    eng::Node* icon = self ? self->Find("winnerroot/CoinItem/icon") : nullptr;
    if (!effects || !button || !icon) {
        // CostDiamond takes a cost, so a gain is passed as a negative number: 60 won is -60.
        // Without the effects, the button or the icon there is no flight, and the amount is booked
        // directly.
        PlayerData::CostDiamond(-amount);
        AfterCoins();
        return;
    }
    effects->ShowCoinAni(eng::GetWorldPosition(*button), eng::GetWorldPosition(*icon), -amount,
                         eng::Delegate<void()>::Bind(this, [this] { AfterCoins(); }));
}

// Persists once the coins are in, then splits on the case number: 500 still gets the prize reveal,
// 501 goes back to the map.
void UiLiveEnd::AfterCoins() {
    LiveProgress::Persist();
    if (CurPlayCase <= 500) {
        LiveWidgets::SetActive(winnerroot.get(), false);
        SetGetRootAni();
        return;
    }
    // Captures nothing and looks the panel up through _ins, because the cloud effect may run it
    // after this panel has gone.
    auto leave = [] {
        PlayerData::CurPlayCase = -1;
        LiveSeams::CallShowSmallMap(false);
        AnalyticsControllerClient::AnalyticsUiClick("返回主页");
        HideShow();
        LiveSeams::CallHideGuide();
        if (UiLiveEnd* end = UiLiveEnd::_ins.get()) end->Hide();
    };
    if (ClickPar* effects = ClickPar::Ins())
        effects->ShowBigYun(leave);
    else
        leave();
}

// The prize string holds piece id, old percent and new percent joined by underscores: 12_25_75
// takes piece 12 from 25% to 75%.
void UiLiveEnd::SetGetRootAni() {
    LiveWidgets::SetActive(GetRoot.get(), true);
    const auto parts = StringUtility::StringToIntArray(prizestr, '_');
    const DressUpExcelItem* piece =
        parts && parts->size() == 3
            ? GlobalExcelData::dressUpExcelData.GetDressUpExcelItem((*parts)[0])
            : nullptr;
    const SlotExcelItem* slot =
        piece ? GlobalExcelData::slotExcelData.GetSlotExcelItem(piece->SlotID) : nullptr;
    // A null slot covers all the failures above: a string that does not parse, a count other than
    // three, an unknown piece or an unknown slot. Only the button is left, at full scale because
    // Reveal will not run to pop it, so the player can still go on.
    if (!slot) {
        eng::Log::Error("PKLevel " + std::to_string(CurPlayCase) + ": UnlockItem \"" + prizestr +
                        "\" names no piece with a slot; the reveal is skipped");
        for (eng::Node* n : {gettitle.get(), Get0.get(), Get1.get(), Get2.get(), Getrotguang.get()})
            LiveWidgets::SetActive(n, false);
        LiveWidgets::SetActive(DressIcon ? &DressIcon->node() : nullptr, false);
        LiveWidgets::SetActive(DressIconPart ? &DressIconPart->node() : nullptr, false);
        LiveWidgets::SetScale(bt_Get.get(), 1);
        return;
    }
    // Clamping keeps the fill amounts below between 0 and 1 whatever the table holds.
    const int start = std::clamp((*parts)[1], 0, 100);
    const int end = std::clamp((*parts)[2], 0, 100);
    // Slot 4 named hat would give thumb/4_hat, with the piece id as the picture name. Icon and
    // dark cover share that picture.
    const std::string folder = "thumb/" + std::to_string(piece->SlotID) + "_" + slot->SlotName;
    LiveWidgets::SetPicture(DressIcon.get(), folder, std::to_string(piece->id));
    LiveWidgets::SetPicture(DrssIconBlack.get(), folder, std::to_string(piece->id));
    if (eng::Image* cover = DrssIconBlack.get()) {
        cover->SetNativeSize();
        // The cover hides the part still missing: at 25% it fills 0.75 of the icon.
        cover->fillAmount = 1 - static_cast<float>(start) / 100;
    }
    if (eng::Text* t = DressIconPart.get()) {
        t->text = std::to_string(start) + "%";
        // Switched on again because a reveal that reaches 100% hides it.
        t->node().SetActive(true);
    }
    StartRoutine(Reveal(start, end));
}

// Counts for one second, in step with the cover's fill tween. Capping t at 1 makes the last text
// exactly the end value; from 20 to 50, t = 0.5 shows 35%.
eng::Routine UiLiveEnd::CountPercent(int start, int end) {
    float t = 0;
    while (t < 1) {
        co_await eng::NextFrame();
        t = std::min(1.0f, t + eng::Time::deltaTime());
        if (eng::Text* text = DressIconPart.get())
            text->text =
                std::to_string(static_cast<int>(std::lround(start + (end - start) * t))) + "%";
    }
}

// Starts with everything at scale 0, shows the icon with its old progress, then uncovers it to the
// new one. Only a piece that reaches 100% gets the second, larger show.
eng::Routine UiLiveEnd::Reveal(int start, int end) {
    eng::Node& self = *GetNode();
    for (eng::Node* n :
         {gettitle.get(), bt_Get.get(), Get0.get(), Get1.get(), Get2.get(), Getrotguang.get()})
        LiveWidgets::SetScale(n, 0);
    if (DressIcon) LiveWidgets::SetScale(&DressIcon->node(), 0);
    eng::Image* glow1 = Get1 ? Get1->GetComponent<eng::Image>() : nullptr;
    if (glow1) glow1->color = eng::Color::Black();
    Pop(gettitle.get(), 1, 0.25f, self);
    if (DressIcon) Pop(&DressIcon->node(), 2, 0.25f, self);
    co_await eng::Wait(0.25f);

    StartRoutine(CountPercent(start, end));
    if (eng::Image* cover = DrssIconBlack.get())
        eng::DOFillAmount(*cover, 1 - static_cast<float>(end) / 100, 1).SetLink(self);
    // One second for the count and the cover, then half a second to read the result.
    co_await eng::Wait(1.5f);

    // An unfinished piece changes the caption and goes straight to the button.
    if (end < 100) {
        LiveWidgets::SetText(self, "GetRoot/Bt_Get/txt_nub", LiveWidgets::Term("1511"));
    } else {
        LiveWidgets::SetText(self, "GetRoot/Bt_Get/txt_nub", LiveWidgets::Term("1507"));
        LiveWidgets::PlaySound("get_item", 2, 1);
        if (DressIconPart) DressIconPart->node().SetActive(false);
        if (DressIcon) Pop(&DressIcon->node(), 0, 0.2f, self);
        Pop(gettitle.get(), 0, 0.2f, self);
        // The shrink has to end before the larger pop starts, as both drive the same scales.
        co_await eng::Wait(0.2f);
        if (DressIcon) Pop(&DressIcon->node(), 2.4f, 0.5f, self);
        Pop(gettitle.get(), 1.2f, 0.5f, self);
        if (eng::Node* rays = Getrotguang.get()) {
            Pop(rays, 1.5f, 0.5f, self);
            eng::DORotate(*rays, {0, 0, -90}, 0.5f).SetLink(self);
        }
        Pop(Get0.get(), 2, 0.5f, self);
        Pop(Get1.get(), 2, 0.5f, self);
        Pop(Get2.get(), 1, 0.5f, self);
        if (glow1) eng::DOColor(*glow1, eng::Color::White(), 0.25f).SetLink(self);
        // The two quarter seconds together span the 0.5 s pop: the glow turns white in the first
        // and fades in the second, and then the parts settle back.
        co_await eng::Wait(0.25f);
        if (glow1) eng::DOFade(*glow1, 0.2f, 0.25f).SetLink(self);
        co_await eng::Wait(0.25f);
        if (DressIcon) Pop(&DressIcon->node(), 2, 0.5f, self);
        if (eng::Node* rays = Getrotguang.get()) {
            Pop(rays, 1, 0.5f, self);
            eng::DORotate(*rays, {0, 0, -150}, 0.5f).SetLink(self);
        }
        Pop(gettitle.get(), 1, 0.5f, self);
        Pop(Get0.get(), 1, 0.5f, self);
        Pop(Get1.get(), 1, 0.5f, self);
        // Thirty loops of 0.3 s pulse for about 9 s; nothing waits for them, and the link ties
        // them to the panel.
        if (eng::Image* glow2 = Get2 ? Get2->GetComponent<eng::Image>() : nullptr)
            eng::DOFade(*glow2, 0.5f, 0.3f).SetLoops(30, eng::LoopType::Yoyo).SetLink(self);
    }
    // Shared by both outcomes and kept for last, so the button has no size to press until the
    // reveal is over.
    Pop(bt_Get.get(), 1, 0.25f, self);
}

// Result and case are copied first, so nothing below depends on the panel's fields while the
// screens change.
void UiLiveEnd::ClickGet() {
    const bool won = Curiswinner;
    const int liveCase = CurPlayCase;
    HideShow();
    LiveSeams::CallShowRank(1, won, liveCase);
    // A skipped special case leaves the profile's case in play, as the won path does.
    if (liveCase > 500) PlayerData::CurPlayCase = -1;
    Hide();
}

// The header comes first, the skip buttons follow at 0.5 s and the other two at 1 s. The guide of
// case 1 waits until 1.5 s, when the buttons have reached full size.
eng::Routine UiLiveEnd::LostSequence() {
    eng::Node& self = *GetNode();
    for (eng::Node* n :
         {LoseHeadRoot.get(), Bt_Again.get(), Bt_Home.get(), Bt_AdSkip.get(), Bt_DiSkip.get()})
        LiveWidgets::SetScale(n, 0);
    Pop(LoseHeadRoot.get(), 1, 0.5f, self);
    co_await eng::Wait(0.5f);
    Pop(Bt_AdSkip.get(), 1, 0.5f, self);
    Pop(Bt_DiSkip.get(), 1, 0.5f, self);
    co_await eng::Wait(0.5f);
    Pop(Bt_Home.get(), 1, 0.5f, self);
    Pop(Bt_Again.get(), 1, 0.5f, self);
    co_await eng::Wait(0.5f);
    if (CurPlayCase == 1) LiveSeams::CallShowGuide(3);
}

// Reached from a direct payment, the coin offer or a video. The flag is tested again here because
// those callbacks can arrive after another skip has already gone through.
void UiLiveEnd::SkipAfterPayment(bool byDiamonds) {
    if (skipTaken_) return;
    skipTaken_ = true;
    LiveSeams::CallHideGuide();
    PlayerData::CostFans(addfunc);
    PlayerData::livelosenub = 0;
    if (byDiamonds) {
        AdsController::PlayNullInsertAd("PK失败钻石跳关插屏");
        AnalyticsControllerClient::AnalyticsCoinCost("跳过关卡", kSkipPrice);
    }
    PlayerData::AddSmallCase(PlayerData::Level, CurPlayCase);
    LiveProgress::Persist();
    const PKLevelExcelItem* row =
        GlobalExcelData::pKLevelExcelData.GetPKLevelExcelItem(CurPlayCase);
    // A case without a row passes an empty prize, which gives SetGetRootAni no piece to reveal.
    SetShow(true, 100, CurPlayCase, row ? row->UnlockItem : std::string());
    // Must follow SetShow, which opens the won page and hides GetRoot; these two lines replace the
    // reward box with the reveal.
    LiveWidgets::SetActive(winnerroot.get(), false);
    SetGetRootAni();
}

// CostDiamond reports whether the price was paid. If it was not, the coin offer receives the skip
// as its callback.
void UiLiveEnd::ClickDiSkip() {
    if (skipTaken_) return;
    if (PlayerData::CostDiamond(kSkipPrice)) {
        SkipAfterPayment(true);
        return;
    }
    if (UiGetCoin* offer = UiGetCoin::Ins())
        offer->SetShow(eng::Delegate<void()>::Bind(this, [this] { SkipAfterPayment(true); }));
}

// The flag is set in the callback, not here, so a video that brings no reward leaves the skip
// available.
void UiLiveEnd::ClickAdSkip() {
    if (skipTaken_) return;
    LiveSeams::CallHideGuide();
    AdsController::PlayRewardAd(
        eng::Delegate<void()>::Bind(this, [this] { SkipAfterPayment(false); }), kVideoSkipLabel);
}

// The case is copied before Hide takes the panel down, and the chooser opens once stage and panel
// are closed.
void UiLiveEnd::ClickAgain() {
    const int liveCase = CurPlayCase;
    AdsController::PlayNullInsertAd("PK失败再来一次插屏");
    AnalyticsControllerClient::AnalyticsUiClick("再来一次");
    LiveSeams::CallHideGuide();
    HideShow();
    Hide();
    if (UiChooseCase* choose = UiChooseCase::Ins()) choose->SetShow(liveCase);
}

void UiLiveEnd::ClickHome() {
    const bool arrival = Curiswinner && CurPlayCase <= 1000;
    const bool special = CurPlayCase > 500;
    AdsController::PlayNullInsertAd("PK失败返回主页插屏");
    // Holds two copied flags and no panel pointer, so the cloud effect can run it after Hide.
    // Cases up to 500 keep the profile's case in play; 501 and above clear it to -1.
    auto covered = [arrival, special] {
        if (special) PlayerData::CurPlayCase = -1;
        LiveSeams::CallShowSmallMap(arrival);
    };
    if (ClickPar* effects = ClickPar::Ins())
        effects->ShowBigYun(covered);
    else
        covered();
    AnalyticsControllerClient::AnalyticsUiClick("返回主页");
    HideShow();
    LiveSeams::CallHideGuide();
    Hide();
}

// ClickGet, ClickAgain, ClickHome and the way back to the map in AfterCoins all close the panel
// through here.
void UiLiveEnd::Hide() {
    LiveSeams::CallHideGuide();
    HideAndUnload();
    EventCenter::RemoveListener(CommonEventName::UpdateDiamond, this, &UiLiveEnd::RefreshDiamonds);
}

// Covers a panel destroyed without Hide, so the event centre does not keep calling it.
void UiLiveEnd::OnDestroy() {
    EventCenter::RemoveListener(CommonEventName::UpdateDiamond, this, &UiLiveEnd::RefreshDiamonds);
}
