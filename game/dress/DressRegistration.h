#pragma once

// Hooks the wardrobe into the rest of the game; call once, when the first scene is built:
// - the profile: once it has loaded, DressData and then FitmentADData read their saved state
//   (PlayerData::InitDressDataHook);
// - the dress-up panel's back confirmation: the tip dialog (DressLinks::showTip).
void RegisterDress();
