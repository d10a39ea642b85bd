/*
 * Checks the key-value data behind EngineData from two sides. Tests write or read through the
 * singleton and, where the stored form matters, look at the raw entry through Stored(). Damaged
 * entries must degrade to the readable parts or the default and leave an error in the log. The
 * last test takes the user data folder away and puts it back to see what survives.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/storage/UserDataFolder.h"
#include "game/platform/EngineData.h"
#include "tests/game/platform/SdkFixture.h"

namespace {

class EngineDataTest : public test::SdkTest {
  protected:
    EngineData& data = EngineData::Instance();
};

TEST_F(EngineDataTest, MissingStringsAndBoolsTakeTheirDefaultForGood) {
    EXPECT_EQ(data.GetString("FirstName", "Ada"), "Ada");
    EXPECT_FALSE(data.GetBool("Seen", false));
    EXPECT_EQ(Stored()->GetString("FirstName"), "Ada") << "the default was stored";
    EXPECT_EQ(Stored()->GetInt("Seen", 7), 0) << "stored as the int 0";
    // Later defaults lose to the entries made by the first reads, so "other" and true have no
    // effect.
    EXPECT_EQ(data.GetString("FirstName", "other"), "Ada");
    EXPECT_FALSE(data.GetBool("Seen", true));

    EXPECT_EQ(data.GetInt("Missing", 5), 5);
    EXPECT_FLOAT_EQ(data.GetFloat("Missing", 0.5f), 0.5f);
    EXPECT_FALSE(data.HasKey("Missing")) << "plain reads store nothing";
}

TEST_F(EngineDataTest, IntListsAppendAsCommaText) {
    EXPECT_TRUE(data.GetIntList("Claimed").empty());
    data.SetIntList("Claimed", 3);
    data.SetIntList("Claimed", 7);
    EXPECT_EQ(Stored()->GetString("Claimed"), "3,7");
    EXPECT_EQ(data.GetIntList("Claimed"), (std::vector<int>{3, 7}));

    // Parts are judged one by one: 4 and 9 stay, "x" is dropped with an error, and the empty part
    // between the commas is dropped too.
    data.SetString("Damaged", "4,x,,9");
    EXPECT_EQ(data.GetIntList("Damaged"), (std::vector<int>{4, 9}));
    EXPECT_TRUE(Logged("'Damaged' has the part 'x', not an int", eng::LogLevel::Error));
}

TEST_F(EngineDataTest, BigIntsKeepAllSixtyFourBits) {
    // The 18-digit value needs more than the 53 bits of a double, and the two limits need the full
    // 64.
    for (const std::int64_t v :
         {std::numeric_limits<std::int64_t>::min(), std::int64_t{-1},
          std::int64_t{638712345678901234}, std::numeric_limits<std::int64_t>::max()}) {
        data.SetBigInt("Stamp", v);
        EXPECT_EQ(Stored()->GetString("Stamp"), std::to_string(v));
        EXPECT_EQ(data.GetBigInt("Stamp", 0), v);
    }
    EXPECT_EQ(data.GetBigInt("Absent", 42), 42);
    data.SetString("Stamp", "12ab");
    EXPECT_EQ(data.GetBigInt("Stamp", 42), 42);
    EXPECT_TRUE(Logged("'Stamp' holds '12ab', not a decimal integer", eng::LogLevel::Error));

    data.Delete("Stamp");
    EXPECT_FALSE(data.HasKey("Stamp"));
}

TEST_F(EngineDataTest, WithoutAUserDataFolderReadsGiveDefaultsAndWritesAreReportedNotKept) {
    // An empty path takes the folder away. The 0 written next must not survive even in memory, so
    // the read gives its default 1.
    eng::SetUserDataFolder({});
    data.SetInt("VibratorEnable", 0);
    EXPECT_EQ(data.GetInt("VibratorEnable", 1), 1);
    EXPECT_EQ(data.GetString("lastDay", "x"), "x");
    // The folder must be back before HasKey, so that the check asks the real store whether the
    // lost write turned up later.
    eng::SetUserDataFolder(dataDir().path());
    EXPECT_FALSE(data.HasKey("VibratorEnable"));
    EXPECT_TRUE(Logged("value of 'VibratorEnable' is not kept", eng::LogLevel::Error));
}

}  // namespace
