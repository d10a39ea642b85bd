#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "tests/app/ChildRun.h"
#include "tests/support/TempDir.h"

namespace {

// The figures of the summary line "vorella: frames=… shows=… won=… lost=… diamonds=… fans=…
// level=…".
struct Summary {
    long long frames = -1, shows = -1, won = -1, lost = -1, diamonds = -1, fans = -1, level = -1;
};

Summary ParseSummary(const std::string& out) {
    static const std::regex line(
        R"(vorella: frames=(\d+) shows=(\d+) won=(\d+) lost=(\d+) diamonds=(-?\d+) fans=(-?\d+) level=(\d+))");
    Summary s;
    std::smatch m;
    if (std::regex_search(out, m, line)) {
        s = {std::stoll(m[1]), std::stoll(m[2]), std::stoll(m[3]), std::stoll(m[4]),
             std::stoll(m[5]), std::stoll(m[6]), std::stoll(m[7])};
    }
    return s;
}

// The values of the global save file as it lies on disk.
nlohmann::json SavedValues(const std::filesystem::path& dataDir) {
    std::ifstream in(dataDir / "GlobleData" / "GlobleData.save");
    return nlohmann::json::parse(in, nullptr, false).value("values", nlohmann::json::object());
}

test::ChildOutcome Play(const std::filesystem::path& dataDir, std::vector<std::string> more) {
    test::ChildLaunch launch;
    launch.args = {"--headless", "--seed", "7", "--autoplay", "--data-dir", dataDir.string(),
                   "--log-level", "error"};
    launch.args.insert(launch.args.end(), more.begin(), more.end());
    launch.timeoutSeconds = 1500;
    return test::RunChild(launch);
}

// A fresh profile plays the whole career through the real panels, from the title screen to the
// last city; what the driver reports is what the save file holds, and a new process loads the
// same profile from it.
TEST(Career, AFreshProfilePlaysTheWholeCareerAndTheSaveHoldsIt) {
    test::TempDir dir;
    const std::filesystem::path data = dir.path() / "data";
    const test::ChildOutcome run = Play(data, {});
    ASSERT_FALSE(run.timedOut);
    ASSERT_EQ(run.exitCode, 0) << run.LastErrLine();
    const Summary s = ParseSummary(run.out);
    EXPECT_EQ(s.level, 10);
    EXPECT_GE(s.shows, 40);
    EXPECT_EQ(s.shows, s.won + s.lost);

    const nlohmann::json saved = SavedValues(data);
    EXPECT_EQ(saved["Level"]["int"], 10);
    EXPECT_EQ(saved["Diamond"]["int"], s.diamonds);
    EXPECT_EQ(saved["Fans"]["int"], s.fans);
    EXPECT_EQ(saved["Rank"]["int"], 1);
    const nlohmann::json& passed = saved["UseCase"]["map<int,list<int>>"];
    for (int city = 1; city <= 10; ++city) {
        SCOPED_TRACE("city " + std::to_string(city));
        const nlohmann::json& stops = passed[std::to_string(city)];
        ASSERT_TRUE(stops.is_array());
        for (int stop = 1; stop <= 4; ++stop)
            EXPECT_NE(std::find(stops.begin(), stops.end(), (city - 1) * 4 + stop), stops.end());
    }

    // A second run on the same folder finds the career over at once, with the same profile.
    const test::ChildOutcome again = Play(data, {});
    ASSERT_EQ(again.exitCode, 0) << again.LastErrLine();
    const Summary t = ParseSummary(again.out);
    EXPECT_EQ(t.shows, 0);
    EXPECT_EQ(t.diamonds, s.diamonds);
    EXPECT_EQ(t.fans, s.fans);
    EXPECT_EQ(t.level, 10);
}

}  // namespace
