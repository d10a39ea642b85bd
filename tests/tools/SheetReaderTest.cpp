/*
 * Checks how table sheets in CSV form are read and how their faults are worded. The first tests
 * call the parser and the sheet check directly on text held in memory; the last runs the table
 * generator as a process, to see that the same wording reaches its output with a failing exit
 * code.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/support/TempDir.h"
#include "tools/tablegen/SheetCheck.h"
#include "tools/tablegen/SheetReader.h"

namespace {

// Returns the faults as printed lines. The content check runs only on a sheet that parsed without
// errors, so a syntax fault hides any cell faults behind it.
std::vector<std::string> Faults(const std::string& text) {
    SheetReadResult read = ParseSheet(text, "t.csv");
    if (read.errors.empty()) read.errors = CheckSheet(read.data);
    std::vector<std::string> lines;
    for (const SheetError& e : read.errors) lines.push_back(e.ToString());
    return lines;
}

TEST(SheetReader, ReadsQuotedFieldsCommentsAndLines) {
    // The text mixes what the reader must cope with: a byte order mark, both kinds of line ending,
    // a quoted comma, a quoted line break and doubled quotes.
    const std::string text =
        "\xEF\xBB\xBFnote a,\"note, b\",note c\r\n"
        "id,Name,#Memo\r\n"
        "int,string,string\r\n"
        "1,\"two\nlines, \"\"quoted\"\"\",x\r\n"
        "# comment,,\n"
        ",,\n"
        "2,plain,\n";
    const SheetReadResult read = ParseSheet(text, "content/tables/Sample.csv");
    ASSERT_TRUE(read.errors.empty());
    const ExcelMediumData& data = read.data;
    EXPECT_EQ(data.excelName, "Sample");
    EXPECT_EQ(data.className, "Sample");
    EXPECT_EQ(data.propertyNodeArray, (std::vector<std::string>{"note a", "note, b", "note c"}));
    // Comment columns and rows are kept as zero-based indexes: "#Memo" is column 2, and the "#
    // comment" row is the second row after the three headers.
    EXPECT_EQ(data.annotationColList, std::vector<int>{2});
    EXPECT_EQ(data.annotationRowList, std::vector<int>{1});
    ASSERT_EQ(data.allRowItemList.size(), 4u);
    EXPECT_EQ(data.allRowItemList[0][1], "two\nlines, \"quoted\"");
    // A row of empty cells keeps its place in the list but holds no cells.
    EXPECT_TRUE(data.allRowItemList[2].empty());
    EXPECT_EQ(data.rowLineList, (std::vector<int>{4, 6, 7, 8}));

    const auto rows = data.GetAllRowItemDicList();
    ASSERT_TRUE(rows.has_value());
    // The comment row and the blank row drop out here, leaving ids 1 and 2.
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ(CellText((*rows)[1], "Name"), "plain");
    EXPECT_EQ((*rows)[1].count("#Memo"), 0u);
    EXPECT_TRUE(CheckSheet(data).empty());
}

TEST(SheetReader, FaultsNameTheFileRowAndColumn) {
    const std::string head = "n,n,n\nid,Level,Costs\nint,int,int[]\n";
    // Each text has a single fault. A location is file:line, followed by a column counted from 1
    // when one cell is to blame; a row that is too short names its first missing column. In the
    // nested list "1|2&3|x", & parts the rows and | the elements, so x is row 2, element 2.
    const std::pair<std::string, std::string> cases[] = {
        {head + "1,\"open,x\n", "t.csv:4: a quoted field is not closed"},
        {head + "1,\"a\"b,x\n", "t.csv:4: text after the closing quote of a field"},
        {head + "1,a\"b,x\n", "t.csv:4: a quote inside an unquoted field"},
        {"n\nid\n", "t.csv: needs three header rows: notes, field names, type keywords"},
        {"n,n\nid,Level,Costs\nint,int,int[]\n", "t.csv:1: has 2 cells, the field-name row has 3"},
        {"n,n\nid,Level\nint,imt\n", "t.csv:3:2: unknown type keyword \"imt\""},
        {"n,n\nid,Kind\nint,enum|\n", "t.csv:3:2: unknown type keyword \"enum|\""},
        {"n,n\nid,Kind\nint,Enum|FixtureKind\n", "t.csv:3:2: unknown type keyword"},
        {"n,n\nid,Pos\nvector2,int\n", "t.csv:3:1: the id column must be int or string"},
        {"n,n\nid,my field\nint,int\n", "t.csv:2:2: field name \"my field\" is not a usable"},
        {"n,n\nid,id\nint,int\n", "t.csv:2:2: field name \"id\" repeats column 1"},
        {"n,n\nid,class\nint,int\n", "t.csv:2:2: field name \"class\" is not a usable"},
        {head + "1,2,3,4\n", "t.csv:4:4: the row has 4 cells, the sheet has 3 columns"},
        {head + "1,2\n", "t.csv:4:3: the row has 2 cells, the sheet has 3 columns"},
        {head + "1,x,3\n", "t.csv:4:2: Level: \"x\" is not an integer"},
        {head + "1,2,1|a\n", "t.csv:4:3: Costs: element 2: \"a\" is not an integer"},
        {head + "1,2,\n1,3,\n", "t.csv:5:1: id \"1\" repeats the row at line 4"},
        {"n,n\nid,Pos\nint,vector2\n1,3\n", "t.csv:4:2: Pos: \"3\" has 1 components, needs 2"},
        {"n,n\nid,Grid\nint,float[][]\n1,1|2&3|x\n",
         "t.csv:4:2: Grid: row 2 element 2: \"x\" is not a number"},
        {"n,n\nid,Tint\nint,color32\n1,\"1,2,300\"\n",
         "t.csv:4:2: Tint: component 3 \"300\" is not an integer from 0 to 255"},
        {"n,n\nid,On\nint,bool\n1,1\n", "t.csv:4:2: On: \"1\" is not true or false"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        const std::vector<std::string> faults = Faults(text);
        // The message is built only when the count is wrong. A list that is not empty then has at
        // least two entries, so faults[1] exists.
        ASSERT_EQ(faults.size(), 1u) << (faults.empty() ? "" : faults[1]);
        // Only the beginning is compared, as some expected texts stop before the end of the
        // message.
        EXPECT_EQ(faults[0].substr(0, expected.size()), expected);
    }
    // Comment rows and comment columns are not checked.
    EXPECT_TRUE(Faults("n,n\nid,#Memo\nint,imt\n#x,y,z\n1,anything\n").empty());
}

TEST(Tablegen, PrintsFaultsAndFails) {
    test::TempDir dir;
    const std::filesystem::path sheet = dir.path() / "Broken.csv";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // tool reads it.
    std::ofstream(sheet) << "n,n\nid,Level\nint,int\n1,high\n";
    const std::string command =
        std::string(VORELLA_TABLEGEN) + " check " + sheet.string() + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    // The output is read to its end first; pclose then waits for the tool and returns a wait
    // status, from which WEXITSTATUS takes the exit code.
    const int status = ::pclose(pipe);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    // Comparing the whole output also proves that nothing else was printed on either stream.
    EXPECT_EQ(output, sheet.string() + ":4:2: Level: \"high\" is not an integer\n");
}

}  // namespace
