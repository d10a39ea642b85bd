#include "game/core/GameConfig.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/core/DebugConsole.h"

void GameConfig::Awake() {
    if (runMode == RunMode::Release) {
        eng::Log::SetFilter(eng::LogLevel::Error);
        return;
    }
    eng::Log::SetFilter(eng::LogLevel::Message);
    if (!isClipPackage) AddDebugConsole();
}

void GameConfig::AddDebugConsole() {
    eng::Node* parent = node().parent();
    if (!parent) parent = &node();
    parent->AddChild(kDebugConsoleName).AddComponent<DebugConsole>();
}
