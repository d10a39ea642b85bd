#pragma once

#include "engine/core/Log.h"
#include "game/foundation/SceneSingleton.h"

// The build flavour.
enum class RunMode { Debug = 0, Release = 1 };

// The flavour this program was compiled as: Release when NDEBUG is defined.
#ifdef NDEBUG
inline constexpr RunMode kBuildRunMode = RunMode::Release;
#else
inline constexpr RunMode kBuildRunMode = RunMode::Debug;
#endif

// The log filter of a flavour: errors only in Release, everything in Debug.
constexpr eng::LogLevel LogFilterOf(RunMode mode) {
    return mode == RunMode::Release ? eng::LogLevel::Error : eng::LogLevel::Message;
}

// The build configuration object of the first scene. Its fields are scene settings: they are
// set before the object wakes (a scene template sets them before it activates its nodes).
// When it wakes it picks the event service of its run mode and sets the log filter from it
// (LogFilterOf): Release keeps errors only, Debug keeps everything and, unless the build is a
// trimmed package, adds the debug console beside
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
