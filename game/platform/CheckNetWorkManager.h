#pragma once

#include <functional>

#include "engine/core/Routine.h"
#include "game/foundation/SceneSingleton.h"

// The network watcher: from its creation it checks the connection after 0.3 s and then every
// 4 s (game time) for the whole run, showing the no-network panel above everything while the
// device is offline and hiding it once a connection returns.
class CheckNetWorkManager : public SceneSingleton<CheckNetWorkManager> {
  public:
    // Nothing to do: reading Instance() creates the watcher, which then runs on its own.
    void Init() {}
    // Whether the device reports a connection.
    bool NetWorkState() const;

    // Filled at start-up (ConnectGameHooks), because the panel sits above this folder: called on
    // every check with its result; shows the no-network panel while offline and hides it once
    // connected (loading the panel on the first check, whichever way it goes).
    static inline std::function<void(bool connected)> ShowStateHook;

  protected:
    void Awake() override;

  private:
    eng::Routine Watch();
    void Check();
};
