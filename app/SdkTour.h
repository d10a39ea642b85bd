#pragma once

namespace app {

// Registers the tour stop of the SDK debug panel ("SDKDebugPanel").
void RegisterSdkTourStops();

}  // namespace app
