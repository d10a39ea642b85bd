#pragma once

namespace app {

// Registers the tour stops of the photo studio, the growth rewards, the shop and the dialogs:
// "CutPanel", "CutPanelPreview" (a captured picture shown), "GrowCutPanel", "GrowRewardPanel",
// "UiShop", "UiNoAd" and "UiTip0" to "UiTip5" (each button layout).
void RegisterPhotoTourStops();

}  // namespace app
