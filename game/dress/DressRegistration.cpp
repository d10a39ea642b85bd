#include "game/dress/DressRegistration.h"

#include "game/core/PlayerData.h"
#include "game/dress/DressData.h"
#include "game/dress/DressLinks.h"
#include "game/dress/FitmentADData.h"
#include "game/store/panels/UiTip.h"

void RegisterDress() {
    PlayerData::InitDressDataHook = [] {
        DressData::Instance().Init();
        FitmentADData::Instance().Init();
    };

    DressLinks::Get().showTip = [](const std::string& valuekey, int type,
                                   std::function<void()> next) {
        if (UiTip* tip = UiTip::Ins()) tip->SetShow(valuekey, type, {}, std::move(next), {});
    };
}
