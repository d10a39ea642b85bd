#include "app/autoplay/Screens.h"

#include <string>

#include "app/autoplay/Autoplay.h"
#include "app/autoplay/Errands.h"
#include "engine/core/Node.h"
#include "game/core/PlayerData.h"
#include "game/live/UiLive.h"
#include "game/live/UiLiveEnd.h"
#include "game/ui/UiGuideMask.h"

namespace app {
namespace {

constexpr int kLastCity = 10;
// The share of arrivals at the city map after which the driver visits the main menu.
constexpr float kVisit = 0.2f;

// A mask guide leaves one working copy of its target as the only thing to press.
bool PlayGuide(Autoplay& d, eng::Node&) {
    UiGuideMask* guide = UiGuideMask::_ins.get();
    if (!guide) return false;
    for (auto it = guide->MaskBtList.rbegin(); it != guide->MaskBtList.rend(); ++it)
        if (eng::Node* copy = it->get(); copy && copy->activeInHierarchy()) {
            d.Press(*copy, "");
            return true;
        }
    return false;
}

// Presses the first of `paths` that is showing; true when one shows (pressed or settling).
bool PressFirstShown(Autoplay& d, eng::Node& root, std::initializer_list<const char*> paths) {
    for (const char* path : paths)
        if (eng::Node* n = d.At(root, path); n && n->activeInHierarchy()) {
            d.Press(root, path);
            return true;
        }
    return false;
}

bool PlayTip(Autoplay& d, eng::Node& root) {
    PressFirstShown(d, root, {"bt_ok", "bt_next", "bt_ad"});
    return true;
}

bool PlayClose(Autoplay& d, eng::Node& root) {
    PressFirstShown(d, root, {"Bt_Close", "bt_close", "AniRoot/Bt_Close", "Border/Bt_Close", "bg"});
    return true;
}

bool PlayGetCoin(Autoplay& d, eng::Node& root) {
    PressFirstShown(d, root, {"bt_close", "bt_buy"});
    return true;
}

// The result panel: counts the show once, then takes the prize, the reward or the way on.
bool PlayResult(Autoplay& d, eng::Node& root) {
    UiLiveEnd* end = UiLiveEnd::_ins.get();
    if (!end) return true;
    if (d.Arrived()) d.CountShow(end->Curiswinner, PlayerData::CurPlayCase);
    if (PressFirstShown(d, root, {"GetRoot/Bt_Get"})) return true;
    if (end->Curiswinner) {
        // The multiplier now and then, plain continue otherwise.
        if (d.Decide("multiplier", 0.25f) &&
            PressFirstShown(d, root, {"winnerroot/DownRoot/Bt_Ad"}))
            return true;
        PressFirstShown(d, root, {"winnerroot/DownRoot/Bt_No"});
        return true;
    }
    // Lost: skip with diamonds when affordable (most of the time: saving them is a choice too),
    // else play the sub-case again.
    if (d.LossTaken()) return true;
    // The shows asked for are played: a retry would be one more.
    if (d.ShowsDone()) {
        d.Finish();
        return true;
    }
    if (eng::Node* skip = d.At(root, "loseroot/Bt_DiSkip");
        d.WouldSkip() && PlayerData::Diamond >= 300 && skip && skip->activeInHierarchy()) {
        if (d.Press(root, "loseroot/Bt_DiSkip")) d.CountSkip();
        return true;
    }
    if (eng::Node* again = d.At(root, "loseroot/Bt_Again"); again && again->activeInHierarchy()) {
        if (d.Press(root, "loseroot/Bt_Again")) d.CountRetry();
        return true;
    }
    PressFirstShown(d, root, {"loseroot/Bt_Home"});
    return true;
}

// A turn of the show: the best offered piece most of the time, another one otherwise, the
// weakest in a careless show; locked pieces (a video first) are passed over.
bool PlayShow(Autoplay& d, eng::Node& root) {
    if (PressFirstShown(d, root, {"FightRoot/Bt_Skip"})) return true;
    UiLive* live = UiLive::_ins.get();
    if (!live || !live->RowOpen()) return true;
    if (live->CurChooseIndex >= 0) {
        const std::string entry = "ChooseRoot/Choose" + std::to_string(live->CurChooseIndex);
        if (d.CanPress(root, entry + "/Bt_Apple")) d.Press(root, entry + "/Bt_Apple");
        return true;
    }
    int pick = -1, weakest = -1;
    std::vector<int> open;
    for (int k = 0; k < 3; ++k) {
        eng::Node* ad = d.At(root, "ChooseRoot/Choose" + std::to_string(k) + "/ad");
        if (ad && ad->activeInHierarchy()) continue;
        open.push_back(k);
        if (pick < 0 || live->CurSource[k] > live->CurSource[pick]) pick = k;
        if (weakest < 0 || live->CurSource[k] < live->CurSource[weakest]) weakest = k;
    }
    if (open.empty()) return true;  // the deadline picks for the player
    if (d.Careless())
        pick = weakest;
    else if (!d.Decide("best piece", 0.8f))
        pick = open[d.Below(static_cast<int>(open.size()))];
    d.Press(root, "ChooseRoot/Choose" + std::to_string(pick));
    return true;
}

bool PlayChooseCase(Autoplay& d, eng::Node& root) {
    d.Press(root, "OtherRoot/Bt_Play");
    return true;
}

// The world map after a city: the next country flies the player on.
bool PlayWorld(Autoplay& d, eng::Node& root) {
    const std::string country =
        "ScrollView/Viewport/Content/" + std::to_string(PlayerData::Level - 1) + "/icon";
    if (!PressFirstShown(d, root, {country.c_str()})) PressFirstShown(d, root, {"bt_back"});
    return true;
}

// The city map: the next show, now and then a visit to the main menu first, or the end of the
// run.
bool PlayMap(Autoplay& d, eng::Node& root) {
    if (d.ShowsDone()) {
        d.Finish();
        return true;
    }
    if (CareerOver()) {
        d.Finish();
        return true;
    }
    Visit& v = d.visit();
    if (d.Arrived()) {
        v = Visit{};
        v.goBack = d.Decide("visit the menu", kVisit);
    }
    if (v.goBack) {
        if (d.Press(root, "bt_back")) v.goBack = false;
        return true;
    }
    PressFirstShown(d, root, {"Bt_Play"});
    return true;
}

bool PlayTitle(Autoplay& d, eng::Node& root) {
    d.Press(root, "bt_next");
    return true;
}

// Screens that only animate: wait.
bool Wait(Autoplay&, eng::Node&) {
    return true;
}

}  // namespace

bool CareerOver() {
    return PlayerData::Level >= kLastCity && PlayerData::GetCurLiveCase(kLastCity).size() >= 4;
}

const std::vector<ScreenPlay>& Screens() {
    static const std::vector<ScreenPlay> screens{
        {"UiGuideMask", PlayGuide},
        {"UiTip", PlayTip},
        {"UiGoodDes", PlayClose},
        {"GrowCutPanel", Wait},
        {"GrowRewardPanel", PlayClose},
        {"UiGetCoin", PlayGetCoin},
        {"UiRank", PlayClose},
        {"UiLiveEnd", PlayResult},
        {"UiLiveBgin", Wait},
        {"UiLive", PlayShow},
        {"UiChooseCase", PlayChooseCase},
        {"UiChooseStep", PlayClose},
        {"UiBigCase", PlayWorld},
        {"UiShop", PlayShop},
        {"UiRoad", PlayRoad},
        {"DressPanel", PlayDress},
        {"UiSmallMap", PlayMap},
        {"UiNewMain", PlayMenu},
        {"UiLoading", PlayTitle},
    };
    return screens;
}

}  // namespace app
