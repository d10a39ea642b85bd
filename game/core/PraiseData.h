#pragma once

#include "game/foundation/SingleTon.h"

// Whether the player has rated the game ("isPareseed") and whether the rating reward has been
// claimed ("IsRewardPraise"), both keys of the global save file, so that the reward is paid once
// per profile whatever prompt asks. Like every save key they reach storage at the next focus
// loss; before the save store is open reads give false and writes are dropped. Main thread.
class PraiseData : public SingleTon<PraiseData> {
  public:
    static constexpr const char* kRatedKey = "isPareseed";
    static constexpr const char* kRewardKey = "IsRewardPraise";

    bool isPareseed = false;
    // Kept with the rating state; nothing writes it.
    int ExitGameID = 0;

    // Reads isPareseed from the save (the current value when absent).
    void Init();
    // Records that the player has rated.
    void SavePraiseData();
    // Claims the rating reward: true when this call claimed it, false when it had been claimed
    // before (the caller then pays nothing).
    bool PraiseRewardCallBack();
};
