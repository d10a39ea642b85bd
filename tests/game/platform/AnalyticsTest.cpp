/*
 * Checks what the analytics calls hand to an attached sink, and that a detached one gets nothing.
 * The sink is shared by both controllers and outlives a test, so each test attaches its own
 * recorder and detaches it at the end. Events arrive in call order as a name with a list of typed
 * parameters, which the tests then read by index.
 */
#include <gtest/gtest.h>

#include "game/core/GameHooks.h"
#include "game/core/PlayerData.h"
#include "game/platform/AnalyticsController.h"
#include "game/platform/AnalyticsControllerClient.h"

namespace {

// Keeps each event in arrival order. The tests hold it by shared_ptr, so it can still be read
// after it is detached.
struct RecordingSink : AnalyticsSink {
    std::vector<std::pair<std::string, std::vector<AnalyticsParam>>> seen;
    void Record(const std::string& op, const std::vector<AnalyticsParam>& params) override {
        seen.emplace_back(op, params);
    }
};

TEST(Analytics, NothingAttachedSendsNothing) {
    auto sink = std::make_shared<RecordingSink>();
    AnalyticsController::AttachSink(sink);
    AnalyticsController::AttachSink(nullptr);
    AnalyticsControllerClient::AnalyticsUiOpen("地图");  // accepted, dropped
    AnalyticsController::UploadLoadingOverEvent(1.5f);
    AnalyticsController::SetCurrentLevelProperty(4);
    EXPECT_TRUE(sink->seen.empty()) << "a detached sink hears nothing more";
}

TEST(Analytics, AnAttachedSinkSeesLabelsAndParameters) {
    auto sink = std::make_shared<RecordingSink>();
    AnalyticsController::AttachSink(sink);
    AnalyticsControllerClient::AnalyticsUiClick(" PK【使用】按钮");
    AnalyticsControllerClient::AnalyticsCoinGet("PK", 200);
    AnalyticsControllerClient::AnalyticsUnlockDress(3, "直播换装", 2, 104, 1040001);
    for (float t : {0.5f, 1.5f, 2.5f, 2.6f}) AnalyticsController::UploadLoadingOverEvent(t);
    AnalyticsController::AttachSink(nullptr);

    // Three client calls and four loading times make 7 events; the loading times are at 3 to 6.
    ASSERT_EQ(sink->seen.size(), 7u);
    EXPECT_EQ(sink->seen[0].first, "AnalyticsUiClick");
    EXPECT_EQ(std::get<std::string>(sink->seen[0].second[0].second), " PK【使用】按钮");
    EXPECT_EQ(std::get<int>(sink->seen[1].second[1].second), 200);
    EXPECT_EQ(sink->seen[2].second.size(), 5u);
    std::vector<int> durations;
    for (std::size_t i = 3; i < 7; ++i) {
        EXPECT_EQ(sink->seen[i].second[0].first, "_duration");
        durations.push_back(std::get<int>(sink->seen[i].second[0].second));
    }
    // 0.5 gives 0 and 2.5 gives 2, where rounding halves up would give 1 and 3.
    EXPECT_EQ(durations, (std::vector<int>{0, 2, 2, 3})) << "halves round to even";
}

TEST(Analytics, StartLevelReportsTheSubCaseAboutToBePlayed) {
    ConnectGameHooks();
    auto sink = std::make_shared<RecordingSink>();
    AnalyticsController::AttachSink(sink);
    PlayerData::Level = 3;
    // With 9 and 10 listed under level 3, the report carries 11, not the level number. Once
    // CurPlayCase is 503, that number is reported instead.
    PlayerData::UseCase = {{3, {9, 10}}};
    AnalyticsController::UploadStartLevelEvent(false);
    PlayerData::CurPlayCase = 503;
    AnalyticsController::UploadStartLevelEvent(true);
    EXPECT_EQ(AnalyticsController::GetCurrentLevel(), 503);
    AnalyticsController::AttachSink(nullptr);
    // PlayerData is static, so the values set here would otherwise reach later tests.
    PlayerData::RestoreStartValues();

    ASSERT_EQ(sink->seen.size(), 2u);
    // Equality covers the type as well as the value: mode_level is an int, while the flag passed
    // in travels as the text "0" or "1".
    const std::vector<AnalyticsParam> first{{"mode_level", 11}, {"activity_param1", "0"}};
    const std::vector<AnalyticsParam> second{{"mode_level", 503}, {"activity_param1", "1"}};
    EXPECT_EQ(sink->seen[0], std::make_pair(std::string("UploadStartLevelEvent"), first));
    EXPECT_EQ(sink->seen[1].second, second);
}

}  // namespace
