/*
 * Collects device facts and sends player feedback to the event service as a signed JSON post.
 * UploadDeviceInfo picks the service address, has BuildEventPost assemble and sign the body around
 * GetDeviceData, then hands the result to NetworkController. Most facts come from
 * NativeController, whose host calls can throw eng::HostError; the upload turns that into a failed
 * callback, while direct callers of the getters receive the exception.
 */
#include "game/platform/DeviceUtils.h"

#include "engine/core/Log.h"
#include "engine/host/DeviceInfo.h"
#include "engine/host/Host.h"
#include "engine/ui/Screen.h"
#include "game/foundation/MD5Utils.h"
#include "game/foundation/TimeUtils.h"
#include "game/platform/CurrentBundleVersion.h"
#include "game/platform/NativeController.h"
#include "game/platform/NetworkController.h"
#include "game/platform/SDKID.h"
#include "game/platform/ServiceSettings.h"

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
    // Sent as a number, 1 when connected and -1 when not, rather than as a bool.
    data["network"] = GetIsNetworkConnected() ? 1 : -1;
    data["mem"] = GetDeviceMemory();
    data["country"] = NativeController::GetCountry();
    data["language"] = NativeController::GetLanguage();
    data["provider"] = NativeController::GetProvider();
    return data;
}

int DeviceUtils::GetDeviceMemory() {
    const long long mebibytes = eng::ReadDeviceFacts().memoryMiB;
    // Rounds up to whole GiB, so 3800 MiB gives 4, exactly 4096 also gives 4, and 0 stays 0.
    return static_cast<int>((mebibytes + 1023) / 1024);
}

std::string DeviceUtils::GetSystemLanguage() {
    return NativeController::GetLanguage();
}

bool DeviceUtils::GetIsNetworkConnected() {
    // Any text other than this exact one counts as connected, including an empty answer.
    return NativeController::GetNetwork() != "notReachable";
}

DeviceUtils::EventPost DeviceUtils::BuildEventPost(int toggleType, const std::string& emailText,
                                                   const std::string& dialogText,
                                                   const std::string& requestTime) {
    nlohmann::ordered_json eventInfo;
    eventInfo["projectChannel"] = GetProjectChannelSource();
    eventInfo["projectVersion"] = CurrentBundleVersion::version;
    eventInfo["type"] = "1-" + std::to_string(toggleType);
    eventInfo["email"] = emailText;
    eventInfo["content"] = dialogText;
    const std::string deviceNum = NativeController::GetDeviceId();
    // The members in ascending key order, as the service signs them.
    nlohmann::ordered_json body;
    // ordered_json keeps insertion order, so these four assignments must stay in this sequence.
    body["device"] = GetDeviceData();
    body["deviceNum"] = deviceNum;
    body["eventInfo"] = std::move(eventInfo);
    body["projectId"] = SDKID::ProjectId;
    EventPost post;
    // Compact output without indentation. Invalid UTF-8 in the player's text is replaced instead
    // of making dump throw.
    post.postData = body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    post.requestTime = requestTime;
    // The signature covers the serialized text itself, so postData must be sent byte for byte as
    // built here; serializing again with other spacing or key order would no longer match.
    post.apiSign = MD5Utils::GetMD5Hash(SDKID::ProjectId + ":" + deviceNum + ":" + requestTime +
                                        ":" + post.postData);
    return post;
}

void DeviceUtils::UploadDeviceInfo(int toggleType, const std::string& emailText,
                                   const std::string& dialogText,
                                   eng::Delegate<void(bool, const std::string&)> completeCallback) {
    const std::string& base = ServiceSettings::Current().EventBase(releaseRun);
    if (base.empty()) {
        eng::Log::Message("DeviceUtils: the event service is off; the feedback was not sent");
        // Runs the callback before UploadDeviceInfo returns, so callers must be ready for an
        // immediate answer.
        completeCallback(false, std::string());
        return;
    }
    EventPost post;
    try {
        post = BuildEventPost(toggleType, emailText, dialogText, TimeUtils::GetUTCTime());
    } catch (const eng::HostError& e) {
        // The device facts come from the host; without them there is nothing to send, and the
        // caller still hears back once.
        eng::Log::Error(std::string("DeviceUtils: the feedback was not sent: ") + e.what());
        completeCallback(false, std::string());
        return;
    }
    // The time in the query and in the header is the one that was signed, taken once from post,
    // because reading the clock again could give a different value.
    NetworkController::PostRequest(base + kSubmitPath + "?requestTime=" + post.requestTime,
                                   post.postData,
                                   {{"apiSign", post.apiSign}, {"requestTime", post.requestTime}},
                                   std::move(completeCallback));
}
