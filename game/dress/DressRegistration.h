#pragma once

// Hands the wardrobe's start-up to the profile: once the profile has loaded, DressData and then
// FitmentADData read their saved state (PlayerData::InitDressDataHook). Call once, when the first
// scene is built.
void RegisterDress();
