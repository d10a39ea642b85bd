#pragma once

#include <functional>
#include <string>

// The dress-up panel's ways out to panels of other screens, filled by those screens when they
// exist (each reaches its live panel instance, never loads one to answer):
//   showTip       the tip dialog: show the text of term `valuekey` in style `type`; `next` runs
//                 on its "Leave" button (UiTip::SetShow(valuekey, type, {}, next, {})).
//   showMainMenu  the main menu comes back (UiNewMain::SetShow).
// Empty links are skipped: without a tip dialog, Back leaves at once (logged).
struct DressLinks {
    std::function<void(const std::string& valuekey, int type, std::function<void()> next)> showTip;
    std::function<void()> showMainMenu;

    static DressLinks& Get();
};
