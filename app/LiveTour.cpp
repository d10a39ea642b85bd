#include "app/LiveTour.h"

#include "app/FirstScene.h"
#include "app/Tour.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Layout.h"
#include "game/config/GlobalExcelData.h"
#include "game/core/PlayerData.h"
#include "game/live/UiBubble.h"
#include "game/live/UiChooseCase.h"
#include "game/live/UiChooseStep.h"
#include "game/live/UiGetCoin.h"
#include "game/live/UiLive.h"
#include "game/live/UiLiveBgin.h"
#include "game/live/UiLiveEnd.h"
#include "game/live/UiLivePrize.h"
#include "game/live/UiPrizeShow.h"
#include "game/live/UiSpeakToast.h"

namespace app {
namespace {

constexpr int kShowCase = 5;

void Prepare(eng::World& world) {
    if (GlobalExcelData::pKLevelExcelData.items.empty()) GlobalExcelData::LoadConfigDataTable();
    PlayerData::RestoreStartValues();
    PlayerData::name = "Vivi";
    PlayerData::iconindex = 1;
    PlayerData::Fans = 1200;
    PlayerData::Diamond = 420;
    PlayerData::gametimes = 1;
    PlayerData::liveGameNum = 4;
    BuildFirstScene(world, PackagedAssets());
}

// Plays the show in the tour: takes the best unlocked piece and confirms it as soon as the row is
// open, and freezes the stage once the judges' third badge is up (for the photograph).
class TourPlayer : public eng::Behaviour {
  public:
    bool freezeOnMarks = false;

  protected:
    void Update() override {
        UiLive* live = UiLive::_ins.get();
        if (!live) return;
        if (live->RowOpen() && eng::Time::time() > openedAt_ + 0.7) {
            if (live->CurChooseIndex < 0) {
                live->ClickEntry(BestUnlocked(*live));
            } else {
                live->ClickAply();
            }
        }
        if (!live->RowOpen()) openedAt_ = eng::Time::time();
        if (freezeOnMarks && live->sorceItems.size() == 3) {
            eng::Node* badge = live->sorceItems[2]->GetNode();
            if (badge && badge->rect().anchoredPosition.y > 427) eng::Time::SetTimeScale(0);
        }
    }

  private:
    static int BestUnlocked(const UiLive& live) {
        int best = 0;
        for (int k = 0; k < 3; ++k) {
            if (live.ChooseDress[k]->m_isad) continue;
            if (live.ChooseDress[best]->m_isad || live.CurSource[k] > live.CurSource[best])
                best = k;
        }
        return best;
    }
    double openedAt_ = 0;
};

void StartShow(eng::World& world, bool play, bool freeze) {
    Prepare(world);
    UiLive* live = UiLive::Ins();
    if (!live) return;
    live->SetShow(kShowCase);
    // Short choice phases, so the photograph of the judges comes quickly.
    if (play) live->usetime = 2;
    if (play) world.CreateNode("TourPlayer").AddComponent<TourPlayer>().freezeOnMarks = freeze;
}

void BuildChooseCase(eng::World& world) {
    Prepare(world);
    if (UiChooseCase* panel = UiChooseCase::Ins()) panel->SetShow(kShowCase);
}

void BuildLiveBgin(eng::World& world) {
    Prepare(world);
    if (UiLiveBgin* card = UiLiveBgin::Ins()) card->SetShow({}, "Luna", 6, 1680);
}

void BuildLive(eng::World& world) {
    StartShow(world, false, false);
    if (UiLivePrize* prize = UiLivePrize::Ins()) prize->SetShow("Luna", "1_40&2_30&3_20&4_10");
    // The opponent speaks: the bubble sits above her head, under the title, leaving her face seen.
    if (UiBubble* bubble = UiBubble::Ins()) bubble->PlayBubble("3005", {190, 600}, 1, 30, 0, 1);
}

void BuildLiveEnd(eng::World& world, bool won) {
    StartShow(world, false, false);
    UiLive* live = UiLive::_ins.get();
    if (!live) return;
    // Straight to the closing of a judged show: the feed is gone and the game at normal speed.
    if (UiSpeakToast* feed = UiSpeakToast::_ins.get()) feed->Hide();
    eng::Time::SetTimeScale(1);
    if (eng::Node* row = live->ChooseRoot.get()) row->SetActive(false);
    live->iswinner = won;
    live->OwnFans = 24;
    live->ClickFightSkip();
}

}  // namespace

void RegisterLiveTourStops() {
    // 5.0 s in: the reveal is done and the carousel is spinning.
    Tour::Register({"UiChooseCase", BuildChooseCase, 300});
    // 1.9 s in: the cards have crashed and their names pop in.
    Tour::Register({"UiLiveBgin", BuildLiveBgin, 114});
    // Turn 0 open at half speed, the feed has run a few ticks, a banner and a bubble fly.
    Tour::Register({"UiLive", BuildLive, 200});
    Tour::Register({"UiLiveJudge", [](eng::World& w) { StartShow(w, true, true); }, 900});
    // 4 s in: the reward box is open and the multiplier sweeps.
    Tour::Register({"UiLiveEnd", [](eng::World& w) { BuildLiveEnd(w, true); }, 270});
    Tour::Register({"UiLiveEndLost", [](eng::World& w) { BuildLiveEnd(w, false); }, 150});
    Tour::Register({"UiGetCoin",
                    [](eng::World& w) {
                        Prepare(w);
                        if (UiGetCoin* offer = UiGetCoin::Ins()) offer->SetShow({});
                    },
                    30});
    Tour::Register({"UiChooseStep",
                    [](eng::World& w) {
                        Prepare(w);
                        if (UiChooseStep* step = UiChooseStep::Ins()) step->SetShow();
                    },
                    45});
    Tour::Register({"UiSpeakToast",
                    [](eng::World& w) {
                        Prepare(w);
                        if (UiSpeakToast* feed = UiSpeakToast::Ins()) feed->SetShow(3);
                    },
                    250});
    Tour::Register({"UiLivePrize",
                    [](eng::World& w) {
                        Prepare(w);
                        if (UiLivePrize* prize = UiLivePrize::Ins())
                            prize->SetShow("Luna", "1_100");
                    },
                    60});
    Tour::Register({"UiBubble",
                    [](eng::World& w) {
                        Prepare(w);
                        if (UiBubble* bubble = UiBubble::Ins()) {
                            bubble->PlayBubble("3001", {-200, 300}, 0, 5, 0, 0);
                            bubble->PlayBubble("3021", {200, -100}, 1, 5, 0, 1);
                        }
                    },
                    30});
    Tour::Register({"UiPrizeShow",
                    [](eng::World& w) {
                        Prepare(w);
                        GiftShowConfig config{1, "effect_firework", 1, 3, "get_item"};
                        if (UiPrizeShow* show = UiPrizeShow::Ins()) show->SetShow(config);
                    },
                    40});
}

}  // namespace app
