#include "app/autoplay/Errands.h"

#include <string>
#include <vector>

#include "app/autoplay/Autoplay.h"
#include "app/autoplay/Screens.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLocate.h"
#include "game/core/PlayerData.h"
#include "game/dress/DressData.h"
#include "game/dress/DressItem.h"
#include "game/dress/RigItemData.h"
#include "game/dress/RigPeopleItem.h"
#include "game/dress/TypeItem.h"
#include "game/map/UiRoad.h"
#include "game/store/panels/UiShop.h"
#include "game/ui/UiNewMain.h"

namespace app {
namespace {

// Diamonds from which the driver goes shopping (the dearest suit costs 1500).
constexpr int kRich = 1500;
// The entries of the road and of the shop, "…/<index>".
constexpr const char* kEntries = "UiRoot/ScrollView/Viewport/Content/";

const char* ButtonOf(Errand errand) {
    switch (errand) {
        case Errand::Road:
            return "Bt_Trophy";
        case Errand::Shop:
            return "Bt_Shop";
        case Errand::Dress:
            return "Bt_Dress";
        case Errand::Board:
            return "Bt_Rank";
    }
    return "";
}

std::string TextOf(const eng::Handle<eng::Text>& text) {
    return text ? text->text : std::string("?");
}

// What the menu shows: its two counters and the main character's outfit (slot:item).
std::string MenuShows(UiNewMain& menu) {
    std::string line = "diamonds=" + (menu.dimonditem ? TextOf(menu.dimonditem->text_nub) : "?");
    line += " fans=";
    line += menu.roleItem && menu.roleItem->fanitem ? TextOf(menu.roleItem->fanitem->text_nub)
                                                    : std::string("?");
    line += " outfit=";
    if (RigPeopleItem* people = menu.MainPoeple.get(); people && people->rigData) {
        bool first = true;
        for (const auto& [slot, item] : people->rigData->ToIntMap()) {
            line += (first ? "" : ",") + std::to_string(slot) + ":" + std::to_string(item);
            first = false;
        }
    }
    return line;
}

void Plan(Autoplay& d) {
    Visit& v = d.visit();
    v = Visit{};
    v.planned = true;
    d.CountVisit();
    if (d.Decide("claim on the road", 0.6f)) v.todo.push_back(Errand::Road);
    if (PlayerData::Diamond >= kRich && d.Decide("go shopping", 0.8f))
        v.todo.push_back(Errand::Shop);
    if (d.Decide("dress up", 0.6f)) v.todo.push_back(Errand::Dress);
    if (d.Decide("look at the board", 0.4f)) v.todo.push_back(Errand::Board);
}

// Whether a press at the node's centre would reach it, without the finger's settling.
bool Reachable(Autoplay& d, eng::Node& node) {
    return node.IsAlive() && node.activeInHierarchy() &&
           eng::CheckPress(d.world(), node) == eng::PressBlock::None;
}

// The buttons that show (active) and those of them a press could reach now; the others are
// clipped by their list's edge or out of the screen.
struct Options {
    std::vector<eng::Node*> reachable;
    bool unreached = false;

    void Consider(Autoplay& d, eng::Node& node) {
        if (!node.IsAlive() || !node.activeInHierarchy()) return;
        if (Reachable(d, node))
            reachable.push_back(&node);
        else
            unreached = true;
    }
};

// A list turned at most this many notches down per visit to bring further entries into reach.
constexpr int kMaxScrolls = 16;

// Turns the popup's list one notch down when entries that show are out of reach.
bool ScrollFor(Autoplay& d, eng::Node& root, const Options& options) {
    Visit& v = d.visit();
    if (!options.unreached || v.scrolls >= kMaxScrolls) return false;
    ++v.scrolls;
    return d.ScrollDown(root, "UiRoot/ScrollView");
}

// The panel's own fixed button can be pressed: nothing (the cloud, a frame still sliding in)
// stands over the panel, so an entry out of reach is clipped, not covered.
bool Free(Autoplay& d, eng::Node& root, const char* fixedButton) {
    eng::Node* button = d.At(root, fixedButton);
    return button && Reachable(d, *button);
}

enum class Aim { None, Waiting, Pressed };

// Presses the node chosen earlier; an aim that can no longer be reached is dropped.
Aim PressAim(Autoplay& d) {
    Visit& v = d.visit();
    eng::Node* node = v.aim.get();
    if (!node) return Aim::None;
    if (!Reachable(d, *node)) {
        v.aim = {};
        return Aim::None;
    }
    if (!d.Press(*node, "")) return Aim::Waiting;
    v.aim = {};
    return Aim::Pressed;
}

// A popup that scales its frame in: wait until it stands at full size.
bool Opened(eng::Node& root, const char* frame) {
    const eng::Node* n = root.Find(frame);
    return n && n->rect().localScale.x >= 1.f;
}

void AimAtOneOf(Autoplay& d, const std::vector<eng::Node*>& options) {
    d.visit().aim = eng::Handle<eng::Node>(*options[d.Below(static_cast<int>(options.size()))]);
}

}  // namespace

bool PlayMenu(Autoplay& d, eng::Node& root) {
    if (UiNewMain* menu = UiNewMain::_ins.get()) d.ReportMenu(MenuShows(*menu));
    if (d.ShowsDone() || CareerOver()) {
        d.Finish();
        return true;
    }
    Visit& v = d.visit();
    if (v.leaving) return true;  // the cloud on its way to the city map
    if (!v.planned) Plan(d);
    while (!v.todo.empty()) {
        const Errand errand = v.todo.front();
        const char* path = ButtonOf(errand);
        if (eng::Node* button = d.At(root, path); !button || !button->activeInHierarchy()) {
            v.todo.pop_front();  // not offered now (the board before the first show)
            continue;
        }
        if (d.Press(root, path)) {
            v.todo.pop_front();
            v.shopDone = false;
            v.scrolls = 0;
        }
        return true;
    }
    if (!v.leaving && d.Press(root, "Bt_Live")) v.leaving = true;
    return true;
}

// A few items through the tabs and cells, then save (which leaves for the menu).
bool PlayDress(Autoplay& d, eng::Node& root) {
    Visit& v = d.visit();
    if (d.Arrived()) {
        v.wears = 2 + d.Below(3);
        v.tabNext = true;
        v.aim = {};
    }
    // "mb" swallows taps while the panel slides in and the character zooms.
    if (eng::Node* mb = d.At(root, "mb"); mb && mb->activeInHierarchy()) return true;
    if (!Free(d, root, "rightPanel/saveBtn")) return true;
    switch (PressAim(d)) {
        case Aim::Waiting:
            return true;
        case Aim::Pressed:
            if (!v.tabNext) {
                --v.wears;
                d.CountWorn();
            }
            v.tabNext = !v.tabNext;
            return true;
        case Aim::None:
            break;
    }
    if (v.wears < 0) return true;  // saved: leaving for the menu
    if (v.wears == 0) {
        if (d.Press(root, "rightPanel/saveBtn")) v.wears = -1;
        return true;
    }
    DressData& data = DressData::Instance();
    Options options;
    if (v.tabNext) {
        for (const auto& tab : data.TypeList)
            if (TypeItem* t = tab.get(); t && t->index != data.currentOpenGroup)
                options.Consider(d, t->node());
    } else {
        for (const auto& cell : data.TargetDressList)
            if (DressItem* c = cell.get(); c && !c->isClick && c->dressData)
                options.Consider(d, c->node());
    }
    if (!options.reachable.empty()) {
        AimAtOneOf(d, options.reachable);
        return true;
    }
    // No other tab in reach: dressed enough. No cell in reach: another tab.
    if (v.tabNext) v.wears = 0;
    v.tabNext = true;
    return true;
}

// One of the suits in reach that can be paid, then close.
bool PlayShop(Autoplay& d, eng::Node& root) {
    Visit& v = d.visit();
    if (!Opened(root, "UiRoot") || !Free(d, root, "UiRoot/Bt_Close")) return true;
    switch (PressAim(d)) {
        case Aim::Waiting:
            return true;
        case Aim::Pressed:
            v.shopDone = true;
            d.CountBought();
            return true;
        case Aim::None:
            break;
    }
    if (!v.shopDone) {
        Options options;
        for (int i = 0; i < UiShop::kEntries; ++i)
            if (eng::Node* buy = d.At(root, kEntries + std::to_string(i) + "/Bt_Buy"))
                options.Consider(d, *buy);
        if (!options.reachable.empty()) {
            AimAtOneOf(d, options.reachable);
            return true;
        }
        if (ScrollFor(d, root, options)) return true;
        v.shopDone = true;
    }
    d.Press(root, "UiRoot/Bt_Close");
    return true;
}

// An entry the fans have reached still shows locked: its reveal is on its way (after the bar).
bool RevealComing() {
    UiRoad* road = UiRoad::_ins.get();
    if (!road) return false;
    for (const auto& item : road->roadItems)
        if (item && item->type == 0 && PlayerData::Fans >= item->needfansnub) return true;
    return false;
}

// Every reward in reach that can be claimed, then close.
bool PlayRoad(Autoplay& d, eng::Node& root) {
    if (!Opened(root, "UiRoot") || !Free(d, root, "UiRoot/Bt_Close") || RevealComing()) return true;
    switch (PressAim(d)) {
        case Aim::Waiting:
            return true;
        case Aim::Pressed:
            d.CountClaimed();
            return true;
        case Aim::None:
            break;
    }
    Options options;
    for (int i = 0; i < 10; ++i)
        if (eng::Node* get = d.At(root, kEntries + std::to_string(i) + "/Bt_Get"))
            options.Consider(d, *get);
    if (!options.reachable.empty()) {
        d.visit().aim = eng::Handle<eng::Node>(*options.reachable.front());
        return true;
    }
    if (!ScrollFor(d, root, options)) d.Press(root, "UiRoot/Bt_Close");
    return true;
}

}  // namespace app
