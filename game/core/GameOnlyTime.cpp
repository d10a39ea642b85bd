#include "game/core/GameOnlyTime.h"

#include "engine/core/Log.h"
#include "game/core/PlayerData.h"

void GameOnlyTime::Awake() {
    _instance = this;
    gametypeid = -1;
}

void GameOnlyTime::Start() {
    StartRoutine(CountPlayTime());
}

void GameOnlyTime::ChangeGameTypeId(int id) {
    if (id < -1 || id >= static_cast<int>(PlayerData::GameTime.size())) {
        eng::Log::Error("GameOnlyTime.ChangeGameTypeId: no play-time category " +
                        std::to_string(id));
        return;
    }
    gametypeid = id;
}

eng::Routine GameOnlyTime::CountPlayTime() {
    while (true) {
        co_await eng::Wait(1.0f);
        if (gametypeid != -1) ++PlayerData::GameTime[static_cast<std::size_t>(gametypeid)];
    }
}
