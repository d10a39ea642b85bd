/*
 * Fills the callback slots of the profile, the shop and DressLinks with small lambdas. They
 * capture nothing and look their target up when called, so a panel closed and built again is found
 * without registering anew.
 */
#include "game/dress/DressRegistration.h"

#include "engine/core/Node.h"
#include "game/core/PlayerData.h"
#include "game/dress/DressData.h"
#include "game/dress/DressLinks.h"
#include "game/dress/DressPanel.h"
#include "game/dress/DressTools.h"
#include "game/dress/FitmentADData.h"
#include "game/dress/RigPeopleItem.h"
#include "game/store/panels/UiShop.h"
#include "game/store/panels/UiTip.h"

void RegisterDress() {
    PlayerData::InitDressDataHook = [] {
        DressData::Instance().Init();
        FitmentADData::Instance().Init();
    };

    UiShop::Links& shop = UiShop::links();
    shop.updateDressItemSelect = [] {
        if (DressPanel::_ins) DressData::Instance().UpdateDressItemSelect();
    };
    shop.isOneLiveEnd = [] {
        if (DressPanel* panel = DressPanel::_ins.get()) panel->IsOneLiveEnd();
    };
    shop.dressPanelActive = [] {
        // A panel that exists but is inactive, itself or through a parent, counts as not active.
        const DressPanel* panel = DressPanel::_ins.get();
        return panel && panel->node().activeInHierarchy();
    };

    DressLinks::Get().showTip = [](const std::string& valuekey, int type,
                                   std::function<void()> next) {
        // When there is no dialog, `next` is dropped without being run.
        if (UiTip* tip = UiTip::Ins()) tip->SetShow(valuekey, type, {}, std::move(next), {});
    };
}
