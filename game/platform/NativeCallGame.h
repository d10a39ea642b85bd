#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/host/HostMessages.h"

// The scene object the native side sends its messages to, by object name and method name.
// Place it on an active node named kObjectName in the first scene.
class NativeCallGame : public eng::Behaviour, public eng::HostMessageReceiver {
  public:
    // The object name the host app addresses.
    static constexpr std::string_view kObjectName = "NativeCallGame";

    // The host has decided that ads may start: runs SDKManager::InitMediationAds.
    void InitAdsMethod();

    bool OnHostMessage(std::string_view method, const std::string& argument) override;
};
