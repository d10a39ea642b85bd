#pragma once

#include <array>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/live/LiveRules.h"
#include "game/ui/UiPanel.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

// The result panel of a show. A win pays 100 diamonds (x2, x4 or x6 through a video: the
// multiplier the sweep showed at the press) and the fans earned, records the sub-case and reveals
// the progress towards the case's prize; a defeat offers a skip (diamonds), a retry and the way
// home. Every exit hides the show beneath. Each reward is paid once, whatever is pressed after
// it, and the progress reaches storage as soon as it is recorded. Torn down when hidden.
class UiLiveEnd : public UiPanel<UiLiveEnd> {
  public:
    static inline const std::string LoadPath = PanelUrl("UiLiveEnd");
    static constexpr const char* kMultiplyLabel = "PK结算翻倍";
    static constexpr const char* kVideoSkipLabel = "PK跳关激励";
    static constexpr int kSkipPrice = 300;

    eng::Handle<eng::Node> winnerroot, winnerheadroot, DownRoot, aniborder, bt_ad, bt_next;
    eng::Handle<eng::Text> addfans, adddim, adnub;
    std::array<eng::Handle<eng::Node>, 5> addborder;
    eng::Handle<eng::Node> loseroot, LoseHeadRoot, Bt_Again, Bt_Home, Bt_AdSkip, Bt_DiSkip;
    eng::Handle<eng::Node> GetRoot, gettitle, bt_Get, Get0, Get1, Get2, Getrotguang;
    eng::Handle<eng::Image> DressIcon, DrssIconBlack;
    eng::Handle<eng::Text> DressIconPart;

    static constexpr std::array<int, 5> addparms{2, 4, 6, 4, 2};
    int addnub = 0;
    int addfunc = 0;
    int AniIndex = 0;
    int sourceindex = 2;
    bool isplay = true;
    std::string prizestr;
    int CurPlayCase = 0;
    bool Curiswinner = false;

    void Init(eng::Node& obj) override;
    void SetShow(bool iswinner, int fans, int CurCase, const std::string& prizeparms);
    void UpdateText();
    void Hide() override;

    void ClickAd();
    void ClickNext();
    void ClickGet();
    void ClickDiSkip();
    void ClickAdSkip();
    void ClickAgain();
    void ClickHome();

  protected:
    void OnDestroy() override;

  private:
    eng::Routine WonSequence();
    eng::Routine LostSequence();
    eng::Routine MultiplierSweep();
    eng::Routine Reveal(int start, int end);
    eng::Routine CountPercent(int start, int end);
    void ToNext(eng::Node* button, int amount);
    void AfterCoins();
    void SetGetRootAni();
    void SkipAfterPayment(bool byDiamonds);
    void RefreshDiamonds();

    bool rewardTaken_ = false;
    bool skipTaken_ = false;
};
