/*
 * Checks the city map from a plain drawing to the arrival after a won show, the change to the next
 * city and the end of the career. Progress sets the city and how many of its four stops are
 * passed; SetShow then draws the stops, routes and buttons, with its flag asking for the arrival.
 * An arrival blocks the input until it ends, and after the fourth win it hands over to the world
 * map, which raises the level. Sub-cases run on through the cities, four to each, so the tests
 * work out the expected stop from city and passed count.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Image.h"
#include "game/core/EaseUse.h"
#include "game/core/LocalDataManager.h"
#include "game/map/UiBigCase.h"
#include "game/map/UiSmallMap.h"
#include "game/ui/UiGuideMask.h"
#include "tests/game/map/CareerFixture.h"

namespace {

class UiSmallMapTest : public test::CareerTest {
  protected:
    UiSmallMap& Map() {
        UiSmallMap* map = UiSmallMap::Ins();
        // Hiding the map gives up its instance, so a test must call Map() again after Hide or Play
        // and not keep the old reference.
        EXPECT_NE(map, nullptr);
        return *map;
    }
    // Whether both entries of connection j show a full red route.
    static bool RouteFull(UiSmallMap& map, int j) {
        // A connection is drawn by two entries, one in each list, and both have to be complete.
        // The red part counts as full when its length is within 0.01 of the line's own; a missing
        // red node or a hidden icon means not full.
        for (auto* line : {map.lines[j].get(), map.Rlines[j].get()}) {
            eng::Node* red = line->Rline.get();
            if (!red || !line->iconget->activeSelf()) return false;
            if (std::abs(red->rect().sizeDelta.y - line->GetNode()->rect().sizeDelta.y) > 0.01f) {
                return false;
            }
        }
        return true;
    }
};

TEST_F(UiSmallMapTest, DrawsTheStopsAndRoutesOfTheProgress) {
    // City 3 holds sub-cases 9 to 12.
    for (int p = 0; p <= 3; ++p) {
        SCOPED_TRACE("passed " + std::to_string(p));
        Progress(3, p);
        UiSmallMap& map = Map();
        map.SetShow(false);
        for (int n = 0; n < 4; ++n) {
            // Stops before the passed count are type 2, the one at it is the current type 1, later
            // ones are locked type 0. With two passed, the stops read 2, 2, 1, 0.
            const int expected = n < p ? 2 : n == p ? 1 : 0;
            EXPECT_EQ(map.MapItems[n]->type, expected) << "stop " << n;
            eng::Node& stop = *map.MapItems[n]->GetNode();
            EXPECT_EQ(Active(stop, "unlockicon" + std::to_string(expected)), true);
            EXPECT_EQ(Active(stop, "headroot"), expected == 1);
            EXPECT_EQ(Active(stop, "CityIcon"), expected != 0);
            EXPECT_EQ(Active(stop, "dressroot/get"), expected == 2);
        }
        for (int j = 0; j < 3; ++j) {
            // Route j joins stops j and j + 1, so it is red once stop j is passed, and the grey
            // icon shows in the opposite case.
            EXPECT_EQ(RouteFull(map, j), j < p) << "route " << j;
            EXPECT_EQ(map.lines[j]->icongray->activeSelf(), j >= p) << "route " << j;
        }
        // City 3 starts at 2 * 4 + 1 = 9, so with two passed the current sub-case is 11.
        EXPECT_EQ(map.CurPlayCase, 9 + p);
        EXPECT_TRUE(Active(map.node(), "Bt_Play"));
        EXPECT_TRUE(Active(map.node(), "Bt_Big"));
        EXPECT_FALSE(Blocked());
        map.Hide();
    }
    // Only the last stop of city 1 carries a prize.
    Progress(1, 0);
    UiSmallMap& first = Map();
    first.SetShow(false);
    EXPECT_FALSE(Active(*first.MapItems[0]->GetNode(), "dressroot"));
    EXPECT_TRUE(Active(*first.MapItems[3]->GetNode(), "dressroot"));
    EXPECT_FALSE(Active(first.node(), "Bt_Big")) << "no world map in the first city";
}

TEST_F(UiSmallMapTest, ThemesAreOfferedFrom300FansOutsideTheArrival) {
    // 299 and 300 mark the limit from both sides; the last case has enough fans but is in its
    // arrival, which hides the button.
    for (const auto& [fans, needani, shown] :
         {std::tuple{299, false, false}, {300, false, true}, {300, true, false}}) {
        Progress(2, 1);
        PlayerData::Fans = fans;
        UiSmallMap& map = Map();
        map.SetShow(needani);
        EXPECT_EQ(Active(map.node(), "Bt_Case"), shown) << fans << " " << needani;
        map.Hide();
        // The last case hides the map in the middle of its arrival, so the input blocker is
        // switched off by hand before it can reach what follows. The manager may be absent, hence
        // the test for null.
        if (UiManager* m = UiManager::_instance.get()) m->ShowNotClick(false);
    }
}

TEST_F(UiSmallMapTest, TheArrivalTurnsTheStopDrawsTheRouteAndFreesTheInput) {
    for (int p = 1; p <= 3; ++p) {
        SCOPED_TRACE("passed " + std::to_string(p));
        Progress(5, p);
        PlayerData::Fans = 500;
        UiSmallMap& map = Map();
        map.SetShow(true);
        EXPECT_TRUE(Blocked());
        EXPECT_FALSE(Active(map.node(), "Bt_Play"));
        EXPECT_FALSE(Active(map.node(), "bt_back"));
        // The save already counts the win, yet the drawing starts one step back so that the change
        // can be played: the won stop is still current and the next one locked.
        EXPECT_EQ(map.MapItems[p - 1]->type, 1) << "the stop just won starts as current";
        EXPECT_EQ(map.MapItems[p]->type, 0);
        // At 1.6 seconds the plane is under way; by 3.8 the arrival has ended and given back the
        // input and the buttons.
        RunFor(1.6f);
        EXPECT_TRUE(Blocked());
        EXPECT_TRUE(map.lines[p - 1]->plane->activeSelf()) << "the plane rides the route";
        RunFor(2.2f);
        EXPECT_FALSE(Blocked());
        EXPECT_EQ(map.MapItems[p - 1]->type, 2);
        EXPECT_EQ(map.MapItems[p]->type, 1);
        EXPECT_TRUE(RouteFull(map, p - 1));
        EXPECT_TRUE(Active(map.node(), "Bt_Play"));
        EXPECT_TRUE(Active(map.node(), "bt_back"));
        EXPECT_TRUE(Active(map.node(), "Bt_Case"));
        // City 5 starts at 4 * 4 + 1 = 17, so one pass leads to 18.
        EXPECT_EQ(map.CurPlayCase, 17 + p);
        map.Hide();
    }
}

TEST_F(UiSmallMapTest, TheFourthWinFlipsTheCityAndTheWorldMapRaisesTheLevel) {
    // With all four stops passed there is no next stop to travel to, so the arrival flips the city
    // and draws no routes.
    Progress(3, 4);
    UiSmallMap& map = Map();
    map.SetShow(true);
    EXPECT_TRUE(Blocked());
    for (int j = 0; j < 6; ++j) EXPECT_FALSE(Active(map.node(), "WLine" + std::to_string(j)));
    RunFor(1.0f);
    for (int n = 0; n < 4; ++n) EXPECT_EQ(map.MapItems[n]->type, 2) << n;
    EXPECT_TRUE(Active(map.node(), "endroot"));
    // By 3.6 seconds the map has given way to the world map. The input stays blocked across the
    // handover, and the level goes up only during the world map's own run.
    RunFor(2.6f);
    ASSERT_NE(UiBigCase::_ins.get(), nullptr);
    EXPECT_EQ(UiSmallMap::_ins.get(), nullptr);
    EXPECT_TRUE(Blocked()) << "the world map releases the input";
    RunFor(4.0f);
    EXPECT_EQ(PlayerData::Level, 4);
    EXPECT_TRUE(PlayerData::UseCase.contains(4));
    EXPECT_FALSE(Blocked());
}

TEST_F(UiSmallMapTest, TheLastCityEndsTheCareer) {
    // City 10 is the last, so its fourth win has no city to move on to. CurPlayCase becomes -1,
    // the mark for no stop, and ClickLive must then start nothing.
    Progress(10, 4);
    PlayerData::Fans = 5000;
    UiSmallMap& last = Map();
    last.SetShow(true);
    EXPECT_FALSE(Blocked()) << "no flip, no world map, no blocker left on";
    EXPECT_FALSE(Active(last.node(), "Bt_Play"));
    EXPECT_FALSE(Active(last.node(), "Bt_Big"));
    for (int n = 0; n < 4; ++n) EXPECT_EQ(last.MapItems[n]->type, 2);
    EXPECT_EQ(last.CurPlayCase, -1);
    last.ClickLive();
    EXPECT_TRUE(chosenCases.empty());
    // Four seconds is longer than the 3.6 after which the previous test has its world map, so a
    // late handover would show up here.
    RunFor(4.0f);
    EXPECT_EQ(UiBigCase::_ins.get(), nullptr);
    EXPECT_EQ(PlayerData::Level, 10);
    last.Hide();
    UiSmallMap& later = Map();
    later.SetShow(false);
    EXPECT_FALSE(Active(later.node(), "Bt_Play"));
    EXPECT_TRUE(Active(later.node(), "Bt_Case")) << "special cases are still sold";
}

TEST_F(UiSmallMapTest, ADamagedPassedListNeverBlocksTheCareer) {
    // Five passed in city 4 (a won 501): the city counts as complete and the career moves on.
    Progress(4, 4);
    // The fifth entry makes the list longer than the city's four stops, so a test for exactly four
    // would never see the city as complete.
    PlayerData::UseCase[4].push_back(501);
    UiSmallMap& map = Map();
    map.SetShow(false);
    // A plain drawing moves the career on at once, without the world map: city 5 and its first
    // stop, 17.
    EXPECT_EQ(PlayerData::Level, 5);
    EXPECT_EQ(map.CurPlayCase, 17);
    EXPECT_TRUE(Logged("is complete", eng::LogLevel::Warning));
    map.Hide();
    // The arrival after such a win takes the city-complete road, without an index past the end.
    Progress(6, 4);
    PlayerData::UseCase[6].push_back(501);
    UiSmallMap& arrival = Map();
    arrival.SetShow(true);
    // The wait covers both the flip and the world map that raises the level.
    RunFor(7.0f);
    EXPECT_EQ(PlayerData::Level, 7);
    EXPECT_FALSE(Blocked());
    // An arrival with nothing passed (no show won) is a plain drawing.
    Progress(2, 0);
    UiSmallMap& plain = Map();
    plain.SetShow(true);
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(plain.CurPlayCase, 5);
}

TEST_F(UiSmallMapTest, AMissingMapRowDrawsNothingAndLeavesTheWayOut) {
    Progress(1, 0);
    // The level is set past the last city after Progress, so the map looks up a row that is not in
    // the table. It must not block the input, since the back button is the way out.
    PlayerData::Level = 11;
    UiSmallMap& map = Map();
    map.SetShow(true);
    EXPECT_TRUE(Logged("no Map row for case 11", eng::LogLevel::Error));
    EXPECT_FALSE(Blocked());
    EXPECT_FALSE(Active(map.node(), "Bt_Play"));
    EXPECT_TRUE(Active(map.node(), "bt_back"));
    EXPECT_EQ(map.CurPlayCase, -1);
}

TEST_F(UiSmallMapTest, ALevelOutOfRangeInTheSaveLoadsAsTheNearestCity) {
    // The level has to be read from saved data here, so the test brings its own save manager and
    // drops it at the end.
    QX::LocalDataManager::SetInstance(std::make_unique<QX::LocalDataManager>());
    QX::LocalDataManager::Instance().init();
    // Values below 1 load as city 1, those above 10 as city 10, whose first stop is 9 * 4 + 1 =
    // 37.
    for (const auto& [saved, level, firstStop] :
         {std::tuple{0, 1, 1}, {-3, 1, 1}, {57, 10, 37}, {2147483647, 10, 37}}) {
        SCOPED_TRACE("saved Level " + std::to_string(saved));
        // The start values come back first, so a level left by the previous case cannot pass for
        // the one just loaded.
        PlayerData::RestoreStartValues();
        EaseUse::SetGlobleData("Level", saved);
        PlayerData::GetData();
        EXPECT_EQ(PlayerData::Level, level);
        EXPECT_TRUE(Logged("the saved \"Level\" " + std::to_string(saved), eng::LogLevel::Warning));
        UiSmallMap& map = Map();
        map.SetShow(false);
        EXPECT_EQ(map.CurPlayCase, firstStop);
        EXPECT_TRUE(Active(map.node(), "Bt_Play"));
        EXPECT_FALSE(Blocked());
        map.Hide();
    }
    QX::LocalDataManager::SetInstance(nullptr);
}

TEST_F(UiSmallMapTest, PlayStartsTheStopTakenAtThePress) {
    Progress(3, 2);
    UiSmallMap& map = Map();
    map.SetShow(false);
    eng::Node& root = map.node();
    ASSERT_TRUE(Press(root, "Bt_Play"));
    EXPECT_EQ(chosenCases, std::vector<int>{11});
    EXPECT_EQ(UiSmallMap::_ins.get(), nullptr) << "the map is hidden at once";
    // A second drawing with no stop left forgets the stop of the first.
    Progress(10, 4);
    UiSmallMap& again = Map();
    // A stale stop is planted on purpose: with the last city complete the drawing must overwrite
    // 39 with -1, or ClickLive would start it.
    again.CurPlayCase = 39;
    again.SetShow(false);
    EXPECT_EQ(again.CurPlayCase, -1);
    again.ClickLive();
    // The count is still 1 from the first press, so the second click started nothing.
    EXPECT_EQ(chosenCases.size(), 1u);
    ASSERT_TRUE(Press(again.node(), "bt_back"));
    EXPECT_EQ(mainMenus, 1);
}

// Angles are in degrees counterclockwise from the x axis and stay positive, so straight down is
// 270 and not -90. Two equal points have no direction and give 0. For (318, 252) the arctangent of
// 252 / 318 is about 38.4.
TEST(UiSmallMapGeometry, AnglesAndBackgroundScale) {
    for (const auto& [to, degrees] : {std::pair{eng::Vec3{1, 0, 0}, 0.0f},
                                      {eng::Vec3{0, 1, 0}, 90.0f},
                                      {eng::Vec3{-1, 0, 0}, 180.0f},
                                      {eng::Vec3{0, -1, 0}, 270.0f},
                                      {eng::Vec3{0, 0, 0}, 0.0f},
                                      {eng::Vec3{318, 252, 0}, 38.4f}}) {
        EXPECT_NEAR(UiSmallMap::GetAngle({0, 0, 0}, to), degrees, 0.05f);
    }
    // These values follow height / width divided by 1920 / 1080: 2340 / 1080 is 2.1667, and over
    // 1.7778 that gives 1.21875. A wider screen falls below 1, as 2048 / 1536 gives 0.75.
    EXPECT_FLOAT_EQ(UiSmallMap::BackgroundScale(1080, 2340), 1.21875f);
    EXPECT_FLOAT_EQ(UiSmallMap::BackgroundScale(1536, 2048), 0.75f);
    EXPECT_FLOAT_EQ(UiSmallMap::BackgroundScale(1080, 1920), 1.0f);
}

}  // namespace
