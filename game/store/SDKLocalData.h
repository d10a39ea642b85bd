#pragma once

#include <chrono>
#include <string>

// The SDK layer's own values, kept in the engine's preferences (not in the save file) and
// written as they change. Flags are stored as ints and read as true exactly when the int is 1.
// Main thread.
class SDKLocalData {
  public:
    static int OnLineTime();  // default 0
    static void SetOnLineTime(int value);
    static int TotalOnLineTime();  // default 0
    static void SetTotalOnLineTime(int value);

    static bool IsRemovedAds();  // default false
    static void SetIsRemovedAds(bool value);
    static bool IsRestoredPurchases();  // default false
    static void SetIsRestoredPurchases(bool value);
    // The player was sent to rate the game.
    static bool IsPraised();  // default false
    static void SetIsPraised(bool value);
    static bool IsNewUser();  // default true
    static void SetIsNewUser(bool value);
    // Came to the game on their own, not through an ad.
    static bool IsNatureUser();  // default false
    static void SetIsNatureUser(bool value);

    // Interstitials closed and rewarded videos completed with a reward. Writing either raises
    // AdsEvent::广告次数变化.
    static int IntsertAdShowedCount();  // default 0
    static void SetIntsertAdShowedCount(int value);
    static int RewardAdShowedCount();  // default 0
    static void SetRewardAdShowedCount(int value);

    static std::string FirstInstallVersion();  // default ""
    static void SetFirstInstallVersion(const std::string& value);
    static int CurrentVersionLaunchCount();  // default 1
    static void SetCurrentVersionLaunchCount(int value);

    // True on the first call of a local calendar day: the day is then remembered under
    // "lastDay". A "lastDay" that is absent or unreadable counts as yesterday.
    static bool IsTodayFirstLaunch();
    static bool IsTodayFirstLaunch(std::chrono::system_clock::time_point now);
};
