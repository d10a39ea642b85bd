#pragma once

#include "game/foundation/SceneSingleton.h"

// The build flavour.
enum class RunMode { Debug = 0, Release = 1 };

// The build configuration object of the first scene. Its fields are scene settings: they are
// set before the object wakes (a scene template sets them before it activates its nodes).
// When it wakes it sets the log filter from the run mode: Release keeps errors only, Debug
// keeps everything and, unless the build is a trimmed package, adds the debug console beside
// this object: the template "DebugConsole.json" of the built-in resources folder (its
// components must be registered, RegisterCoreComponents).
class GameConfig : public SceneSingleton<GameConfig> {
  public:
    static constexpr const char* kDebugConsoleName = "DebugConsole";

    RunMode runMode = RunMode::Release;
    // A trimmed package: no debug console even in Debug mode.
    bool isClipPackage = false;

  protected:
    void Awake() override;

  private:
    void AddDebugConsole();
};
