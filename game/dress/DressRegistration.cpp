#include "game/dress/DressRegistration.h"

#include "game/core/PlayerData.h"
#include "game/dress/DressData.h"
#include "game/dress/FitmentADData.h"

void RegisterDress() {
    PlayerData::InitDressDataHook = [] {
        DressData::Instance().Init();
        FitmentADData::Instance().Init();
    };
}
