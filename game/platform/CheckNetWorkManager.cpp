/*
 * Awake starts a routine that keeps polling the connection state and hands each result to
 * ShowStateHook when one is set.
 */
#include "game/platform/CheckNetWorkManager.h"

#include "engine/core/Guard.h"
#include "game/platform/DeviceUtils.h"

namespace {
constexpr float kFirstCheck = 0.3f;  // seconds of game time
constexpr float kInterval = 4.0f;
}  // namespace

bool CheckNetWorkManager::NetWorkState() const {
    return DeviceUtils::GetIsNetworkConnected();
}

void CheckNetWorkManager::Awake() {
    StartRoutine(Watch());
}

eng::Routine CheckNetWorkManager::Watch() {
    co_await eng::Wait(kFirstCheck);
    while (true) {
        // A failing check is logged; the watcher keeps watching.
        eng::Guarded("CheckNetWorkManager.Check", [this] { Check(); });
        // The wait sits outside the guarded call, so a failed check also pauses before the next;
        // checks fall near 0.3, 4.3 and 8.3 s.
        co_await eng::Wait(kInterval);
    }
}

void CheckNetWorkManager::Check() {
    const bool connected = NetWorkState();
    if (ShowStateHook) ShowStateHook(connected);
}
