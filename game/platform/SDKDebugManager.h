#pragma once

#include <array>
#include <utility>

#include <filesystem>
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/DataFolder.h"
#include "game/foundation/EventNames.h"

// The SDK debug panel: one line per SDK with "成功" or "失败", a bar that keeps moving so a
// frozen frame shows, and test buttons (three vibrations, an interstitial, a rewarded video, a
// payment), opened from the debug console with Open. Its widgets are found by child path when
// it wakes:
//   States/<line>/State   the Text of each line (crashReportState ... bannerState)
//   Progress/Fill         the filled Image
//   Buttons/Bt_Short, Bt_Medium, Bt_Long, Bt_Insert, Bt_Reward, Bt_Pay, Bt_Close
// A missing widget is logged with its path and left out. When it wakes it also logs the device
// facts, one line each.
class SDKDebugManager : public eng::Behaviour {
  public:
    // The panel's template in the built-in resources folder.
    static constexpr const char* kTemplate = "SDKDebugPanel.json";

    // Builds the panel from kTemplate in `resourcesFolder` as the last child of `parent` (a
    // canvas). Null, with the error logged naming the file, when the template is missing or
    // damaged. Close removes it again.
    static SDKDebugManager* Open(eng::Node& parent,
                                 const std::filesystem::path& resourcesFolder = ResourcesFolder());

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

    // Filled at start-up (ConnectGameHooks), because the ad facade sits above this folder: the
    // test buttons' interstitial and rewarded video (no label, no reward). Unset, they do nothing.
    static inline std::function<void()> PlayInsertAdHook;
    static inline std::function<void()> PlayRewardAdHook;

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
