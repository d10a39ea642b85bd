#include "game/core/GameConfig.h"

#include "engine/assets/LooseFileSource.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/config/DataFolder.h"
#include "game/platform/DeviceUtils.h"

void GameConfig::Awake() {
    DeviceUtils::releaseRun = runMode == RunMode::Release;
    eng::Log::SetFilter(LogFilterOf(runMode));
    if (runMode == RunMode::Debug && !isClipPackage) AddDebugConsole();
}

void GameConfig::AddDebugConsole() {
    // Loading logs what is wrong (a missing or malformed file, naming it); the game runs on
    // without a console then.
    const eng::LooseFileSource resources(ResourcesFolder());
    const auto made = std::dynamic_pointer_cast<eng::Template>(
        resources.Load(std::string(kDebugConsoleName) + ".json", eng::AssetKind::Template));
    if (!made) return;
    eng::Node* parent = node().parent();
    if (!parent) parent = &node();
    made->Instantiate(*parent, resources).SetName(kDebugConsoleName);
}
