#include "game/dress/DressRegistration.h"

#include "engine/core/Node.h"
#include "game/core/PlayerData.h"
#include "game/dress/DressData.h"
#include "game/dress/DressLinks.h"
#include "game/dress/DressPanel.h"
#include "game/dress/DressTools.h"
#include "game/dress/FitmentADData.h"
#include "game/dress/RigPeopleItem.h"
#include "game/photo/CutPanel.h"
#include "game/store/panels/UiShop.h"
#include "game/store/panels/UiTip.h"

void RegisterDress() {
    PlayerData::InitDressDataHook = [] {
        DressData::Instance().Init();
        FitmentADData::Instance().Init();
    };

    UiShop::Links& shop = UiShop::links();
    shop.saveSuit = [](int suitID) { DressData::Instance().SaveSuitID(suitID); };
    shop.wearSuit = [](int suitID) {
        RigPeopleItem* rig = DressData::Instance().GetRig();
        if (!rig) return false;
        rig->DressBody(suitID);
        return true;
    };
    shop.updateDressItemSelect = [] {
        if (DressPanel::_ins) DressData::Instance().UpdateDressItemSelect();
    };
    shop.isOneLiveEnd = [] {
        if (DressPanel* panel = DressPanel::_ins.get()) panel->IsOneLiveEnd();
    };
    shop.dressPanelActive = [] {
        const DressPanel* panel = DressPanel::_ins.get();
        return panel && panel->node().activeInHierarchy();
    };

    CutPanel::Links& studio = CutPanel::links();
    studio.playAnimation = [](int id, bool isStatic, bool loop) {
        if (RigPeopleItem* rig = DressData::Instance().GetRig())
            rig->SetAnimationForLive(id, isStatic, loop);
    };
    studio.zoomIn = [] { DressTools::Instance().PlayCutBodyScale(0, nullptr); };
    studio.zoomOut = [] { DressTools::Instance().PlayMainBodyScale(0, nullptr); };
    studio.showToast = [](const std::string& key) {
        DressTools::Instance().ShowToastTip(ToastType::LangID, key);
    };

    DressLinks::Get().showTip = [](const std::string& valuekey, int type,
                                   std::function<void()> next) {
        if (UiTip* tip = UiTip::Ins()) tip->SetShow(valuekey, type, {}, std::move(next), {});
    };
}
