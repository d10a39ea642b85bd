#pragma once

// Connects the hooks through which the folders below the screens reach what sits above them
// (the profile, the loader, the panels, the ad facade), so that no low folder includes a higher
// one:
//   QX::Tools::LoadMaterialHook     -> ResourceFramework::Loader::LoadAsset<eng::Material>
//   QX::Tools::OpenPraiseHook       -> PlayerData::isshowgooddes = true, the good-review prompt
//   AppReview::ReviewOverHook       -> PraiseData::SavePraiseData (the player has rated)
//   PlayerData::SoundSwitchesHook   -> the sound player's effect and music switches
//   AnalyticsController::CurrentLevelHook -> PlayerData::GetCurSmallCase
//   CheckNetWorkManager::ShowStateHook    -> NetWorkPanel shown offline, hidden online
//   SDKManager::InitAdsHook         -> AdsController::Init
//   SDKDebugManager::PlayInsertAdHook / PlayRewardAdHook -> AdsController with no label
// The start-up object calls it when it wakes; the executable calls it before the SDK start-up.
// Calling it again changes nothing. Main thread.
void ConnectGameHooks();
