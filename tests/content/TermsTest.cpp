// The shipped terms against what the game asks of them: the language list the settings walk,
// the default-language table's names, and a text in English and Simplified Chinese for every
// term key the screens and the tables name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/Csv.h"
#include "engine/i18n/Localization.h"

namespace {

const std::filesystem::path kContent = VORELLA_TEST_CONTENT_DIR;

std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Rows of a sheet as field -> cell, after its three header rows and without comment rows.
std::vector<std::map<std::string, std::string>> Sheet(const std::string& name) {
    std::vector<eng::CsvRow> rows;
    EXPECT_EQ(eng::ParseCsv(ReadText(kContent / "tables" / (name + ".csv")), rows), "");
    std::vector<std::map<std::string, std::string>> out;
    for (std::size_t r = 3; r < rows.size(); ++r) {
        if (rows[r].cells.empty() || rows[r].cells[0].empty() || rows[r].cells[0][0] == '#')
            continue;
        std::map<std::string, std::string> m;
        for (std::size_t c = 0; c < rows[1].cells.size() && c < rows[r].cells.size(); ++c)
            m[rows[1].cells[c]] = rows[r].cells[c];
        out.push_back(m);
    }
    return out;
}

std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::stringstream ss(s);
    for (std::string part; std::getline(ss, part, sep);) out.push_back(part);
    return out;
}

TEST(Terms, LanguageListIsTheOneTheSettingsWalk) {
    eng::Localization loc(nullptr, eng::DeviceLanguage::Unknown);
    ASSERT_TRUE(loc.LoadTermsFile(kContent / "terms.csv"));
    ASSERT_EQ(loc.Languages().size(), 8u);
    EXPECT_EQ(loc.Languages()[0].code, "en");
    EXPECT_EQ(loc.Languages()[1].code, "zh-Hans");
    // every device language maps to a language of the list, so the default index is never a guess
    std::set<std::string> names;
    for (const auto& l : loc.Languages()) names.insert(l.name);
    const auto rows = Sheet("default_language");
    EXPECT_EQ(rows.size(), 43u);
    for (const auto& row : rows)
        EXPECT_TRUE(names.count(row.at("jsonName"))) << "default_language " << row.at("id");
    // the label of the language arrows names each language in itself
    for (std::size_t i = 0; i < loc.Languages().size(); ++i)
        EXPECT_EQ(loc.Term("1104", i), loc.Languages()[i].name);
}

TEST(Terms, EveryNamedKeyHasEnglishAndSimplifiedChinese) {
    std::vector<eng::CsvRow> rows;
    ASSERT_EQ(eng::ParseCsv(ReadText(kContent / "terms.csv"), rows), "");
    std::map<std::string, std::vector<std::string>> text;
    for (const auto& r : rows) text[r.cells[0]] = r.cells;

    std::set<std::string> keys = {
        "1001", "1002",  "1003",  "1004",  "1005",  "1006",  "1007",  "1011", "1012", "1026",
        "1027", "1028",  "1029",  "1030",  "1031",  "1032",  "1033",  "1101", "1102", "1103",
        "1104", "1105",  "1109",  "1110",  "1303",  "1401",  "1501",  "1502", "1503", "1504",
        "1505", "1506",  "1507",  "1508",  "1509",  "1510",  "1511",  "1512", "1513", "1514",
        "1516", "1517",  "1601",  "1602",  "1603",  "1607",  "1608",  "1609", "1610", "1611",
        "1612", "10044", "10045", "10048", "10049", "10052", "10067", "555"};
    for (const auto& m : Sheet("Map")) {
        keys.insert(m.at("ChapterNameID"));
        for (const auto& k : Split(m.at("IconNameID"), '_')) keys.insert(k);
    }
    for (const auto& p : Sheet("PKLevel")) {
        keys.insert(p.at("TitleID"));
        const auto theme = Split(p.at("TopicTheme"), '_');
        ASSERT_EQ(theme.size(), 3u) << "PKLevel " << p.at("id");
        keys.insert(theme[1]);
        keys.insert(theme[2]);
    }
    for (const auto& c : Sheet("Chat")) keys.insert(Split(c.at("Language"), '_').at(1));
    for (const auto& c : Sheet("Comment"))
        for (const auto& k : Split(c.at("LanguageList"), '_')) keys.insert(k);

    for (const auto& k : keys) {
        auto it = text.find(k);
        ASSERT_NE(it, text.end()) << "term " << k << " is missing";
        ASSERT_GE(it->second.size(), 3u) << "term " << k;
        EXPECT_FALSE(it->second[1].empty()) << "term " << k << " has no English text";
        EXPECT_FALSE(it->second[2].empty()) << "term " << k << " has no Simplified Chinese text";
    }
}

}  // namespace
