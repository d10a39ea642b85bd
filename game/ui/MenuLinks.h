#pragma once

#include <functional>
#include <string>

namespace eng {
class Node;
}

// The screens of other subsystems that the title screen and the menus open. Each screen fills
// its links when its module registers; a link left empty means that screen is not in this
// build: the caller logs it and stays where it is (nothing pretends to have opened). Panels
// reached here are only ever the live instances or their own SetShow; a panel is never built
// just to refresh it.
struct MenuLinks {
    // The A/B group of the player; empty link: "B", the group every player has.
    std::function<std::string()> playerAB;
    // The first show's pre-show panel for case `n` (UiChooseCase.SetShow).
    std::function<void(int n)> showChooseCase;
    // The city map (UiSmallMap.SetShow(0)).
    std::function<void()> showSmallMap;
    // The dress-up panel of type Normal.
    std::function<void()> showDressPanel;
    // The ranking board (UiRank.SetShow(0, 0, 0)).
    std::function<void()> showRank;
    // The no-ads offer (UiNoAd.SetShow).
    std::function<void()> showNoAd;
    // The tutorial guide `index` (UiGuideMask.SetShow), and hiding the live one.
    std::function<void(int index)> showGuide;
    std::function<void()> hideGuide;
    // The photo studio (CutPanel.SetShow) and the milestone road (UiRoad.SetShow).
    std::function<void()> showCutPanel;
    std::function<void()> showRoad;
    // Hides the live bubble panel.
    std::function<void()> hideBubble;
    // Unlocks wardrobe item `id` (DressData.PutUnlockID); false when the wardrobe has no such id.
    std::function<bool(int id)> unlockItem;
    // Shows the dressed main character under `root`: made on the first call for that root,
    // dressed from the saved outfit on every call. False when it could not be shown.
    std::function<bool(eng::Node& root)> showMainPeople;

    static MenuLinks& Get();
};
