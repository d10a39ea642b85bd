/*
 * Checks the ranking board in its two uses: opened from the menu, where the new rank is there at
 * once, and opened after a show, where a strip of made-up ranks runs first and closing leads to
 * the map. The tests set the static PlayerData, call SetShow or SetRank, then read the numbers
 * back from the row labels. Time moves only through RunFor, so the waits mark the stages of the
 * climb and of the closing.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/ui/Text.h"
#include "game/map/UiRank.h"
#include "game/map/UiSmallMap.h"
#include "tests/game/map/CareerFixture.h"

namespace {

class UiRankTest : public test::CareerTest {
  protected:
    // A row carries two sets of labels, index 0 for the player's look and 1 for a rival's, and the
    // own node tells which one is showing. Reading the other set would return text the player does
    // not see.
    static int ShownRank(UiRank::RankItem& row) {
        const int v = row.own->activeSelf() ? 0 : 1;
        return std::stoi(row.nub[v]->text);
    }
    static int ShownFans(UiRank::RankItem& row) {
        const int v = row.own->activeSelf() ? 0 : 1;
        // std::stoi throws when the label does not start with a number or the number does not fit
        // an int, so a broken label fails the test here.
        return std::stoi(row.fans[v]->text);
    }
};

// Up to rank 7 the board starts at 1 and the player stands in row rank - 1. From 8 on the player
// stays in row 3 and the first row shows rank - 3, so 8 starts at 5 and 100 at 97.
TEST_F(UiRankTest, TheBoardPlacesThePlayerAmongRivalsWithFansInRankOrder) {
    struct Case {
        int rank, ownRow;
        std::array<int, 7> ranks;
    };
    const Case cases[] = {
        {1, 0, {1, 2, 3, 4, 5, 6, 7}},
        {2, 1, {1, 2, 3, 4, 5, 6, 7}},
        {7, 6, {1, 2, 3, 4, 5, 6, 7}},
        {8, 3, {5, 6, 7, 8, 9, 10, 11}},
        {100, 3, {97, 98, 99, 100, 101, 102, 103}},
    };
    PlayerData::Fans = 500;
    for (const Case& c : cases) {
        SCOPED_TRACE("rank " + std::to_string(c.rank));
        // The rank is set before the list and the drawing. The board is not hidden between cases,
        // so a drawing must also undo the last one: the own mark moves from row 6 to row 3 between
        // ranks 7 and 8.
        PlayerData::Rank = c.rank;
        PlayerData::GetRankPeopleList(0);
        UiRank* board = UiRank::Ins();
        ASSERT_NE(board, nullptr);
        board->SetRank();
        for (int r = 0; r < UiRank::kRows; ++r) {
            UiRank::RankItem& row = *board->rankItems[r];
            EXPECT_EQ(row.own->activeSelf(), r == c.ownRow) << "row " << r;
            EXPECT_EQ(ShownRank(row), c.ranks[r]) << "row " << r;
            // Rivals above need strictly more fans than the player's 500 and those below strictly
            // fewer; a tie fails.
            if (r < c.ownRow) {
                EXPECT_GT(ShownFans(row), 500) << "row " << r;
            } else if (r > c.ownRow) {
                EXPECT_LT(ShownFans(row), 500) << "row " << r;
            }
        }
        EXPECT_EQ(ShownFans(*board->rankItems[c.ownRow]), 500);
    }
}

TEST_F(UiRankTest, FromTheMenuTheRankComesFromTheTableAtOnce) {
    Progress(1, 1);  // the current sub-case is 2
    // A stored rank far from the table's 7126 shows that the board replaced it.
    PlayerData::Rank = 20;
    UiRank* board = UiRank::Ins();
    board->SetShow(false, false, 0);
    EXPECT_EQ(PlayerData::Rank, 7126);
    EXPECT_FALSE(board->AniViewport->activeSelf());
    EXPECT_TRUE(board->Bt_Close->activeSelf());
    ASSERT_TRUE(Press(board->node(), "AniRoot/Bt_Close"));
    RunFor(0.4f);
    EXPECT_EQ(UiRank::_ins.get(), nullptr);
    EXPECT_EQ(UiSmallMap::_ins.get(), nullptr) << "the menu's board returns without the map";
}

TEST_F(UiRankTest, AfterAShowTheBoardClimbsThenLeadsToTheMap) {
    Progress(1, 1);
    // The climb starts at 10000, and INT_MAX fans leave no room above the player: adding to them
    // for a better rival would overflow into a negative number, which the check for at least 0
    // catches.
    PlayerData::Rank = 10000;
    PlayerData::Fans = INT_MAX;
    UiRank* board = UiRank::Ins();
    board->SetShow(true, true, 1);
    EXPECT_FALSE(board->Bt_Close->activeSelf());
    EXPECT_TRUE(board->AniViewport->activeSelf());
    RunFor(2.0f);
    EXPECT_EQ(PlayerData::Rank, 7126);
    // The first four strip entries are left out. The others may lie at most 10 places ahead of the
    // new rank: 7126 - 10 = 7116.
    for (int i = 4; i < UiRank::kStrip; ++i) {
        EXPECT_GE(ShownRank(*board->anirank[i]), 7116) << "made-up ranks around the new one";
        EXPECT_GE(ShownFans(*board->anirank[i]), 0);
    }
    EXPECT_FALSE(board->Bt_Close->activeSelf());
    // At 2.0 seconds the rank is stored but the strip still runs; by 3.2 it is gone and the close
    // button appears.
    RunFor(1.2f);
    EXPECT_TRUE(board->Bt_Close->activeSelf());
    EXPECT_FALSE(board->AniViewport->activeSelf());
    EXPECT_TRUE(board->rankItems[3]->own->activeSelf());
    board->ClickClose();
    // A second click during the closing must end in the same state as one: no board and a map in
    // its arrival.
    board->ClickClose();
    RunFor(0.4f);
    EXPECT_EQ(UiRank::_ins.get(), nullptr);
    ASSERT_NE(UiSmallMap::_ins.get(), nullptr);
    EXPECT_TRUE(Blocked()) << "the map plays its arrival";
}

TEST_F(UiRankTest, MadeUpRanksStayAtOneOrAbove) {
    // A stored rank above 16 after a show whose table rank is 1: the strip around rank 1.
    Progress(10, 3);  // sub-case 40
    // Around rank 1 the 10 places ahead allowed in the previous test would reach -9, so the strip
    // has to stop at 1.
    PlayerData::Rank = 30;
    PlayerData::Fans = 10;
    UiRank* board = UiRank::Ins();
    board->SetShow(true, true, 39);
    RunFor(2.0f);
    EXPECT_EQ(PlayerData::Rank, 1);
    for (int i = 4; i < UiRank::kStrip; ++i) EXPECT_GE(ShownRank(*board->anirank[i]), 1);
}

TEST_F(UiRankTest, ASpecialCaseAndAMissingRowKeepTheBoardSound) {
    // After a special case the board uses its own row and closes onto a plain map.
    Progress(2, 1);
    // The case number stands both in PlayerData and in the SetShow call below, as it does when a
    // special case has just ended.
    PlayerData::CurPlayCase = 1002;
    PlayerData::Rank = 40;
    UiRank* board = UiRank::Ins();
    board->SetShow(true, true, 1002);
    RunFor(3.5f);
    // The expected rank is read from the table, so a change of the data does not break the test.
    const int special = GlobalExcelData::rankExcelData.GetRank(1002);
    EXPECT_EQ(PlayerData::Rank, special);
    board->ClickClose();
    RunFor(0.4f);
    ASSERT_NE(UiSmallMap::_ins.get(), nullptr);
    EXPECT_FALSE(Blocked()) << "no arrival after a special case";
    // The map is hidden before the board opens again, so the second half starts without it.
    UiSmallMap::_ins->Hide();

    // A sub-case without a rank row keeps the stored rank; 0 is never stored.
    PlayerData::CurPlayCase = 600;
    PlayerData::Rank = 12;
    UiRank* menu = UiRank::Ins();
    menu->SetShow(false, false, 0);
    EXPECT_EQ(PlayerData::Rank, 12);
    EXPECT_TRUE(Logged("no Rank row for sub-case 600", eng::LogLevel::Error));
    // The rank is 12 here, so the second half of the condition is false and the player must stand
    // in row 3.
    EXPECT_TRUE(menu->rankItems[3]->own->activeSelf() || PlayerData::Rank <= 7);
}

}  // namespace
