#pragma once

#include <string>

#include <nlohmann/json.hpp>

// Device facts gathered for the online services, from the native layer and the engine.
class DeviceUtils {
  public:
    // The "device" object of a feedback submission, members in this order: deviceType,
    // deviceManu, deviceBoard, deviceBrand, deviceModel, height, width (screen pixels),
    // buildVersion, network (1 connected, -1 not), mem (GiB), country, language, provider.
    static nlohmann::ordered_json GetDeviceData();

    static int GetDeviceType() { return 2; }
    static std::string GetProjectChannelSource() { return "Google"; }
    // Whole GiB of system memory, rounded up; 0 when unknown.
    static int GetDeviceMemory();
    static std::string GetSystemLanguage();
    // Anything but "notReachable" counts as connected (a host may answer "none" for a kind it
    // cannot name).
    static bool GetIsNetworkConnected();
};
