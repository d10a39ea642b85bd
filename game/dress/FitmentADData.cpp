/*
 * Reads the dress-up flag and counters from the global save, with false and 0 as defaults, and
 * sets the group; only SaveFirstDress writes anything back.
 */
#include "game/dress/FitmentADData.h"

#include "game/core/EaseUse.h"
#include "game/dress/DressAssetsPath.h"

void FitmentADData::Init() {
    isFirstDress = EaseUse::GetGlobleData(DressAssetsPath::FirstInitDress, false);
    backIndex = EaseUse::GetGlobleData(DressAssetsPath::BackDressADIndex, 0);
    randomIndex = EaseUse::GetGlobleData(DressAssetsPath::RandomDressADIndex, 0);
    resetIndex = EaseUse::GetGlobleData(DressAssetsPath::ResetDressADIndex, 0);
    InitABTest();
}

void FitmentADData::InitABTest() {
    playerAB = "B";
}

void FitmentADData::SaveFirstDress() {
    // The field changes together with the save, so readers see it without another Init.
    isFirstDress = true;
    EaseUse::SetGlobleData(DressAssetsPath::FirstInitDress, true);
}

void FitmentADData::PlayRandomInterAD() {
    randomIndex = 0;
}

void FitmentADData::PlayResetInterAD() {
    resetIndex = 0;
}

void FitmentADData::PlayBackInterAD() {
    backIndex = 0;
}
