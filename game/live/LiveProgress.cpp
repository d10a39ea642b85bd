/*
 * Saves the player's profile first and only then syncs the global data.
 */
#include "game/live/LiveProgress.h"

#include "game/core/LocalDataManager.h"
#include "game/core/PlayerData.h"

namespace LiveProgress {

void Persist() {
    PlayerData::SaveData();
    QX::LocalDataManager::Instance().SyncGlobleData();
}

}  // namespace LiveProgress
