#pragma once

#include <string>

// The events of the game's bus. Each value is an event key; two values of different enumerations
// are different events even when their numbers are equal.

enum class CommonEventName {
    UpdateFans = 0,     // no arguments
    UpdateDiamond = 1,  // no arguments
    UpdatePower = 2,
    UpdateRoom = 3,
    UpdatePowerTime = 4,
    UpdateLa = 5,  // int: the new language index
    UpdatePay = 6,
    ShowGuide = 7,
};

enum class DressEnumType {
    UpdateDressGroup = 100,  // BigEquipType: the slot group just opened
    AddFans = 101,           // no arguments
    OneLiveShowDressBtn = 102,
    OnBuyInsetAd = 103,  // no arguments
    OnBuyRewardAd = 104,
    OpenSubscriptionPanel = 105,
};

// Raised whenever the stored count of shown interstitial or rewarded ads changes.
enum class AdsEvent {
    广告次数变化 = 0,  // no arguments
};

enum class SDKInitSuccessType {
    AttributionInitSuccess = 0,
    PayInitSuccess = 1,
    RewardInitSuccess = 2,
    InsertInitSuccess = 3,
    BannerInitSuccess = 4,
};

enum class SDKInitType {
    InitSuccess = 0,  // SDKInitSuccessType
};

// The name of an event value as the bus prints it in its messages ("UpdateLa"); other
// enumerations print their number.
std::string EventValueName(CommonEventName e);
std::string EventValueName(DressEnumType e);
std::string EventValueName(AdsEvent e);
std::string EventValueName(SDKInitType e);
template <class E>
std::string EventValueName(E e) {
    return std::to_string(static_cast<long long>(e));
}
