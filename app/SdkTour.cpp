#include "app/SdkTour.h"

#include <memory>

#include "app/Gallery.h"
#include "app/Tour.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRegistration.h"
#include "game/foundation/EventCenter.h"
#include "game/platform/NativeController.h"
#include "game/platform/SDKDebugManager.h"

namespace app {
namespace {

// The panel as a tester sees it once two SDKs have reported: both colours of state show. The
// tour runs without a host app, so the device facts come from the engine's own platform.
void BuildSdkDebugPanel(eng::World& world) {
    eng::RegisterUiComponents(eng::ComponentRegistry::Instance());
    NativeController::SetPlatform(std::make_unique<NativePlatformBase>());
    SDKDebugManager::Open(eng::CreateCanvas(world, "Canvas", 0, MatchForScreen()));
    EventCenter::Broadcast(SDKInitType::InitSuccess, SDKInitSuccessType::AttributionInitSuccess);
    EventCenter::Broadcast(SDKInitType::InitSuccess, SDKInitSuccessType::RewardInitSuccess);
}

}  // namespace

void RegisterSdkTourStops() {
    Tour::Register({"SDKDebugPanel", BuildSdkDebugPanel, 200});
}

}  // namespace app
