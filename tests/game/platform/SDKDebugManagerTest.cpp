/*
 * Opens the SDK debug panel from its template and drives it with broadcasts, frames and button
 * clicks. The results are read from the panel's widgets, the log, the recorded host calls and the
 * stored ad counters. Closing or destroying the panel is part of the checks, because it listens on
 * the global EventCenter.
 */
#include <gtest/gtest.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRegistration.h"
#include "game/foundation/EventCenter.h"
#include "game/platform/SDKDebugManager.h"
#include "game/store/SDKLocalData.h"
#include "tests/game/platform/SdkFixture.h"

namespace {

class SDKDebugManagerTest : public test::SdkTest {
  protected:
    // The component types must be registered before Open builds the panel from its template.
    SDKDebugManagerTest() { eng::RegisterUiComponents(eng::ComponentRegistry::Instance()); }

    // The shipped panel, opened the way the debug console opens it.
    SDKDebugManager& Open() {
        SDKDebugManager* panel = SDKDebugManager::Open(eng::CreateCanvas(world(), "Debug", 20, 0));
        EXPECT_EQ(log().Count(eng::LogLevel::Warning), 0u) << "every widget is in the template";
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
    void Click(eng::Node& root, const char* button) {
        // Invokes the click handler directly, so a test needs no pointer input.
        root.Find(std::string("Buttons/") + button)->GetComponent<eng::Button>()->onClick.Invoke();
    }
};

TEST_F(SDKDebugManagerTest, LinesFailUntilTheirSdkReportsAndTheBarKeepsMoving) {
    SDKDebugManager& panel = Open();
    // One frame adds 0.001, which takes 0.9995 past 1 and resets the bar to 0. The next frame then
    // shows the bare step of 0.001.
    panel.progressFill->fillAmount = 0.9995f;
    RunFrames(1);
    EXPECT_EQ(panel.bannerState.text->text, "失败");
    EXPECT_FLOAT_EQ(panel.bannerState.text->color.r, 0.65f);
    EXPECT_FLOAT_EQ(panel.progressFill->fillAmount, 0) << "back to empty once full";

    EventCenter::Broadcast(SDKInitType::InitSuccess, SDKInitSuccessType::BannerInitSuccess);
    RunFrames(1);
    EXPECT_EQ(panel.bannerState.text->text, "成功");
    EXPECT_FLOAT_EQ(panel.bannerState.text->color.g, 0.65f);
    // The banner's success also marks the mediation line as successful, while the reward ad line
    // waits for its own report.
    EXPECT_EQ(panel.mediationState.text->text, "成功");
    EXPECT_EQ(panel.rewardAdState.text->text, "失败");
    EXPECT_NEAR(panel.progressFill->fillAmount, 0.001f, 1e-6f);

    // A listener left behind would be called for a panel that no longer exists, so the count has
    // to drop to 0.
    eng::Destroy(panel.node());
    RunFrames(1);
    EXPECT_EQ(EventCenter::ListenerCount(SDKInitType::InitSuccess), 0u);
}

TEST_F(SDKDebugManagerTest, LogsTheDeviceFactsWithoutTheFullDeviceId) {
    // The platform is swapped before Open because the facts are logged while the panel opens.
    NativeController::SetPlatform(std::make_unique<NativePlatformBase>());
    Open();
    for (const char* line :
         {"设备制造商：", "设备品牌：", "设备处理器：", "设备型号：", "国家：China", "是否是平板：",
          "当前网络类型：", "服务提供商：", "设备内存：", "项目发行渠道：Google", "系统语言：en"}) {
        EXPECT_TRUE(Logged(line)) << line;
    }
    const std::string id = NativeController::GetDeviceId();
    // All but the last four characters are masked: "ABCDEFGH" would be logged as "****EFGH". The
    // id comes from the platform, so the check is skipped when it has four characters or fewer.
    if (id.size() > 4) {
        EXPECT_FALSE(Logged(id));
        EXPECT_TRUE(
            Logged("设备ID：" + std::string(id.size() - 4, '*') + id.substr(id.size() - 4)));
    }
}

TEST_F(SDKDebugManagerTest, TestButtons) {
    SDKDebugManager& panel = Open();
    eng::Node& root = panel.node();
    for (const char* b : {"Bt_Short", "Bt_Medium", "Bt_Long", "Bt_Insert", "Bt_Reward", "Bt_Pay"}) {
        Click(root, b);
    }
    RunFor(1.0f);
    std::vector<eng::HostArgs> lengths;
    for (const auto& c : host->CallsOf("GameCallAndroid", "DoVibrator")) lengths.push_back(c.args);
    EXPECT_EQ(lengths, (std::vector<eng::HostArgs>{{30}, {100}, {500}}));
    // Both ad buttons were clicked, but only the reward counter goes up.
    EXPECT_EQ(SDKLocalData::RewardAdShowedCount(), 1);
    EXPECT_EQ(SDKLocalData::IntsertAdShowedCount(), 0);

    // Closing takes effect within the click: the node must count as dead before another frame
    // runs.
    Click(root, "Bt_Close");
    EXPECT_FALSE(root.IsAlive());
}

TEST_F(SDKDebugManagerTest, AMissingTemplateIsNamed) {
    eng::Node& canvas = eng::CreateCanvas(world(), "Debug", 20, 0);
    // The data folder of the test holds no panel template. Open must then return null and leave
    // the canvas without a half-built child.
    EXPECT_EQ(SDKDebugManager::Open(canvas, dataDir().path()), nullptr);
    EXPECT_TRUE(Logged("SDKDebugPanel.json", eng::LogLevel::Error));
    EXPECT_EQ(canvas.ChildCount(), 0u);
}

}  // namespace
