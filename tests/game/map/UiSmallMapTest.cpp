#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/map/UiBigCase.h"
#include "game/map/UiSmallMap.h"
#include "game/ui/UiGuideMask.h"
#include "tests/game/map/CareerFixture.h"

namespace {

class UiSmallMapTest : public test::CareerTest {};

TEST_F(UiSmallMapTest, TheFourthWinFlipsTheCityAndTheWorldMapRaisesTheLevel) {
    Progress(3, 4);
    UiSmallMap* map = UiSmallMap::Ins();
    ASSERT_NE(map, nullptr);
    map->SetShow(true);
    EXPECT_TRUE(Blocked());
    for (int j = 0; j < 6; ++j) EXPECT_FALSE(Active(map->node(), "WLine" + std::to_string(j)));
    RunFor(1.0f);
    for (int n = 0; n < 4; ++n) EXPECT_EQ(map->MapItems[n]->type, 2) << n;
    EXPECT_TRUE(Active(map->node(), "endroot"));
    RunFor(2.6f);
    ASSERT_NE(UiBigCase::_ins.get(), nullptr);
    EXPECT_EQ(UiSmallMap::_ins.get(), nullptr);
    EXPECT_TRUE(Blocked()) << "the world map releases the input";
    RunFor(4.0f);
    EXPECT_EQ(PlayerData::Level, 4);
    EXPECT_FALSE(Blocked());
}

}  // namespace
