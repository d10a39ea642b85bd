#pragma once

#include <array>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/EventNames.h"

// The SDK debug panel: one line per SDK with "成功" or "失败", a bar that keeps moving so a
// frozen frame shows, and test buttons (three vibrations, an interstitial, a rewarded video, a
// payment). Its widgets are found by child path when it wakes:
//   States/<line>/State   the Text of each line (crashReportState ... bannerState)
//   Progress/Fill         the filled Image
//   Buttons/Bt_Short, Bt_Medium, Bt_Long, Bt_Insert, Bt_Reward, Bt_Pay, Bt_Close
// A missing widget is logged with its path and left out. When it wakes it also logs the device
// facts, one line each.
class SDKDebugManager : public eng::Behaviour {
  public:
    struct Line {
        eng::Handle<eng::Text> text;
        bool success = false;
    };

    Line crashReportState;
    Line attributionState;
    Line cloudAnalyticsState;
    Line extraSdkState;
    Line payState;
    Line mediationState;
    Line rewardAdState;
    Line insertAdState;
    Line bannerState;
    eng::Handle<eng::Image> progressFill;

    // An SDK reported that it started.
    void SetSDKState(SDKInitSuccessType type);

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    // Each line with its name, in panel order.
    std::array<std::pair<const char*, Line*>, 9> Lines();
    void FindWidgets();
    void BindButtons();
    static void LogDeviceFacts();
};
