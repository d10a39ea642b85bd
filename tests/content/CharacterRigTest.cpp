// The streamers' body rig against what the game plays and looks up on it: every animation the
// move-animation table names, every slot the clash table and the dressing code name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/core/Csv.h"

namespace {

const std::filesystem::path kContent = VORELLA_TEST_CONTENT_DIR;

// A missing or broken file makes the parse throw, which fails the calling test.
nlohmann::json Character() {
    std::ifstream in(kContent / "rigs" / "character.json");
    return nlohmann::json::parse(in);
}

std::vector<std::vector<std::string>> Rows(const std::string& sheet) {
    std::ifstream in(kContent / "tables" / (sheet + ".csv"), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::vector<eng::CsvRow> rows;
    // ASSERT_EQ can't be used in a function that returns a value, so a parse error is recorded
    // here and the caller still gets whatever rows there are.
    EXPECT_EQ(eng::ParseCsv(ss.str(), rows), "");
    std::vector<std::vector<std::string>> out;
    // Data starts at the fourth row, after three header rows; rows with an empty first cell or one
    // starting with # are skipped.
    for (std::size_t r = 3; r < rows.size(); ++r)
        if (!rows[r].cells[0].empty() && rows[r].cells[0][0] != '#') out.push_back(rows[r].cells);
    return out;
}

TEST(CharacterRig, HasEveryAnimationTheMoveTableNames) {
    const auto rig = Character();
    for (const auto& row : Rows("MoveAnime"))  // id, ImgID, MoveAnimeID, ...
        EXPECT_TRUE(rig["animations"].contains(row[2]))
            << "MoveAnime " << row[0] << " plays \"" << row[2] << "\"";
}

TEST(CharacterRig, HasEverySlotTheDressingRulesName) {
    const auto rig = Character();
    std::set<std::string> slots;
    for (const auto& s : rig["slots"]) slots.insert(s["name"].get<std::string>());
    // These names are listed by hand; the clash table adds its own below.
    std::vector<std::string> named = {
        "lsts_body", "lsts_armR_up", "lsts_armR_down", "lsts_armL_up", "lsts_armL_down",
        "coat_body", "handR1",       "handR2",         "handR3",       "handR4",
        "handL1",    "handL2",       "handL3",         "handL4",       "handL5"};
    for (const auto& row : Rows("ClashEquip")) {  // id, equipped, unload
        named.push_back(row[0]);
        // The text "null" marks a row without a second slot, so it must not be looked up.
        if (row[1] != "null") named.push_back(row[1]);
        std::stringstream unload(row[2]);
        // Here # separates names: "handR1#handR2" adds two slots, and an empty cell adds none
        // because the first read already fails.
        for (std::string s; std::getline(unload, s, '#');) named.push_back(s);
    }
    // EXPECT rather than ASSERT lets one run report every missing slot.
    for (const auto& n : named) EXPECT_TRUE(slots.count(n)) << "slot " << n;
}

}  // namespace
