#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Delegate.h"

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

    // Whether this is a release run: the event post then goes to the release service, else to
    // the test service. The build configuration object sets it from its run mode.
    static inline bool releaseRun = true;

    // A signed event post: the compact JSON body (members device, deviceNum, eventInfo,
    // projectId; eventInfo's in its own order), the request time and the signature
    // md5(projectId ":" deviceNum ":" requestTime ":" postData) in lower-case hexadecimal. The
    // signed bytes are the bytes sent.
    struct EventPost {
        std::string postData;
        std::string requestTime;
        std::string apiSign;
    };
    static EventPost BuildEventPost(int toggleType, const std::string& emailText,
                                    const std::string& dialogText, const std::string& requestTime);

    // Posts a feedback event of type "1-<toggleType>" to the event service of this run, signed
    // with the current request time. `completeCallback(success, reply text)` runs once on the main
    // thread (skipped when its owner is gone); at once with false when the service is off.
    static void UploadDeviceInfo(int toggleType, const std::string& emailText,
                                 const std::string& dialogText,
                                 eng::Delegate<void(bool, const std::string&)> completeCallback);

    static constexpr const char* kSubmitPath = "/api/tovel/event/v1/submit";
};
