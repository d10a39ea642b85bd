/*
 * Checks the profile's rules for progress, currencies and the ranking list against tables of
 * inputs and expected results. PlayerData keeps its state in static members, so a test sets the
 * ones it needs, calls a method and compares the members or the result; the fixture restores the
 * start values around each test. The numbers rest on four sub-cases per level, where level L owns
 * 4L-3 to 4L, and on a ranking list of three top rows followed by seven rows around the player.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Delegate.h"
#include "game/core/EaseUse.h"
#include "game/foundation/EventCenter.h"
#include "tests/game/core/ProfileFixture.h"

namespace {

class PlayerDataTest : public test::ProfileTest {
  protected:
    // Counts the broadcasts of an event while the test runs.
    struct Listen {
        // The body runs after the three members are initialised, so counter is complete when it is
        // registered. The destructor takes it off the same event before the object it points to is
        // gone.
        explicit Listen(CommonEventName e) : event(e) { EventCenter::AddListener(event, counter); }
        ~Listen() { EventCenter::RemoveListener(event, counter); }
        CommonEventName event;
        int count = 0;
        // The lambda holds this object's address, so a Listen must stay where it was built: a
        // copy's counter would add to the first object's count.
        eng::Delegate<void()> counter{[this] { ++count; }};
    };
};

TEST_F(PlayerDataTest, NextSubCaseFollowsTheProgressUpToTheLastOne) {
    struct Case {
        int level;
        eng::IntList passed;  // in the current case; none when empty
        int curPlayCase;
        int expected;
    };
    // Level 3 with 9 and 10 passed gives 11, while level 10 with 37 to 40 passed stays at 40. A
    // case in play above 500 is returned as it is, so 501 wins over the progress but 500 still
    // gives 6.
    const Case cases[] = {
        {1, {}, -1, 1},     {3, {9, 10}, -1, 11}, {10, {37, 38, 39, 40}, -1, 40},
        {2, {5}, 501, 501}, {2, {5}, 500, 6},     {4, {13, 14, 15}, 1200, 1200},
    };
    for (const Case& c : cases) {
        PlayerData::Level = c.level;
        PlayerData::UseCase.clear();
        // An empty list leaves the level without an entry, so the lookup has to cope with a
        // missing key.
        if (!c.passed.empty()) PlayerData::UseCase[c.level] = c.passed;
        PlayerData::CurPlayCase = c.curPlayCase;
        EXPECT_EQ(PlayerData::GetCurSmallCase(), c.expected)
            << "level " << c.level << ", case in play " << c.curPlayCase;
    }
    PlayerData::UseCase.clear();
    // A lookup with operator[] would insert an empty list for level 1, and the second check would
    // find it.
    EXPECT_TRUE(PlayerData::GetCurLiveCase(1).empty());
    EXPECT_TRUE(PlayerData::UseCase.empty()) << "reading a case adds no entry";
}

TEST_F(PlayerDataTest, PassedSubCasesAreRecordedOnce) {
    struct Step {
        int needCase, smallCase;
        const char* error;  // logged instead of recording; null when recorded
    };
    // The steps build on each other: 5 is refused the second time because the first step recorded
    // it. 1000 is accepted and 1001 refused, which marks both sides of the limit.
    const Step steps[] = {
        {2, 5, nullptr},       {2, 5, "这个子关卡已通过 请检查5"},
        {2, 1001, "特殊关卡"}, {2, 1000, nullptr},
        {3, 9, nullptr},
    };
    for (const Step& s : steps) {
        log().Clear();
        // A copy, not a reference, so a refused step can be compared with the map as it was before
        // the call.
        const eng::IntListMap before = PlayerData::UseCase;
        PlayerData::AddSmallCase(s.needCase, s.smallCase);
        if (s.error) {
            EXPECT_TRUE(Logged(s.error, eng::LogLevel::Error)) << s.smallCase;
            EXPECT_EQ(PlayerData::UseCase, before) << s.smallCase;
        } else {
            EXPECT_EQ(log().Count(eng::LogLevel::Error), 0u) << s.smallCase;
        }
    }
    EXPECT_EQ(PlayerData::UseCase, (eng::IntListMap{{2, {5, 1000}}, {3, {9}}}));
}

TEST_F(PlayerDataTest, LevelStopsAtTheLastCase) {
    PlayerData::Level = 9;
    // Level 10 already has 37 passed, so a step up that put an empty list in its place would show.
    PlayerData::UseCase = {{9, {33, 34, 35, 36}}, {10, {37}}};
    PlayerData::CostLv(1);
    EXPECT_EQ(PlayerData::Level, 10);
    EXPECT_EQ(PlayerData::UseCase[10], eng::IntList{37}) << "an existing entry is kept";
    PlayerData::CostLv(1);
    EXPECT_EQ(PlayerData::Level, 10) << "at the maximum nothing changes";

    PlayerData::Level = 4;
    PlayerData::CostLv(2);
    EXPECT_EQ(PlayerData::Level, 6);
    // contains has to come first, because operator[] would create the very entry that is being
    // checked.
    EXPECT_TRUE(PlayerData::UseCase.contains(6) && PlayerData::UseCase[6].empty());
}

TEST_F(PlayerDataTest, CurrenciesChangeWithTheirEvent) {
    Listen diamonds(CommonEventName::UpdateDiamond);
    Listen fans(CommonEventName::UpdateFans);
    PlayerData::Diamond = 100;
    // CostDiamond takes its argument off the balance: 101 out of 100 is refused without a
    // broadcast, 100 leaves exactly 0, and -300 adds 300. The two accepted calls make the count of
    // 2.
    EXPECT_FALSE(PlayerData::CostDiamond(101));
    EXPECT_EQ(PlayerData::Diamond, 100);
    EXPECT_EQ(diamonds.count, 0);
    EXPECT_TRUE(PlayerData::CostDiamond(100));
    EXPECT_EQ(PlayerData::Diamond, 0);
    EXPECT_TRUE(PlayerData::CostDiamond(-300));
    EXPECT_EQ(PlayerData::Diamond, 300);
    EXPECT_EQ(diamonds.count, 2);

    // CostFans adds its argument, the opposite sign to CostDiamond, so -20 from the start value 0
    // gives -20.
    PlayerData::CostFans(-20);
    EXPECT_EQ(PlayerData::Fans, -20) << "fans have no bounds";
    EXPECT_EQ(fans.count, 1);
}

TEST_F(PlayerDataTest, RankingListAroundThePlayer) {
    struct Case {
        // An argument of 0 asks for storedRank; the other arguments here are the rank itself.
        int argument, storedRank, fans;
        std::array<int, 10> ranks;
        std::vector<int> playerSlots;
    };
    // Slots 0 to 2 hold ranks 1 to 3. Slots 3 to 9 hold the player with three neighbours on each
    // side, so rank 8 shows 5 to 11, while ranks 2 and 7 get the window 1 to 7. Rank 2 is
    // therefore in both parts and the player fills slots 1 and 4.
    const Case cases[] = {
        {8, 10000, 7, {1, 2, 3, 5, 6, 7, 8, 9, 10, 11}, {6}},
        {2, 10000, 7, {1, 2, 3, 1, 2, 3, 4, 5, 6, 7}, {1, 4}},
        {0, 10000, 50, {1, 2, 3, 9997, 9998, 9999, 10000, 10001, 10002, 10003}, {6}},
        {0, 10, 50, {1, 2, 3, 7, 8, 9, 10, 11, 12, 13}, {6}},
        {7, 10000, 0, {1, 2, 3, 1, 2, 3, 4, 5, 6, 7}, {9}},
    };
    PlayerData::iconindex = 6;
    PlayerData::name = "Ayla";
    for (const Case& c : cases) {
        PlayerData::Rank = c.storedRank;
        PlayerData::Fans = c.fans;
        PlayerData::GetRankPeopleList(c.argument);
        ASSERT_TRUE(PlayerData::rankPeoples);
        const auto& rows = *PlayerData::rankPeoples;
        for (std::size_t slot = 0; slot < 10; ++slot) {
            const RankPeople& row = rows[slot];
            SCOPED_TRACE("rank " + std::to_string(c.argument) + ", slot " + std::to_string(slot));
            EXPECT_EQ(row.ranknub, c.ranks[slot]);
            const bool player = std::find(c.playerSlots.begin(), c.playerSlots.end(),
                                          static_cast<int>(slot)) != c.playerSlots.end();
            if (player) {
                EXPECT_EQ(row.name, "Ayla");
                EXPECT_EQ(row.iconindex, 6);
                EXPECT_EQ(row.city, 1);
                EXPECT_EQ(row.fans, c.fans);
                continue;
            }
            EXPECT_NE(row.name.find("Name"), std::string::npos) << "drawn from the name rows";
            EXPECT_TRUE(row.city >= 1 && row.city <= 20);
            if (slot < 3) {
                EXPECT_EQ(row.iconindex, static_cast<int>(slot) + 3);
                EXPECT_EQ(row.fans, 0);
            } else {
                EXPECT_TRUE(row.iconindex >= 1 && row.iconindex <= 8);
            }
        }
    }
    // Below the player at rank 8 the fans stop at 0: 7 - 5, then 0 and 0.
    PlayerData::Fans = 7;
    PlayerData::GetRankPeopleList(8);
    const auto& rows = *PlayerData::rankPeoples;
    // Above the player each rank adds 5 fans: 7 + 15, 7 + 10 and 7 + 5. Slot 6 is the player and
    // is left out.
    EXPECT_EQ((std::array<int, 6>{rows[3].fans, rows[4].fans, rows[5].fans, rows[7].fans,
                                  rows[8].fans, rows[9].fans}),
              (std::array<int, 6>{22, 17, 12, 2, 0, 0}));
}

// Inside the top seven too, every row ranked above the player shows more fans and every row
// ranked below shows fewer (never below 0), so the board never contradicts its own order.
TEST_F(PlayerDataTest, RankingListOrdersFansByRankForEveryRank) {
    struct Case {
        int rank, fans;
    };
    for (const Case c : {Case{1, 100}, Case{2, 100}, Case{3, 7}, Case{5, 100}, Case{7, 100},
                         Case{8, 100}, Case{100, 100}, Case{2, 0}}) {
        SCOPED_TRACE("rank " + std::to_string(c.rank) + ", fans " + std::to_string(c.fans));
        PlayerData::Fans = c.fans;
        PlayerData::GetRankPeopleList(c.rank);
        const auto& rows = *PlayerData::rankPeoples;
        // The first three rows are skipped because they show 0 fans unless the player is in one of
        // them.
        for (std::size_t slot = 3; slot < 10; ++slot) {
            const RankPeople& row = rows[slot];
            if (row.ranknub < c.rank) {
                EXPECT_GT(row.fans, c.fans) << "slot " << slot;
            } else if (row.ranknub > c.rank) {
                EXPECT_GE(row.fans, 0) << "slot " << slot;
                // With 0 fans the rows below can only equal the player, so the strict comparison
                // would fail.
                if (c.fans > 0) {
                    EXPECT_LT(row.fans, c.fans) << "slot " << slot;
                }
            }
        }
    }
    // Rank 2 with 100 fans: 130 above, then 95, 90, ... below.
    PlayerData::Fans = 100;
    PlayerData::GetRankPeopleList(2);
    const auto& rows = *PlayerData::rankPeoples;
    EXPECT_EQ((std::array<int, 7>{rows[3].fans, rows[4].fans, rows[5].fans, rows[6].fans,
                                  rows[7].fans, rows[8].fans, rows[9].fans}),
              (std::array<int, 7>{130, 100, 95, 90, 85, 80, 75}));
}

}  // namespace
