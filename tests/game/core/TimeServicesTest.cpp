/*
 * Steers the clock to check two time services: a component that adds game time to one of six
 * categories, and counters that store a moment under a key and report how long ago it was. The
 * category totals are static, so the first fixture zeroes them before and after each test. The
 * second installs a new manager whose storage and clock are hooks into fixture members, so a test
 * passes time by changing one variable. The destructor removes that manager while the members its
 * hooks refer to still exist.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/UserDataFolder.h"
#include "game/core/GameOnlyTime.h"
#include "game/core/PlayerData.h"
#include "game/core/TIO_TimeManager.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"

namespace {

using QX::TIO_TimeManager;
using TimeType = TIO_TimeManager::TimeType;

class GameOnlyTimeTest : public test::WorldTest {
  protected:
    GameOnlyTimeTest() { PlayerData::GameTime.fill(0); }
    ~GameOnlyTimeTest() override { PlayerData::GameTime.fill(0); }
};

TEST_F(GameOnlyTimeTest, CountsWholeSecondsOfGameTimeInTheCurrentCategory) {
    auto& counter = world().CreateNode("GameOnlyTime").AddComponent<GameOnlyTime>();
    EXPECT_EQ(GameOnlyTime::_instance.get(), &counter);
    RunFor(3.5f);
    EXPECT_EQ(PlayerData::GameTime, (std::array<int, 6>{})) << "no category set yet";

    counter.ChangeGameTypeId(4);
    RunFor(10);
    EXPECT_EQ(PlayerData::GameTime[4], 10);

    // At half time scale 10 s of running add 10 * 0.5 = 5 to category 2, while category 4 keeps
    // its 10.
    counter.ChangeGameTypeId(2);
    eng::Time::SetTimeScale(0.5f);
    RunFor(10);
    EXPECT_EQ(PlayerData::GameTime[2], 5) << "slowed game time counts slower";
    EXPECT_EQ(PlayerData::GameTime[4], 10);

    // Valid ids are 0 to 5, so 6 would index one past the array. It is refused and the current
    // category stays 2, whereas -1 is accepted and stops the counting.
    counter.ChangeGameTypeId(6);
    EXPECT_TRUE(Logged("no play-time category 6", eng::LogLevel::Error));
    EXPECT_EQ(counter.gametypeid, 2);
    counter.ChangeGameTypeId(-1);
    RunFor(4);
    EXPECT_EQ(PlayerData::GameTime[2], 5);
}

class OfflineTimeTest : public test::WorldTest {
  protected:
    OfflineTimeTest() : prefs(dataDir().path() / "preferences.json") {
        TIO_TimeManager::SetInstance(std::make_unique<TIO_TimeManager>());
        manager().preferences = [this] { return &prefs; };
        manager().now = [this] { return clock; };
    }
    ~OfflineTimeTest() override { TIO_TimeManager::SetInstance(nullptr); }

    TIO_TimeManager& manager() { return TIO_TimeManager::Instance(); }

    eng::Preferences prefs;
    TIO_TimeManager::Clock::time_point clock{std::chrono::seconds(1'700'000'000)};
};

TEST_F(OfflineTimeTest, MeasuresFromTheStoredMoment) {
    manager().SetOfflineTime("away");
    clock += std::chrono::seconds(90);
    // 90 s are 1.5 minutes. The int form drops the fraction and gives 1, and an unknown unit such
    // as 7 is treated as minutes.
    EXPECT_EQ(manager().GetOfflineTimeToInt(TimeType::Minute, "away"), 1);
    EXPECT_DOUBLE_EQ(manager().GetOfflineTimeToDouble(TimeType::Minute, "away"), 1.5);
    EXPECT_EQ(manager().GetOfflineTimeToInt(TimeType::Second, "away"), 90);
    EXPECT_DOUBLE_EQ(manager().GetOfflineTimeToDouble(TimeType::Hour, "away"), 0.025);
    EXPECT_EQ(manager().GetOfflineTimeToInt(static_cast<TimeType>(7), "away"), 1) << "minutes";

    // The clock is now 90 - 150 = -60 s from the stored moment; the negative difference is passed
    // on, not clamped to 0.
    clock -= std::chrono::seconds(150);
    EXPECT_EQ(manager().GetOfflineTimeToInt(TimeType::Second, "away"), -60) << "clock went back";

    eng::Preferences reread(prefs.file());
    TIO_TimeManager::Instance().preferences = [&reread] { return &reread; };
    EXPECT_EQ(manager().GetOfflineTimeToInt(TimeType::Second, "away"), -60) << "kept across runs";
}

TEST_F(OfflineTimeTest, ACounterNeverSetOrUnreadableStartsNow) {
    prefs.SetString("broken", "yesterday");
    // The first read of either key returns 0 and also stores the current moment, which is why a
    // read 30 s later gives 30.
    for (const char* key : {"fresh", "broken"}) {
        EXPECT_EQ(manager().GetOfflineTimeToDouble(TimeType::Second, key), 0) << key;
        clock += std::chrono::seconds(30);
        EXPECT_EQ(manager().GetOfflineTimeToInt(TimeType::Second, key), 30) << key;
    }
    EXPECT_TRUE(Logged("holds no moment", eng::LogLevel::Warning));

    manager().preferences = nullptr;
    manager().SetOfflineTime("lost");
    EXPECT_TRUE(Logged("the counter 'lost' is not kept", eng::LogLevel::Error));
    // The moment stored for "fresh" is 60 s old by now, so 0 shows that the earlier preferences
    // are no longer consulted.
    EXPECT_EQ(manager().GetOfflineTimeToInt(TimeType::Second, "fresh"), 0);
}

TEST_F(OfflineTimeTest, TheDefaultCountersFollowTheUserDataFolder) {
    manager().preferences = TIO_TimeManager::DefaultPreferences;
    manager().SetOfflineTime("away");
    clock += std::chrono::seconds(90);

    // The preferences of the first folder are closed when the folder changes: the counters must
    // not keep using them.
    test::TempDir other;
    eng::SetUserDataFolder(other.path());
    EXPECT_EQ(manager().GetOfflineTimeToInt(TimeType::Second, "away"), 0) << "a new folder";
    eng::SetUserDataFolder(dataDir().path());
    EXPECT_EQ(manager().GetOfflineTimeToInt(TimeType::Second, "away"), 90) << "read back from disk";
}

}  // namespace
