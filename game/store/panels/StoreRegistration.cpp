/*
 * Puts a handler in MenuLinks that fetches the panel when invoked, not at registration.
 */
#include "game/store/panels/StoreRegistration.h"

#include "game/store/panels/UiNoAd.h"
#include "game/ui/MenuLinks.h"

void RegisterStorePanels() {
    MenuLinks::Get().showNoAd = [] {
        if (UiNoAd* offer = UiNoAd::Ins()) offer->SetShow();
    };
}
