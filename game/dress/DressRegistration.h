#pragma once

// Hooks the wardrobe into the rest of the game; call once, when the first scene is built:
// - the profile: once it has loaded, DressData and then FitmentADData read their saved state
//   (PlayerData::InitDressDataHook);
// - the shop: suits unlocked and worn by the main character, the dress-up panel's refresh,
//   one-live check and state, through its live instance only (UiShop::links);
// - the photo studio: the main character's animations and zooms, and its rising tips
//   (CutPanel::links);
// - the dress-up panel's back confirmation: the tip dialog (DressLinks::showTip).
void RegisterDress();
