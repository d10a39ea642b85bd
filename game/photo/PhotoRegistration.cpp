/*
 * Fills the menu's studio hook, looking the panel up on each call.
 */
#include "game/photo/PhotoRegistration.h"

#include "game/photo/CutPanel.h"
#include "game/ui/MenuLinks.h"

void RegisterPhoto() {
    MenuLinks::Get().showCutPanel = [] {
        if (CutPanel* studio = CutPanel::Ins()) studio->SetShow();
    };
}
