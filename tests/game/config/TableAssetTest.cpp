/*
 * Checks how table assets load when they are damaged, absent or the real ones, and how the data
 * folder is chosen. A good asset is encoded in memory, damaged in one way per case, written to a
 * temporary folder and loaded, and the log is then searched for the file and the reason. The
 * global tables are loaded once from an empty folder and once from the data folder. The last test
 * switches an environment variable and reads the folder functions after each change.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>

#include "engine/core/Log.h"
#include "game/config/DataFolder.h"
#include "game/config/GlobalExcelData.h"
#include "tables/FixtureExcelData.h"
#include "tests/support/TempDir.h"

namespace {

class TableAsset : public ::testing::Test {
  protected:
    // Errors are provoked on purpose here, so they stay off stderr and are read from the capture
    // instead. The destructor turns stderr on again for the tests that follow.
    TableAsset() { eng::Log::SetStderr(false); }
    ~TableAsset() override { eng::Log::SetStderr(true); }

    // The damage cases depend on this content: they look for the Costs column by name and
    // overwrite the Kind of the last row by its distance from the end.
    static std::string FixtureBytes() {
        FixtureExcelData table;
        table.items.resize(2);
        table.items[0].id = 1;
        table.items[0].Name = "Luna";
        table.items[0].Costs = std::vector{10, 20};
        table.items[1].id = 2;
        table.items[1].Kind = FixtureKind::Blue;
        return EncodeTableAsset(table);
    }

    eng::LogCapture log;
    test::TempDir dir;
};

TEST_F(TableAsset, DamagedAssetsAreRefusedWithTheirFileAndLeaveTheTableEmpty) {
    const std::string good = FixtureBytes();
    // Writing the header alone gives its length, which is the offset of the row count that follows
    // it in the full asset.
    TableAssetWriter header;
    header.WriteHeader(FixtureExcelData::kSheetName, FixtureExcelData::kColumns);
    const std::size_t rowCount = header.Bytes().size();

    struct Case {
        const char* label;
        std::function<std::string(std::string)> damage;
        const char* expected;
        bool resealed = true;  // the checksum made to fit the damage, to reach the deeper checks
    };
    // The replaced numbers are little-endian: FF FF FF 7F is a row count of 2147483647, and 09 00
    // 00 00 is the enum value 9. The enum bytes pass their length explicitly because the literal
    // contains zeros, where a plain C string would end after the first byte.
    const Case cases[] = {
        {"empty", [](std::string) { return std::string(); }, "needs 4 more bytes"},
        {"truncated", [](std::string b) { return b.substr(0, b.size() - 1); }, "more bytes"},
        {"trailing", [](std::string b) { return b + "x"; }, "1 trailing bytes"},
        {"magic", [](std::string b) { return b.replace(0, 4, "XTBL"); }, "not a table asset"},
        {"flipped bits",
         [](std::string b) {
             // Flipping a bit with XOR changes the byte whatever it held, so the stored checksum
             // can't fit by chance of equal data. The cast on 20 gives the list a single element
             // type.
             for (std::size_t at : {b.size() - 3, b.size() / 2, std::size_t{20}}) b[at] ^= 0x10;
             return b;
         },
         "the checksum does not match", false},
        {"half", [](std::string b) { return b.substr(0, b.size() / 2); },
         "the checksum does not match", false},
        {"sheet", [](std::string b) { return b.replace(16, 7, "Fixturf"); }, "holds sheet"},
        {"column", [](std::string b) { return b.replace(b.find("Costs"), 5, "Cost_"); },
         "column \"Cost_\""},
        {"count", [&](std::string b) { return b.replace(rowCount, 4, "\xFF\xFF\xFF\x7F"); },
         "exceeds"},
        {"enum", [](std::string b) { return b.replace(b.size() - 8, 4, "\x09\0\0\0", 4); },
         "9 is not a value of FixtureKind"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case writes to the same path, so a message left from the case before could satisfy
        // the check for the file name.
        log.Clear();
        const std::filesystem::path file = TableAssetPath(dir.path(), "Fixture");
        std::string damaged = c.damage(good);
        if (c.resealed) SealTableAsset(damaged);
        // Truncation removes the previous case's bytes, and the temporary stream is closed before
        // the load opens the file.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << damaged;
        FixtureExcelData table;
        EXPECT_FALSE(LoadTableAsset(dir.path(), "Fixture", table));
        EXPECT_TRUE(table.items.empty());
        EXPECT_EQ(table.GetFixtureExcelItem(1), nullptr);
        EXPECT_TRUE(log.Contains(file.string() + ": ", eng::LogLevel::Error));
        EXPECT_TRUE(log.Contains(c.expected, eng::LogLevel::Error));
    }

    // The undamaged bytes load from the same path, which shows that the refusals came from the
    // damage and not from the fixture.
    std::ofstream(TableAssetPath(dir.path(), "Fixture"), std::ios::binary | std::ios::trunc)
        << good;
    FixtureExcelData table;
    ASSERT_TRUE(LoadTableAsset(dir.path(), "Fixture", table));
    EXPECT_EQ(table.GetCosts(1, 1), 20);
    EXPECT_EQ(table.GetKind(2), FixtureKind::Blue);
}

TEST_F(TableAsset, MissingAssetsLeaveEmptyTablesThatAnswerNone) {
    EXPECT_FALSE(GlobalExcelData::LoadConfigDataTable(dir.path()));
    // The count is exact: a load that logs more or fewer errors for an empty folder fails here.
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 18u);
    EXPECT_TRUE(log.Contains("PKLevel.table: cannot open the table asset", eng::LogLevel::Error));
    EXPECT_EQ(GlobalExcelData::pKLevelExcelData.GetPKLevelExcelItem(1), nullptr);
    EXPECT_EQ(GlobalExcelData::pKLevelExcelData.GetTitleID(1), 0);
}

TEST_F(TableAsset, TheShippedTablesLoadFromTheDataFolder) {
    ASSERT_TRUE(GlobalExcelData::LoadConfigDataTable());
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0u);
    EXPECT_NE(GlobalExcelData::constantExcelData.GetConstantExcelItem(10), nullptr);
    EXPECT_FALSE(GlobalExcelData::mapExcelData.items.empty());
    // An id without a row must answer null and 0 in a filled table just as in an empty one.
    EXPECT_EQ(GlobalExcelData::pKLevelExcelData.GetPKLevelExcelItem(-5), nullptr);
    EXPECT_EQ(GlobalExcelData::pKLevelExcelData.GetTitleID(-5), 0);
}

TEST(DataFolder, TheEnvironmentOverridesTheBuiltFolder) {
    // Cleared first so the result does not depend on the caller's environment. The folder must be
    // worked out on each call, since the expected answer changes within one process, and an empty
    // value counts as unset.
    ASSERT_EQ(::unsetenv("VORELLA_CONTENT_DIR"), 0);
    EXPECT_EQ(DataFolder(), std::filesystem::path(VORELLA_BUILT_DATA_DIR));
    ASSERT_EQ(::setenv("VORELLA_CONTENT_DIR", "/tmp/elsewhere", 1), 0);
    EXPECT_EQ(ResourcesFolder(), std::filesystem::path("/tmp/elsewhere/Resources"));
    ASSERT_EQ(::setenv("VORELLA_CONTENT_DIR", "", 1), 0);
    EXPECT_EQ(DataFolder(), std::filesystem::path(VORELLA_BUILT_DATA_DIR));
    ::unsetenv("VORELLA_CONTENT_DIR");
}

}  // namespace
