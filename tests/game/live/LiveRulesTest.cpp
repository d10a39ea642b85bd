/*
 * Tests the rules of a live contest apart from any screen: the plan of choices for each turn,
 * scoring and marks, the opponent, and the parsing of table cells. Fixtures replace the rows of a
 * global table with small made-up ones and call Init, so expected values can be worked out by
 * hand. PkData turns one level row into parallel lists with an entry per turn, and the LiveRules
 * functions work from plain arguments, plus the tables and the shared random generator where
 * needed. Random rules are run many times and checked against the range they may produce.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Random.h"
#include "game/config/GlobalExcelData.h"
#include "game/live/LiveRules.h"
#include "game/live/PkData.h"
#include "tests/support/WorldFixture.h"

namespace {

using LiveRules::Three;

class PkDataTest : public test::WorldTest {
  protected:
    PkDataTest() {
        auto& dress = GlobalExcelData::dressUpExcelData;
        dress.items.clear();
        // Score is the id plus 100 and the ad flag is set for odd ids, so either can be read off
        // the id: 21 scores 121 and is flagged.
        for (int id : {5, 6, 7, 8, 11, 12, 13, 21, 22, 23, 31, 32, 33}) {
            DressUpExcelItem row;
            row.id = id;
            row.Score = id + 100;
            row.ShowAD = id % 2;
            row.SlotID = 101;
            dress.items.push_back(row);
        }
        dress.Init();
        row.id = 77;
        row.CharacterID = "10000_10003";
        row.Bubble = "200_201";
        // '&' separates turns and '_' separates the ids within one. The pools below hold 4, 17 and
        // 5 ids, lengths chosen to make the cursor wrap in different ways.
        row.DressupID = "11_12_13&21_22_23&31_32_33";
        row.RandomID = "5_6_7_8&5_6_7_8_11_12_13_21_22_23_31_32_33_5_6_7_8&21_22_23_31_32";
    }
    ~PkDataTest() override {
        // The table is global, so the made-up rows are taken out before another test reads it.
        GlobalExcelData::dressUpExcelData.items.clear();
        GlobalExcelData::dressUpExcelData.Init();
    }
    PKLevelExcelItem row;
};

TEST_F(PkDataTest, ThePlanKeepsOneAlignedEntryPerTurn) {
    PkData plan(row);
    ASSERT_EQ(plan.TurnCount(), 3);
    // Turns count from 0, so index 1 is the middle group of the row.
    EXPECT_EQ(plan.PkList[1], (Three{21, 22, 23}));
    EXPECT_EQ(plan.PkSourceList[1], (Three{121, 122, 123}));
    EXPECT_EQ(plan.PkFanceList[1], plan.PkSourceList[1]);
    EXPECT_EQ(plan.PkAdList[1], (Three{1, 0, 1}));
    EXPECT_EQ(plan.peopleid, (std::array<int, 2>{10000, 10003}));
    EXPECT_EQ(plan.talkid, (std::array<int, 2>{200, 201})) << "the opponent's line set first";
}

TEST_F(PkDataTest, ReDrawsWalkThePoolsWithOneSharedCursor) {
    PkData plan(row);
    plan.NewPkRam(0);
    EXPECT_EQ(plan.PkList[0], (Three{5, 6, 7}));
    EXPECT_EQ(plan.ramnub, 3);
    plan.NewPkRam(0);
    // The cursor stood at 3: this draw gives 8, then wraps to 5 and 6. Having passed the end of
    // the pool it leaves the cursor at 0, not at 2.
    EXPECT_EQ(plan.PkList[0], (Three{8, 5, 6}));
    EXPECT_EQ(plan.ramnub, 0);
    EXPECT_EQ(plan.PkList[1], (Three{21, 22, 23})) << "other turns are untouched";
    EXPECT_EQ(plan.PkSourceList[0], (Three{108, 105, 106}));

    // Five re-draws in the 17-id pool leave the cursor at 15; the 5-id pool then wraps within
    // itself instead of reading past its end.
    for (int i = 0; i < 5; ++i) plan.NewPkRam(1);
    EXPECT_EQ(plan.ramnub, 15);
    plan.NewPkRam(2);
    // 15 modulo the pool's 5 ids is 0, so the draw starts at 21. The cursor is past this pool's
    // end, so it goes back to 0 afterwards.
    EXPECT_EQ(plan.PkList[2], (Three{21, 22, 23}));
    EXPECT_EQ(plan.ramnub, 0);
}

TEST_F(PkDataTest, BadRowsAreLoggedAndStillGiveAPlan) {
    // The empty group in the middle is dropped, which leaves two turns. The first group has only
    // two ids, and its last one, 99, fills the third place.
    row.DressupID = "11_99&&31_32_33";
    row.RandomID = "";
    row.CharacterID = "10000";
    PkData plan(row);
    ASSERT_EQ(plan.TurnCount(), 2);
    EXPECT_EQ(plan.PkList[0], (Three{11, 99, 99}));
    EXPECT_EQ(plan.PkSourceList[0], (Three{111, 0, 0})) << "a piece without a row scores 0";
    EXPECT_TRUE(Logged("DressUp 99: no row", eng::LogLevel::Error));
    plan.NewPkRam(0);
    EXPECT_EQ(plan.PkList[0], (Three{11, 99, 99})) << "no pool keeps the choices";
    // A turn outside the plan is logged and ignored rather than indexed.
    plan.NewPkRam(9);
    EXPECT_TRUE(Logged("no turn 9", eng::LogLevel::Error));
}

TEST(LiveRulesTest, AtMostOneLockedChoiceIsShown) {
    struct Case {
        Three plan;
        bool adnext;
        int turn, liveCase;
        Three shown;
    };
    // The first flagged choice keeps its lock and later ones are shown without it. No lock is
    // shown when adnext is set, nor on turn 0 of live case 1, while turn 1 of that case shows it.
    for (const Case& c : std::vector<Case>{{{1, 1, 0}, false, 1, 5, {1, 0, 0}},
                                           {{0, 1, 1}, false, 1, 5, {0, 1, 0}},
                                           {{1, 1, 1}, false, 0, 5, {1, 0, 0}},
                                           {{1, 0, 0}, false, 0, 1, {0, 0, 0}},
                                           {{1, 0, 0}, false, 1, 1, {1, 0, 0}},
                                           {{1, 1, 0}, true, 2, 5, {0, 0, 0}}}) {
        EXPECT_EQ(LiveRules::DisplayedAdFlags(c.plan, c.adnext, c.turn, c.liveCase), c.shown);
    }
    // The automatic pick looks for a choice that is unlocked in the plan. When the plan locks all
    // three, one whose lock is not displayed will do, which is index 1 in the second call.
    EXPECT_EQ(LiveRules::AutoPickIndex({1, 0, 0}, {1, 0, 0}), 1);
    EXPECT_EQ(LiveRules::AutoPickIndex({1, 1, 1}, {1, 0, 0}), 1)
        << "falls back to a shown unlocked one";
}

TEST(LiveRulesTest, BandsBonusAndBadges) {
    // The values sit on both sides of each band edge: 12 | 13 to 17 | 18 here, and two lower
    // throughout for the other side below.
    for (auto [fan, id] :
         std::vector<std::pair<int, int>>{{12, 1002}, {13, 1000}, {17, 1000}, {18, 1001}})
        EXPECT_EQ(LiveRules::Reaction(true, fan), id) << fan;
    for (auto [fan, id] :
         std::vector<std::pair<int, int>>{{10, 1002}, {11, 1000}, {15, 1000}, {16, 1001}})
        EXPECT_EQ(LiveRules::Reaction(false, fan), id) << fan;
    EXPECT_TRUE(LiveRules::LikeEmoji(15));
    EXPECT_FALSE(LiveRules::LikeEmoji(14));
    EXPECT_EQ(LiveRules::Bonus(6, 0), 6);
    EXPECT_EQ(LiveRules::Bonus(6, 1), 5) << "after a defeat the bonus is 5, not the row's";
    // The thresholds lie between 6 and 8 and between 8 and 9; a higher score gives a lower picture
    // number.
    EXPECT_EQ(LiveRules::BadgePicture(6), "pk_img_score03");
    EXPECT_EQ(LiveRules::BadgePicture(8), "pk_img_score02");
    EXPECT_EQ(LiveRules::BadgePicture(9), "pk_img_score01");
}

TEST(LiveRulesTest, MarksFollowTheDividedTotals) {
    eng::Random::Seed(7);
    // Marks may vary by one from call to call, so the checks accept either value and are repeated.
    for (int round = 0; round < 40; ++round) {
        // The second flag says whose marks are wanted: true works from the third argument, false
        // from the fourth. Here the leading side gets its total or one more, and the trailing side
        // its total or one less.
        const Three own = LiveRules::Marks(true, true, 8, 4);
        const Three ai = LiveRules::Marks(true, false, 8, 4);
        for (int j = 0; j < 3; ++j) EXPECT_TRUE(own[j] == 8 || own[j] == 9);
        EXPECT_EQ(ai[0], 3);
        EXPECT_TRUE(ai[1] == 3 || ai[1] == 4);
        // Marks are capped at 10, so a total of 12 gives three tens.
        EXPECT_EQ(LiveRules::Marks(true, true, 12, 11), (Three{10, 10, 10}));
        const Three high = LiveRules::Marks(true, false, 12, 11);
        EXPECT_EQ(high[0], 10);
        EXPECT_TRUE(high[2] == 9 || high[2] == 10);
        EXPECT_EQ(LiveRules::Marks(false, false, 3, 15), (Three{10, 10, 10}));
        const Three lost = LiveRules::Marks(false, true, 3, 15);
        for (int j = 0; j < 3; ++j) EXPECT_TRUE(lost[j] == 2 || lost[j] == 3);
        EXPECT_EQ(LiveRules::Marks(true, true, 8, 8), (Three{8, 8, 8}))
            << "no draw on equal totals";
        // Marks do not fall below zero when both totals are 0.
        EXPECT_EQ(LiveRules::Marks(true, false, 0, 0), (Three{0, 0, 0}));
    }
}

TEST(LiveRulesTest, TheOpponentNeverTakesThePlayersChoice) {
    eng::Random::Seed(3);
    // The index is drawn at random, so each of the player's three choices is tried many times.
    for (int i = 0; i < 200; ++i) {
        for (int player = 0; player < 3; ++player) {
            const int k = LiveRules::OpponentIndex(player);
            EXPECT_NE(k, player);
            EXPECT_TRUE(k >= 0 && k < 3);
        }
    }
}

TEST(LiveRulesTest, FeedRatesLineBreaksAndGifts) {
    // The pairs lie on both sides of 200, 500 and 1000: reaching a threshold already gives the
    // faster rate.
    for (auto [fans, t] : std::vector<std::pair<int, float>>{
             {199, 5}, {200, 3.5f}, {499, 3.5f}, {500, 2}, {999, 2}, {1000, 1}})
        EXPECT_FLOAT_EQ(LiveRules::FeedCostTime(fans), t) << fans;
    const std::string sixty(60, 'a');
    const std::string broken = LiveRules::InsertLineBreaks(sixty);
    EXPECT_EQ(broken.size(), 62u);
    // The inserted break counts towards the next 28: the first line holds 28 letters and the
    // second 27, which puts the breaks at 28 and 56.
    EXPECT_EQ(broken[28], '\n');
    EXPECT_EQ(broken[56], '\n');
    // A text that ends exactly at the limit gets no trailing break.
    EXPECT_EQ(LiveRules::InsertLineBreaks(std::string(28, 'a')), std::string(28, 'a'));
    std::string cjk;
    for (int i = 0; i < 30; ++i) cjk += "好";
    const std::string wrapped = LiveRules::InsertLineBreaks(cjk);
    // Length is counted in characters, not bytes. Each one here takes 3 bytes in UTF-8, so the
    // break comes at byte 28 * 3 = 84 and the size is 90 + 1.
    EXPECT_EQ(wrapped.size(), 91u);
    EXPECT_EQ(wrapped.substr(0, 84), cjk.substr(0, 84)) << "the break falls between characters";
    EXPECT_EQ(wrapped[84], '\n');

    // Weights add up from left to right: rolls 0 to 29 give gift 7 and 30 to 99 give gift 9.
    EXPECT_EQ(LiveRules::DrawGift("7_30&9_70", 29), 7);
    EXPECT_EQ(LiveRules::DrawGift("7_30&9_70", 30), 9);
    EXPECT_EQ(LiveRules::DrawGift("7_30&9_70", 99), 9);
    // The weights reach only 60, so a roll of 60 lies past them all and brings no gift.
    EXPECT_EQ(LiveRules::DrawGift("7_30&9_30", 60), 0);
    EXPECT_EQ(LiveRules::DrawGift("7&9_70", 10), 9) << "a malformed pair is skipped";
}

TEST(LiveRulesTest, SpeechLinesInBothForms) {
    // A leading 1 marks a position relative to the speaker, with the arrow as the last field. The
    // time is in tenths, so 22 becomes 2.2 s.
    const auto rel = LiveRules::ParseSpeechLine("1_3001_22_0");
    EXPECT_FALSE(rel.absolute);
    EXPECT_EQ(rel.key, "3001");
    EXPECT_FLOAT_EQ(rel.time, 2.2f);
    EXPECT_EQ(rel.arrow, 0);
    // A leading 0 marks the absolute form: x, y, arrow and rotation follow the time.
    const auto abs = LiveRules::ParseSpeechLine("0_3001_22_120.5_300_1_15");
    EXPECT_TRUE(abs.absolute);
    EXPECT_FLOAT_EQ(abs.x, 120.5f);
    EXPECT_FLOAT_EQ(abs.y, 300);
    EXPECT_EQ(abs.arrow, 1);
    EXPECT_EQ(abs.rotation, 15);
    const auto shortRow = LiveRules::ParseSpeechLine("0_3001");
    EXPECT_FLOAT_EQ(shortRow.time, 0) << "missing fields read as 0";
}

class OpponentTest : public test::WorldTest {
  protected:
    ~OpponentTest() override {
        GlobalExcelData::randomFansExcelData.items.clear();
        GlobalExcelData::randomFansExcelData.Init();
    }
    // Replaces the whole table, numbering the rows from 1 in the order given, and calls Init so
    // that lookups see the new rows.
    void Rows(const std::vector<std::pair<int, std::string>>& rows) {
        auto& table = GlobalExcelData::randomFansExcelData;
        table.items.clear();
        int id = 1;
        for (const auto& [fans, values] : rows) {
            RandomFansExcelItem row;
            row.id = id++;
            row.Fans = fans;
            row.Values = values;
            table.items.push_back(row);
        }
        table.Init();
    }
};

TEST_F(OpponentTest, FansComeFromTheFirstRowAboveThePlayer) {
    Rows({{100, "1_2"}, {300, "10_20"}, {1000, "100_200"}});
    for (int i = 0; i < 50; ++i) {
        const int fans = LiveRules::OpponentFans(250);
        // For 250 the first row above is 300, whose "10_20" adds 10 to 19: 260 to 269. A player at
        // exactly 100 skips the 100 row and uses the same one.
        EXPECT_TRUE(fans >= 260 && fans < 270) << fans;
        const int edge = LiveRules::OpponentFans(100);
        EXPECT_TRUE(edge >= 110 && edge < 120) << "strictly greater threshold";
    }
    Rows({{100, "1_2"}, {INT_MAX, "5000_9000"}});
    // Adding 5000 or more to INT_MAX - 10 would overflow an int; the result stops at INT_MAX.
    EXPECT_EQ(LiveRules::OpponentFans(INT_MAX - 10), INT_MAX) << "no overflow past the last row";
    Rows({{100, "oops"}});
    // A range that cannot be read adds nothing, so the opponent gets the player's own count and
    // the error is logged.
    EXPECT_EQ(LiveRules::OpponentFans(50), 50);
    EXPECT_TRUE(Logged("is not a_b", eng::LogLevel::Error));
    // The first value is kept unless it equals the second; then it moves to a neighbour, up from 1
    // and down from 7.
    EXPECT_EQ(LiveRules::OpponentIcon(1, 1), 2);
    EXPECT_EQ(LiveRules::OpponentIcon(7, 7), 6);
    EXPECT_EQ(LiveRules::OpponentIcon(5, 16), 5);
}

TEST(LiveRulesTest, TheSweepLingersOnTheCentre) {
    LiveRules::Sweep sweep;
    std::vector<int> slots;
    float period = 0;
    // Eight steps make one full swing over the five slots, so the centre, slot 2, comes up twice.
    // The step times add up to 1.8 s, and a change to any of them alters that period.
    for (int i = 0; i < 8; ++i) {
        const auto step = sweep.Next();
        slots.push_back(step.slot);
        period += step.seconds;
    }
    EXPECT_EQ(slots, (std::vector<int>{2, 1, 0, 1, 2, 3, 4, 3}));
    EXPECT_NEAR(period, 1.8f, 1e-5f);
}

}  // namespace
