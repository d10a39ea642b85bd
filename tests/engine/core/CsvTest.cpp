/*
 * Feeds literal CSV text to eng::ParseCsv and checks the resulting cells, the line number kept
 * with a row and the wording of errors. The parser fills the caller's vector and returns an empty
 * string on success, so any other return value is the fault message.
 */
#include "engine/core/Csv.h"

#include <gtest/gtest.h>

namespace {

using Cells = std::vector<std::vector<std::string>>;

// Drops the line numbers so that a whole parse compares with a plain nested list.
Cells CellsOf(const std::vector<eng::CsvRow>& rows) {
    Cells out;
    for (const auto& r : rows) out.push_back(r.cells);
    return out;
}

TEST(Csv, ReadsQuotedFieldsAndLineEnds) {
    struct Case {
        const char* name;
        std::string text;
        Cells cells;
    };
    // A final line end adds no row, but an empty line in the middle gives a row with one empty
    // cell. A CRLF inside quotes comes out as a lone line feed.
    const Case cases[] = {
        {"plain", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
        {"no final line end", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"crlf", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"byte-order mark", "\xEF\xBB\xBFkey,en\n", {{"key", "en"}}},
        {"empty fields", ",\n,,x\n", {{"", ""}, {"", "", "x"}}},
        {"empty line", "a\n\nb\n", {{"a"}, {""}, {"b"}}},
        {"comma in quotes", "1,\"Dress up, then duel!\"\n", {{"1", "Dress up, then duel!"}}},
        {"doubled quotes", "1,\"She said \"\"wow\"\"\",\"\"\n", {{"1", "She said \"wow\"", ""}}},
        {"line breaks in quotes",
         "1,\"two\nlines\",\"crlf\r\nin\"\r\n2,x\n",
         {{"1", "two\nlines", "crlf\nin"}, {"2", "x"}}},
        {"spaces kept", " a , b \n", {{" a ", " b "}}},
        {"utf-8", "1031,开始,Jugar\n", {{"1031", "开始", "Jugar"}}},
    };
    for (const Case& c : cases) {
        std::vector<eng::CsvRow> rows;
        EXPECT_EQ(eng::ParseCsv(c.text, rows), "") << c.name;
        EXPECT_EQ(CellsOf(rows), c.cells) << c.name;
    }

    std::vector<eng::CsvRow> rows;
    ASSERT_EQ(eng::ParseCsv("k,en\n1,\"a\nb\nc\"\n2,x\n", rows), "");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].line, 2u);
    EXPECT_EQ(rows[2].line, 5u);  // the row after a field of three lines
}

TEST(Csv, NamesTheLineOfAFault) {
    const std::pair<std::string, std::string> cases[] = {
        {"k,en\n1,\"open\n2,x\n", "line 2: a quoted field is not closed"},
        {"k,en\n1,say \"hi\"\n", "line 2: a quote inside an unquoted field"},
        {"k,en\n\n1,\"hi\" there\n", "line 3: text after the closing quote"},
    };
    for (const auto& [text, error] : cases) {
        std::vector<eng::CsvRow> rows;
        EXPECT_TRUE(eng::ParseCsv(text, rows).starts_with(error)) << text;
    }
}

}  // namespace
