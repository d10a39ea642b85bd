#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Csv.h"
#include "game/config/TableAsset.h"
#include "tables/ConstantExcelData.h"
#include "tables/DressUpExcelData.h"
#include "tables/PKLevelExcelData.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct ToolRun {
    int exitCode = -1;
    std::string output;
};

ToolRun Balance(const std::string& arguments) {
    const std::string command = std::string(VORELLA_BALANCE) + " " + arguments + " 2>&1";
    ToolRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    run.exitCode = WEXITSTATUS(::pclose(pipe));
    return run;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A tiny table set. Every show has one turn and the opponent picks in half of them (delays of
// 1.2 s and 5 s). Plan A offers scores 2, 10, 6, no lock, no bonus: the career's sub-cases and
// special case 1002. Plan B offers 10 (behind a video), 6, 2 with a bonus of 3: the special cases
// 1001 and 1003.
class BalanceTables {
  public:
    BalanceTables() {
        for (const auto& [id, value] : {std::pair{6, "300"}, {8, "12_50"}}) {
            ConstantExcelItem row;
            row.id = id;
            row.Param1 = value;
            constants.items.push_back(row);
        }
        for (const auto& [id, score, locked] :
             {std::tuple{1, 2, 0}, {2, 10, 0}, {3, 6, 0}, {4, 10, 1}}) {
            DressUpExcelItem row;
            row.id = id;
            row.SlotID = 101;
            row.Score = score;
            row.ShowAD = locked;
            dress.items.push_back(row);
        }
        for (int id = 1; id <= 40; ++id) AddShow(id, "1_2_3", 0);
        AddShow(1001, "4_3_1", 3);
        AddShow(1002, "1_2_3", 0);
        AddShow(1003, "4_3_1", 3);
    }

    // Writes the three table assets into <dir>/data/Resources.
    void Write() const {
        const fs::path resources = dir.path() / "data" / "Resources";
        ASSERT_TRUE(SaveTableAsset(constants, resources, "Constant"));
        ASSERT_TRUE(SaveTableAsset(dress, resources, "DressUp"));
        ASSERT_TRUE(SaveTableAsset(shows, resources, "PKLevel"));
    }

    std::string Arguments(int shows) const {
        return "--data " + (dir.path() / "data").string() + " --out " + out().string() +
               " --shows " + std::to_string(shows) + " --seed 7";
    }
    fs::path out() const { return dir.path() / "out"; }
    fs::path Asset(const char* name) const {
        return dir.path() / "data" / "Resources" / (std::string(name) + ".table");
    }

    test::TempDir dir;
    ConstantExcelData constants;
    DressUpExcelData dress;
    PKLevelExcelData shows;

  private:
    void AddShow(int id, const char* pieces, int bonus) {
        PKLevelExcelItem row;
        row.id = id;
        row.CharacterID = "10000_10001";
        row.Bubble = "200_201";
        row.DressupID = pieces;
        row.PlayerBonus = bonus;
        shows.items.push_back(row);
    }
};

// The rows of balance.csv by their first four cells ("case,1,3,best").
std::map<std::string, std::vector<std::string>> CsvRows(const fs::path& file) {
    std::vector<eng::CsvRow> records;
    EXPECT_EQ(eng::ParseCsv(ReadFile(file), records), "");
    std::map<std::string, std::vector<std::string>> rows;
    for (std::size_t r = 1; r < records.size(); ++r) {
        const std::vector<std::string>& cells = records[r].cells;
        if (cells.size() < 4) continue;
        rows[cells[0] + "," + cells[1] + "," + cells[2] + "," + cells[3]] = cells;
    }
    return rows;
}

TEST(Balance, TheFixturesRatesMatchTheHandCountWithinTheStatedInterval) {
    BalanceTables tables;
    tables.Write();
    const ToolRun run = Balance(tables.Arguments(4000));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("95 % Wilson interval"), std::string::npos) << run.output;
    for (int city = 1; city <= 10; ++city) {
        const std::string start = "\ncity " + std::to_string(city) + " (";
        EXPECT_NE(run.output.find(start), std::string::npos) << start;
    }
    EXPECT_EQ(ReadFile(tables.out() / "balance.png").substr(1, 3), "PNG");

    // By hand, with the opponent picking half the time (one of the two pieces the player left,
    // any of the three from an idle player) and the idle player given the first unlocked piece:
    //   A: best 10 always wins; random: 10 wins, 6 loses to 10 (1/4), 2 loses to any pick (1/2),
    //      so 3/4; idle holds 2 and loses to a pick of 10 or 6: 1 - 1/2 * 2/3 = 2/3.
    //   B (10 locked, +3): best holds 6+3 and loses to a pick of 10: 3/4; random holds 9 or 5:
    //      (3/4 + 1/2) / 2 = 5/8; idle holds 9 and loses to a pick of 10: 1 - 1/2 * 1/3 = 5/6.
    const std::map<std::string, double> planA = {{"best", 1}, {"random", 0.75}, {"idle", 2.0 / 3}};
    const std::map<std::string, double> planB = {
        {"best", 0.75}, {"random", 0.625}, {"idle", 5.0 / 6}};
    const auto rows = CsvRows(tables.out() / "balance.csv");
    int sampled = 0, inside = 0;
    auto check = [&](const std::string& key, double hand) {
        SCOPED_TRACE(key);
        const auto row = rows.find(key);
        ASSERT_NE(row, rows.end());
        const double shows = std::stod(row->second[4]), wins = std::stod(row->second[5]);
        const double rate = std::stod(row->second[6]);
        const double low = std::stod(row->second[7]), high = std::stod(row->second[8]);
        EXPECT_NEAR(rate, wins / shows, 1e-4);
        EXPECT_LE(low, rate);
        EXPECT_GE(high, rate);
        if (hand == 1) {
            EXPECT_EQ(wins, shows);
            return;
        }
        // Each rate lies within twice its stated half width of the count (a miss is a 1 in 10^4
        // event), and the stated 95 % intervals hold the hand count about that often.
        ++sampled;
        inside += low <= hand && hand <= high ? 1 : 0;
        EXPECT_LE(std::abs(rate - hand), (high - low)) << rate << " vs " << hand;
    };
    for (const auto& [strategy, hand] : planA) {
        for (int liveCase = 1; liveCase <= 40; ++liveCase) {
            check("case," + std::to_string((liveCase - 1) / 4 + 1) + "," +
                      std::to_string(liveCase) + "," + strategy,
                  hand);
        }
        for (int city = 1; city <= 10; ++city)
            check("city," + std::to_string(city) + ",," + strategy, hand);
        check("case,,1002," + strategy, hand);
    }
    for (const auto& [strategy, hand] : planB) {
        check("case,,1001," + strategy, hand);
        check("case,,1003," + strategy, hand);
    }
    EXPECT_GE(inside, sampled * 85 / 100) << inside << " of " << sampled;

    // The best piece wins every show: show k of the career pays 100 diamonds and 10 fans times k.
    for (int city = 1; city <= 10; ++city) {
        SCOPED_TRACE(city);
        const auto& row = rows.at("city," + std::to_string(city) + ",,best");
        const int played = 4 * city;
        EXPECT_EQ(std::stod(row[9]), played);
        EXPECT_EQ(std::stod(row[10]), 300 + 100 * played);
        EXPECT_EQ(std::stod(row[11]), 10 * played * (played + 1) / 2);
        EXPECT_EQ(row[12], "0");
    }
}

TEST(Balance, BadTablesAreNamedAndNothingIsWritten) {
    struct Case {
        const char* name;
        void (*damage)(BalanceTables&);
        const char* expected;
    };
    const Case cases[] = {
        {"missing table", [](BalanceTables& t) { fs::remove(t.Asset("DressUp")); }, "DressUp"},
        {"damaged table",
         [](BalanceTables& t) {
             std::string bytes = ReadFile(t.Asset("PKLevel"));
             bytes[bytes.size() / 2] ^= 0x55;
             std::ofstream(t.Asset("PKLevel"), std::ios::binary) << bytes;
         },
         "PKLevel"},
        {"missing sub-case",
         [](BalanceTables& t) {
             std::erase_if(t.shows.items, [](const PKLevelExcelItem& row) { return row.id == 17; });
             t.Write();
         },
         "PKLevel 17: no row"},
        {"missing piece",
         [](BalanceTables& t) {
             std::erase_if(t.dress.items, [](const DressUpExcelItem& row) { return row.id == 3; });
             t.Write();
         },
         "DressUp 3: no row"},
        {"no opponent delays",
         [](BalanceTables& t) {
             t.constants.items.pop_back();
             t.Write();
         },
         "Constant 8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BalanceTables tables;
        tables.Write();
        c.damage(tables);
        fs::create_directories(tables.out());
        std::ofstream(tables.out() / "balance.csv") << "the last report\n";
        const ToolRun run = Balance(tables.Arguments(10));
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
        EXPECT_EQ(ReadFile(tables.out() / "balance.csv"), "the last report\n");
        EXPECT_FALSE(fs::exists(tables.out() / "balance.png"));
    }
}

TEST(Balance, BadArgumentsGetTheUsage) {
    for (const char* arguments : {"--shows 0", "--shows ten", "--seed -1", "--out", "--fast 1"}) {
        SCOPED_TRACE(arguments);
        const ToolRun run = Balance(arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.output.rfind("usage: balance", 0), 0u) << run.output;
    }
}

}  // namespace
