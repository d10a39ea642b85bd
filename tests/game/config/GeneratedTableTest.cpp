/*
 * Takes fixture sheets through the whole table path and checks what comes out at the far end. A
 * CSV is read into ExcelMediumData, an assignment class writes that as an asset into a temporary
 * folder, and LoadTableAsset fills a table whose typed getters are compared with the expected
 * cells. Two tests cover the edges of that path: rebuilding the id index and a sheet with no rows
 * to write. The last test runs the generator on the same sheet and searches the source text it
 * returns.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "tables/AllKindsExcelData.h"
#include "tables/FixtureExcelData.h"
#include "tests/support/TempDir.h"
#include "tools/tablegen/ExcelCodeCreater.h"
#include "tools/tablegen/SheetReader.h"

namespace {

const std::filesystem::path kFixtures = VORELLA_CONFIG_FIXTURES;

// Sheet errors are recorded as non-fatal failures and the data is still returned, so the calling
// test fails but runs on and shows what the errors led to.
ExcelMediumData ReadFixture(const char* name) {
    SheetReadResult read = ReadSheetFile(kFixtures / name);
    for (const SheetError& e : read.errors) ADD_FAILURE() << e.ToString();
    // The move is needed because data is a member of a local: returning it plainly would copy it.
    return std::move(read.data);
}

// Being a template makes a missing member answer false; the same expression on a concrete type
// would not compile.
template <class T>
concept HasMemoField = requires(T item) {
    item.Memo;
};
template <class T>
concept HasMemoGetter = requires(T table) {
    table.GetMemo(1);
};

TEST(GeneratedTable, AnswersItsGettersFromTheWrittenAsset) {
    test::TempDir dir;
    ASSERT_TRUE(FixtureAssetAssignment::CreateAsset(ReadFixture("Fixture.csv"), dir.path()));
    FixtureExcelData table;
    ASSERT_TRUE(LoadTableAsset(dir.path(), "Fixture", table));

    ASSERT_EQ(table.items.size(), 3u);  // the comment row is no row
    EXPECT_EQ(table.items[0].id, 1);
    EXPECT_EQ(table.items[2].id, 3);
    // Compares addresses, so the lookup has to return the element inside items and not a copy of
    // it.
    EXPECT_EQ(table.GetFixtureExcelItem(1), &table.items[0]);
    EXPECT_EQ(table.GetName(1), "Luna, \"the star\"");
    EXPECT_EQ(table.GetName(3), "");

    // Row 1 holds three costs, so index 2 gives 30, while 3 (one past the end) and -1 both give 0.
    // Row 2 has no list: the whole-list getter answers nullopt, yet the element getter still
    // answers a plain 0.
    EXPECT_EQ(table.GetCosts(1), (CellArray<int>{{10, 20, 30}}));
    EXPECT_EQ(table.GetCosts(1, 2), 30);
    EXPECT_EQ(table.GetCosts(1, 3), 0);
    EXPECT_EQ(table.GetCosts(1, -1), 0);
    EXPECT_EQ(table.GetCosts(2), std::nullopt);
    EXPECT_EQ(table.GetCosts(2, 0), 0);
    EXPECT_EQ(table.GetCosts(3), (CellArray<int>{{5, 0}}));

    // The arguments are id, outer index and inner index. Row 1 has an empty list between two
    // filled ones, so position 1 must survive as an empty IntArr and not shift the 5 at (2, 2)
    // forward.
    EXPECT_EQ(table.GetGrid(1, 0), (IntArr{std::vector{1, 2}}));
    EXPECT_EQ(table.GetGrid(1, 1), IntArr{});
    EXPECT_EQ(table.GetGrid(1, 2, 2), 5);
    EXPECT_EQ(table.GetGrid(1, 1, 0), 0);
    EXPECT_EQ(table.GetGrid(1, 3, 0), 0);
    EXPECT_EQ(table.GetGrid(2, 0, 0), 7);

    EXPECT_EQ(table.GetKind(1), FixtureKind::Blue);
    EXPECT_EQ(table.GetKind(2), FixtureKind::Red);
    EXPECT_EQ(table.GetKind(3), FixtureKind::None);

    static_assert(std::is_same_v<decltype(FixtureExcelItem::Level), int>);
    EXPECT_EQ(table.GetLevel(1), 7);
    EXPECT_EQ(table.GetLevel(3), -3);
    // The Memo column must leave neither a field nor a getter behind; this fails at compile time
    // if either appears.
    static_assert(!HasMemoField<FixtureExcelItem> && !HasMemoGetter<FixtureExcelData>);

    // A missing row answers each column's default.
    EXPECT_EQ(table.GetFixtureExcelItem(99), nullptr);
    EXPECT_EQ(table.GetName(99), "");
    EXPECT_EQ(table.GetLevel(99), 0);
    EXPECT_EQ(table.GetCosts(99), std::nullopt);
    EXPECT_EQ(table.GetGrid(99, 0), IntArr{});
    EXPECT_EQ(table.GetGrid(99, 0, 0), 0);
    EXPECT_EQ(table.GetKind(99), FixtureKind::None);
}

TEST(GeneratedTable, InitClearsTheIndexFirstAndAcceptsNoRows) {
    FixtureExcelData table;
    table.Init();
    EXPECT_TRUE(table.itemDic.empty());
    table.items.resize(2);
    table.items[0].id = 5;
    table.items[1].id = 6;
    // Running Init twice on the same rows must leave two entries, not four.
    table.Init();
    table.Init();
    EXPECT_EQ(table.itemDic.size(), 2u);
    table.items.pop_back();
    table.Init();
    // Without clearing first, the entry for id 6 would outlive its row and the count would stay at
    // 2.
    EXPECT_EQ(table.itemDic.size(), 1u);
    EXPECT_EQ(table.GetFixtureExcelItem(6), nullptr);
}

TEST(GeneratedTable, OnlyCommentRowsWriteNoAsset) {
    test::TempDir dir;
    const std::filesystem::path asset = TableAssetPath(dir.path(), "OnlyComments");
    // The temporary stream closes at the end of this statement, so the old bytes are on disk
    // before CreateAsset runs.
    std::ofstream(asset) << "previous";
    EXPECT_FALSE(FixtureAssetAssignment::CreateAsset(ReadFixture("OnlyComments.csv"), dir.path()));
    std::ifstream in(asset);
    // A refused write must leave the earlier asset as it was, neither emptied nor removed.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "previous");
}

TEST(GeneratedTable, EveryKeywordRoundTripsThroughTheAsset) {
    test::TempDir dir;
    ASSERT_TRUE(AllKindsAssetAssignment::CreateAsset(ReadFixture("AllKinds.csv"), dir.path()));
    AllKindsExcelData table;
    ASSERT_TRUE(LoadTableAsset(dir.path(), "AllKinds", table));
    EXPECT_EQ(table.GetIntGrid(1, 1, 0), 8);
    EXPECT_FLOAT_EQ(table.GetFloatGrid(1, 1, 0), 1.5f);
    EXPECT_EQ(table.GetBoolList(1), (CellArray<bool>{{true, false}}));
    EXPECT_EQ(table.GetStringGrid(1, 0, 1), "t");
    EXPECT_EQ(table.GetVector2One(1), (Vector2{1, 2}));
    EXPECT_EQ(table.GetVector3List(1, 1), (Vector3{4, 5, 6}));
    EXPECT_EQ(table.GetVector2intGrid(1, 1, 0), (Vector2Int{3, 4}));
    EXPECT_EQ(table.GetVector3intOne(1), (Vector3Int{1, 2, 3}));
    EXPECT_EQ(table.GetColorOne(1), (Color{1, 0, 0, 1}));
    EXPECT_EQ(table.GetColorList(1, 1), (Color{0, 1, 0, 0.5f}));
    EXPECT_EQ(table.GetColor32List(1, 1), (Color32{5, 6, 7, 1}));
    EXPECT_EQ(table.GetEnumList(1, 1), FixtureKind::Blue);
    EXPECT_EQ(table.GetEnumGrid(1, 1, 1), FixtureKind::None);
    // A missing row's colour is the zero colour, not white.
    EXPECT_EQ(table.GetColorOne(2), (Color{0, 0, 0, 0}));
}

TEST(ExcelCodeCreater, WritesTheWholeSourceOfASheet) {
    EXPECT_EQ(ExcelCodeCreater::CreateCodeStrByExcelData(nullptr), std::nullopt);

    ExcelMediumData data = ReadFixture("Fixture.csv");
    // This turns the Level column into a string field, which the search for "std::string Level{}"
    // below relies on.
    data.propertyTypeArray[6] = "imt";  // outside the keyword list: a string field
    const std::string source = *ExcelCodeCreater::CreateCodeStrByExcelData(&data);
    EXPECT_TRUE(source.starts_with("/*Auto Create, Don't Edit !!!*/\n\n#"));
    EXPECT_NE(source.find("struct FixtureExcelItem : ExcelItemBase {"), std::string::npos);
    EXPECT_NE(source.find("class FixtureExcelData : public ExcelDataBase<FixtureExcelItem> {"),
              std::string::npos);
    EXPECT_NE(source.find("    /// level (keyword in upper case)\n    std::string Level{};"),
              std::string::npos);
    EXPECT_NE(source.find("class FixtureAssetAssignment {"), std::string::npos);
    EXPECT_EQ(source.find("Memo"), std::string::npos);
    // Counts the overloads by their text. Starting again at one past each hit keeps the search
    // moving, and the leading space and open bracket keep out longer names that merely contain
    // GetGrid.
    std::size_t gridGetters = 0;
    for (std::size_t at = source.find(" GetGrid("); at != std::string::npos;
         at = source.find(" GetGrid(", at + 1)) {
        ++gridGetters;
    }
    EXPECT_EQ(gridGetters, 3u);

    // With the flag off, the same sheet must produce source without any assignment class.
    data.isCreateAssignment = false;
    EXPECT_EQ(ExcelCodeCreater::CreateCodeStrByExcelData(&data)->find("AssetAssignment"),
              std::string::npos);
}

}  // namespace
