#pragma once

#include <string>

#include "game/foundation/SingleTon.h"

// The player's A/B group and the small flags and counters of the dress-up flow. The pacing hooks
// are where interstitial ads of the dress-up flow would be paced; they show none.
class FitmentADData : public SingleTon<FitmentADData> {
  public:
    std::string playerAB;
    int randomIndex = 0;
    int resetIndex = 0;
    int backIndex = 0;
    // The dress-up panel has been closed at least once ("FirstInitDress").
    bool isFirstDress = false;

    const std::string& PlayerAB() const { return playerAB; }

    void Init();
    // Every player is in group "B".
    void InitABTest();
    // Marks the first close of the dress-up panel, in the save.
    void SaveFirstDress();

    // The counters go back to 0 in memory; nothing is shown or saved.
    void PlayRandomInterAD();
    void PlayResetInterAD();
    void PlayBackInterAD();
    // No pacing rule.
    void PlayDressInterAD() {}
    void PlayResetThemeAD() {}
    void PlayBackMainAD() {}
};
