/*
 * Checks the map from dress slot to item id: parsing it from "slot_item" pairs joined by "&", then
 * reading, writing and clash lookup. The map is an ordered list of pairs, so the comparisons also
 * fix the order of entries.
 */
#include "game/dress/RigItemData.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "game/config/GlobalExcelData.h"
#include "tests/support/WorldFixture.h"

namespace {

class RigItemDataTest : public test::WorldTest {
  protected:
    void SetUp() override { ASSERT_TRUE(GlobalExcelData::LoadConfigDataTable()); }
};

TEST_F(RigItemDataTest, ParsesDressingTextInTextOrderAndRejectsBadTextWithoutChangingTheMap) {
    RigItemData data;
    data.InitBodyData("100_100003&99_99002&1_3&109_-1");
    EXPECT_EQ(data.DressBodyDataDic, (DressDic{{100, 100003}, {99, 99002}, {1, 3}, {109, -1}}));
    // In turn: a slot named twice, a value that is no number, a missing value, one part too many,
    // an empty pair, a trailing separator.
    for (const char* bad : {"99_99001&99_99002", "99_x", "99", "99_1_2", "&", "99_99001&"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(data.InitBodyData(bad), std::invalid_argument);
        EXPECT_EQ(data.DressBodyDataDic.size(), 4u);
    }
    data.InitBodyData("");
    EXPECT_TRUE(data.DressBodyDataDic.empty());
}

TEST_F(RigItemDataTest, LooksUpPutsAndReportsClashingItems) {
    RigItemData data;
    data.InitBodyData("99_99001&103_103001&104_104001&106_-1");
    EXPECT_EQ(data.GetDressItemID(103), 103001);
    EXPECT_EQ(data.GetDressItemID(108), -1);
    // The slot comes from the item, not from the first argument, or the key would be 107001.
    data.PutDressItemID(107001, 107001);  // a skirt: slot 107, added at the end
    EXPECT_EQ(data.DressBodyDataDic.back(), (std::pair<int, int>{107, 107001}));
    data.PutDressItemID(424242, 5);  // no such item: logged, nothing written (no key 0)
    EXPECT_FALSE(data.HasSlot(0));
    // The dress clashes with slots 103, 104, 105, 106, 107, in that order; absent reads -1.
    EXPECT_EQ(data.GetClashID(103), (std::vector<int>{103001, 104001, -1, -1, 107001}));
    EXPECT_EQ(data.GetClashID(99), (std::vector<int>{-1}));
    EXPECT_TRUE(data.GetClashID(5).empty());
}

}  // namespace
