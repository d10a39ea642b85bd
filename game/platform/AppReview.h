#pragma once

#include <functional>

#include "engine/core/Routine.h"
#include "game/foundation/SceneSingleton.h"

// The store's in-app review. OpenReview goes through the native facade; the Android platform
// object calls back into OpenAndroidReview, which asks the host's store review client for a
// review flow and launches it. The routine runs on this scene object of its own, so it outlives
// the panel that asked. The store decides whether anything is shown (on a desktop the host opens
// the store page setting, or shows nothing); the game gets no rating back, and errors are only
// logged. Main thread.
class AppReview : public SceneSingleton<AppReview> {
  public:
    // Filled at start-up (ConnectGameHooks), because the profile sits above this folder: told
    // when a review flow has run to its end without an error (the player has been asked to
    // rate in the store). Unset, nothing is recorded.
    static inline std::function<void()> ReviewOverHook;

    static void OpenReview();
    // Starts the review routine; a host without the review client is logged and nothing runs.
    static void OpenAndroidReview();

  private:
    eng::Routine Review();
};
