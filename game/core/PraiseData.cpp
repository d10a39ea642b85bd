/*
 * Keeps the rated flag in a field and in the save, while the reward claim is looked up in the save
 * at each call.
 */
#include "game/core/PraiseData.h"

#include "game/core/EaseUse.h"

void PraiseData::Init() {
    isPareseed = EaseUse::GetGlobleData(kRatedKey, isPareseed);
}

void PraiseData::SavePraiseData() {
    isPareseed = true;
    EaseUse::SetGlobleData(kRatedKey, true);
}

bool PraiseData::PraiseRewardCallBack() {
    if (EaseUse::GetGlobleData(kRewardKey, false)) return false;
    EaseUse::SetGlobleData(kRewardKey, true);
    return true;
}
