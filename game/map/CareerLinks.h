#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/core/Log.h"

// What the career screens call on panels of the show, the main menu and the wardrobe. The side
// that owns a panel fills its hook once that panel exists (the first scene or the panel's own
// registration); a hook left empty is skipped with a warning naming it, and the career screen
// goes on as if the other panel had answered at once (nothing is reported as done that was not).
struct CareerLinks {
    // The pre-show panel for sub-case `smallCase` (UiChooseCase.SetShow).
    std::function<void(int smallCase)> openChooseCase;
    // The theme panel of special cases, over the city map (UiChooseStep.SetShow).
    std::function<void()> openChooseStep;
    // The main menu (UiNewMain.SetShow).
    std::function<void()> showMainMenu;
    // Hides the main menu when it is loaded; never loads it just to hide it.
    std::function<void()> hideMainMenu;
    // Hides the show's audience bubble panel when it is loaded (UiBubble.Hide).
    std::function<void()> hideBubble;
    // The growth reward panel for suit `peopleId` (GrowCutPanel.SetShow).
    std::function<void(int peopleId)> showGrowCut;
    // Opens the dress-up flow of the main menu (UiMain.ClickDressUp).
    std::function<void()> openDressUp;

    static CareerLinks& Get();

    // Calls `hook` with `args`, or warns that the panel behind `name` is not linked.
    template <class F, class... A>
    static void Call(const F& hook, const char* name, A&&... args) {
        if (hook) {
            hook(std::forward<A>(args)...);
        } else {
            eng::Log::Warning(std::string("CareerLinks: nothing linked for ") + name);
        }
    }
};
