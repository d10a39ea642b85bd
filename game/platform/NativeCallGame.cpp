/*
 * Starts the mediation ads when the host sends "InitAdsMethod", and reports other method names as
 * unhandled.
 */
#include "game/platform/NativeCallGame.h"

#include "game/platform/SDKManager.h"

void NativeCallGame::InitAdsMethod() {
    SDKManager::InitMediationAds();
}

bool NativeCallGame::OnHostMessage(std::string_view method, const std::string&) {
    if (method != "InitAdsMethod") return false;
    InitAdsMethod();
    return true;
}
