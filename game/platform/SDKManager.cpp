/*
 * Runs the SDK start-up in a fixed order: the identifier file is read before InitSDKID copies from
 * it, and that copy precedes the ad start, which reads SDKID.
 */
#include "game/platform/SDKManager.h"

#include "engine/core/Log.h"
#include "game/config/GlobalExcelData.h"
#include "game/platform/NativeController.h"
#include "game/platform/SDKID.h"
#include "game/platform/SDKIDSettings.h"

void SDKManager::InitSDK() {
    SDKIDSettings::Load(SDKIDSettings::DefaultFile());
    GlobalExcelData::LoadConfigDataTable();
    InitSDKID();
    InitMediationAds();
}

void SDKManager::InitSDKID() {
    eng::Log::Message("初始化SDKID");
    SDKID::InitIDs();
}

void SDKManager::InitMediationAds() {
    eng::Log::Message("初始化聚合广告");
    if (NativeController::CanInitAds() && InitAdsHook) InitAdsHook();
}
