#pragma once

#include <functional>

// The screens of the live show that the title screen and the menus open. Each screen fills
// its links when its module registers; a link left empty means that screen is not in this
// build: the caller logs it and stays where it is (nothing pretends to have opened). Panels
// reached here are only ever the live instances or their own SetShow; a panel is never built
// just to refresh it.
struct MenuLinks {
    // The first show's pre-show panel for case `n` (UiChooseCase.SetShow).
    std::function<void(int n)> showChooseCase;
    // The bubble above the main character saying speech `chatId` (UiBubble.PlayBubbleByPoeple).
    std::function<void(int chatId)> playBubble;
    // Hides the live bubble panel.
    std::function<void()> hideBubble;

    static MenuLinks& Get();
};
