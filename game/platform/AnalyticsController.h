#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/platform/AnalyticsSink.h"

enum class RewardAdEventType {
    展示按钮 = 0,  // button shown
    点击按钮 = 1,  // button pressed
    无广告 = 2,    // no ad
    播放广告 = 3,  // ad played
    成功领奖 = 4,  // reward granted
    关闭广告 = 5,  // ad closed
};

enum class InsertAdEventType {
    检查插屏是否可播 = 0,  // check whether an interstitial may play
    需要播放插屏 = 1,      // interstitial due
    无广告 = 2,            // no ad
    播放广告 = 3,          // ad played
};

// SDK-level analytics: user properties and events. Nothing is sent unless a sink is attached.
// Main thread only.
class AnalyticsController {
  public:
    // Attaches (or, with null, detaches) the sink every analytics report goes to.
    static void AttachSink(std::shared_ptr<AnalyticsSink> sink);

    static void SetCurrentLevelProperty(int level);
    static void SetABTest1GroupProperty(const std::string& group);
    static void SetABTest2GroupProperty(const std::string& group);
    static void SetFirstInstallVersionProperty(const std::string& version);
    static void SetCurrentInstallVersionProperty(const std::string& version);
    static void SetAttributionSourceProperty(const std::string& source);
    static void SetDeviceMemorySizeProperty(int megabytes);
    static void SetDeviceIsPadProperty(bool isPad);
    static void SetTotalGameTimeProperty(int seconds);

    static void Event(const std::string& eventID);
    static void Event(const std::string& eventID, const std::string& propertyKey,
                      const AnalyticsValue& propertyValue);
    static void Event(const std::string& eventID,
                      const std::map<std::string, AnalyticsValue>& values);
    // Alternating names and values: name, value, name, value, ...
    static void Event(const std::string& eventID,
                      const std::vector<AnalyticsValue>& namesAndValues);

    static void UploadLoadingStartEvent(int currentVersionLaunchCount, bool isInstalledFirstLaunch,
                                        bool isTodayFirstLaunch);
    // Reports "_duration" = loadingTime rounded to the nearest integer, halves to even.
    static void UploadLoadingOverEvent(float loadingTime);
    // Reports "mode_level" = the sub-case about to be played and "activity_param1" = "1" when it
    // is played again, else "0".
    static void UploadStartLevelEvent(bool isReset);
    // The sub-case about to be played (PlayerData::GetCurSmallCase, through CurrentLevelHook;
    // 0 while the hook is unset).
    static int GetCurrentLevel();
    // Filled at start-up (ConnectGameHooks): the profile sits above this folder.
    static inline std::function<int()> CurrentLevelHook;
    static void UploadRewardAdEvent(RewardAdEventType type, const std::string& source);
    static void UploadInsertAdEvent(InsertAdEventType type, const std::string& source);
};
