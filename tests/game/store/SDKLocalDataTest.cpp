/*
 * Checks the stored SDK facts about the player: their defaults, how flags are encoded, and the
 * once-a-day launch test. Setters write through the shared EngineData preferences, and the tests
 * read back through SDKLocalData, EngineData or a fresh look at the file.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "game/platform/EngineData.h"
#include "game/store/SDKLocalData.h"
#include "tests/game/platform/SdkFixture.h"

namespace {

using Clock = std::chrono::system_clock;

class SDKLocalDataTest : public test::SdkTest {};

// Local noon of a calendar day.
Clock::time_point LocalNoon(int year, int month, int day) {
    std::tm t{};
    // The tm structure counts years from 1900 and months from 0, so 2026-12-23 becomes 126, 11,
    // 23.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = 12;
    // A negative value lets mktime work out whether daylight saving applies on that day.
    t.tm_isdst = -1;
    return Clock::from_time_t(std::mktime(&t));
}

TEST_F(SDKLocalDataTest, AFreshInstallReadsTheDefaults) {
    EXPECT_TRUE(SDKLocalData::IsNewUser());
    EXPECT_FALSE(SDKLocalData::IsNatureUser());
    EXPECT_FALSE(SDKLocalData::IsRemovedAds());
    EXPECT_FALSE(SDKLocalData::IsRestoredPurchases());
    EXPECT_FALSE(SDKLocalData::IsPraised());
    EXPECT_EQ(SDKLocalData::CurrentVersionLaunchCount(), 1);
    EXPECT_EQ(SDKLocalData::FirstInstallVersion(), "");
    EXPECT_EQ(SDKLocalData::OnLineTime() + SDKLocalData::TotalOnLineTime(), 0);
    EXPECT_EQ(SDKLocalData::IntsertAdShowedCount() + SDKLocalData::RewardAdShowedCount(), 0);
    // The default of true comes from the read itself; the key is still absent afterwards.
    EXPECT_FALSE(EngineData::Instance().HasKey("IsNewUser")) << "reading stores nothing";
}

TEST_F(SDKLocalDataTest, FlagsAreIntsThatReadTrueOnlyAsOne) {
    SDKLocalData::SetIsRemovedAds(true);
    SDKLocalData::SetIsNewUser(false);
    EXPECT_EQ(Stored()->GetInt("IsRemovedAds"), 1);
    EXPECT_TRUE(SDKLocalData::IsRemovedAds());
    EXPECT_FALSE(SDKLocalData::IsNewUser());

    // Written past the setter to show that the reader compares with 1 and does not accept just any
    // nonzero number.
    EngineData::Instance().SetInt("IsPraised", 2);
    EXPECT_FALSE(SDKLocalData::IsPraised());
}

TEST_F(SDKLocalDataTest, FirstLaunchOfTheDay) {
    const auto today = LocalNoon(2026, 12, 23);
    struct Case {
        const char* lastDay;  // null: never launched
        bool first;
    };
    // Now is noon on 2026-12-23. Any time on that day counts as the same day, even 23:59:59, which
    // is still ahead. The November row has a higher day number and the 2025 row the same day and
    // month, so month and year must be compared too. Text that is no date counts as a first
    // launch.
    const Case cases[] = {
        {nullptr, true},
        {"2026-12-23 08:00:00", false},
        {"2026-12-23 23:59:59", false},
        {"2026-12-22 12:00:00", true},
        {"2026-11-30 12:00:00", true},
        {"2025-12-23 12:00:00", true},
        {"not a date", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastDay ? c.lastDay : "absent");
        if (c.lastDay) {
            EngineData::Instance().SetString("lastDay", c.lastDay);
        } else {
            EngineData::Instance().Delete("lastDay");
        }
        EXPECT_EQ(SDKLocalData::IsTodayFirstLaunch(today), c.first);
        if (c.first) {
            // A first launch stores today's date, which is why asking again with the same moment
            // gives false.
            EXPECT_EQ(EngineData::Instance().GetString("lastDay").substr(0, 10), "2026-12-23");
            EXPECT_FALSE(SDKLocalData::IsTodayFirstLaunch(today)) << "once per day";
        }
    }
}

}  // namespace
