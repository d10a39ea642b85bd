#include "game/platform/DeviceUtils.h"

#include "engine/host/DeviceInfo.h"
#include "engine/ui/Screen.h"
#include "game/platform/CurrentBundleVersion.h"
#include "game/platform/NativeController.h"

nlohmann::ordered_json DeviceUtils::GetDeviceData() {
    nlohmann::ordered_json data;
    data["deviceType"] = GetDeviceType();
    data["deviceManu"] = NativeController::GetDeviceManu();
    data["deviceBoard"] = NativeController::GetDeviceBoard();
    data["deviceBrand"] = NativeController::GetDeviceBrand();
    data["deviceModel"] = NativeController::GetDeviceModel();
    data["height"] = eng::Screen::height();
    data["width"] = eng::Screen::width();
    data["buildVersion"] = CurrentBundleVersion::version;
    data["network"] = GetIsNetworkConnected() ? 1 : -1;
    data["mem"] = GetDeviceMemory();
    data["country"] = NativeController::GetCountry();
    data["language"] = NativeController::GetLanguage();
    data["provider"] = NativeController::GetProvider();
    return data;
}

int DeviceUtils::GetDeviceMemory() {
    const long long mebibytes = eng::ReadDeviceFacts().memoryMiB;
    return static_cast<int>((mebibytes + 1023) / 1024);
}

std::string DeviceUtils::GetSystemLanguage() {
    return NativeController::GetLanguage();
}

bool DeviceUtils::GetIsNetworkConnected() {
    return NativeController::GetNetwork() != "notReachable";
}
