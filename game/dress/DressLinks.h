#pragma once

#include <functional>
#include <string>

// The dress-up panel's ways out to panels of other screens:
//   showTip       the tip dialog: show the text of term `valuekey` in style `type`; `next` runs
//                 on its "Leave" button (RegisterDress fills it with UiTip::SetShow).
//   showMainMenu  the main menu comes back (filled by the main menu: UiNewMain::SetShow on its
//                 live instance).
// Empty links are skipped: without a tip dialog, Back leaves at once (logged).
struct DressLinks {
    std::function<void(const std::string& valuekey, int type, std::function<void()> next)> showTip;
    std::function<void()> showMainMenu;

    static DressLinks& Get();
};
