/*
 * Logs one fixed restore message, whatever the id, and grants nothing.
 */
#include "game/store/PayController.h"

#include "engine/core/Log.h"

void PayController::GetPayRewardItem(const std::string& id) {
    (void)id;
    eng::Log::Message("内购恢复成功");
}
