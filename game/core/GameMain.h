#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

// The start-up object of the first scene. When it is created it fixes the engine settings the
// game relies on (60 frames per second; the engine tracks one touch only), switches the
// host's start-up ad on, opens the save store and applies the stored interface language.
// When it starts it links the screen effects to its unload and to the profile's diamonds, and
// shows the common background. Every frame it polls the resource manager,
// and after all of the frame's updates it lets the manager free what was released.
// Whenever the application loses focus it reports it, copies the profile into the save keys
// (once the profile has been loaded) and writes the global save file: the one moment progress
// reaches storage. Regaining focus does nothing.
class GameMain : public eng::Behaviour {
  public:
    static constexpr int kTargetFrameRate = 60;

    // The one start-up object; also the host of routines other parts start.
    static inline eng::Handle<GameMain> _instance;

    // Scene settings. Assets come from the loose-file tree instead of bundles.
    bool _isLoadEdit = false;
    // Ads are on: dress item cells show their video-unlock marker.
    bool _isLoadMovie = false;

    // Asks the engine to unload every asset nothing references any more and runs `action` once
    // in the first frame (from this one on) in which the unload reports done.
    void PlayUnLoadAs(std::function<void()> action);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

  private:
    eng::Routine unloadAsset(std::function<void()> action);

    eng::World::HookId endFrameHook_ = 0;
};
