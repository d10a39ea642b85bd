#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <regex>
#include <set>
#include <sstream>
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

// The driver's last line, "autoplay: retried=… skipped=… visits=… worn=… bought=… claimed=…".
std::map<std::string, int> ParseTally(const std::string& out) {
    static const std::regex line(R"(autoplay: (retried=\d+( \w+=\d+)*))");
    static const std::regex pair(R"((\w+)=(\d+))");
    std::map<std::string, int> tally;
    std::smatch m;
    if (!std::regex_search(out, m, line)) return tally;
    const std::string text = m[1];
    for (std::sregex_iterator it(text.begin(), text.end(), pair), end; it != end; ++it)
        tally[(*it)[1]] = std::stoi((*it)[2]);
    return tally;
}

// What the first main menu of a run showed: "autoplay: main menu shows diamonds=… fans=…
// outfit=slot:item,…".
struct Menu {
    std::string diamonds, fans, outfit;
    bool seen = false;
};

Menu ParseMenu(const std::string& out) {
    static const std::regex line(
        R"(autoplay: main menu shows diamonds=(\S+) fans=(\S+) outfit=(\S*))");
    std::smatch m;
    if (!std::regex_search(out, m, line)) return {};
    return {m[1], m[2], m[3], true};
}

// The shows a run reported as it went: "autoplay: show <n>: sub-case <c> won|lost".
struct Show {
    int subCase = 0;
    bool won = false;
};

std::vector<Show> ParseShows(const std::string& out) {
    static const std::regex line(R"(autoplay: show \d+: sub-case (\d+) (won|lost))");
    std::vector<Show> shows;
    for (std::sregex_iterator it(out.begin(), out.end(), line), end; it != end; ++it)
        shows.push_back({std::stoi((*it)[1]), (*it)[2] == "won"});
    return shows;
}

// The values of the global save file as it lies on disk.
nlohmann::json SavedValues(const std::filesystem::path& dataDir) {
    std::ifstream in(dataDir / "GlobleData" / "GlobleData.save");
    const nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
    if (!file.is_object()) return nlohmann::json::object();
    return file.value("values", nlohmann::json::object());
}

// The value of `key` saved with `type`, or null when it is not in the save.
nlohmann::json Saved(const nlohmann::json& saved, const char* key, const char* type) {
    if (!saved.contains(key) || !saved[key].contains(type)) return nullptr;
    return saved[key][type];
}

// Every sub-case the save records as passed.
std::set<int> Passed(const nlohmann::json& saved) {
    std::set<int> passed;
    const nlohmann::json cities = Saved(saved, "UseCase", "map<int,list<int>>");
    if (!cities.is_object()) return passed;
    for (const auto& [city, stops] : cities.items())
        for (const auto& stop : stops) passed.insert(stop.get<int>());
    return passed;
}

// The saved outfit as the driver prints it: "slot:item,…" by slot.
std::string SavedOutfit(const nlohmann::json& saved) {
    std::string text;
    const nlohmann::json outfit = Saved(saved, "MainBodyData", "map<int,int>");
    std::map<int, int> bySlot;
    if (outfit.is_object())
        for (const auto& [slot, item] : outfit.items()) bySlot[std::stoi(slot)] = item.get<int>();
    for (const auto& [slot, item] : bySlot)
        text += (text.empty() ? "" : ",") + std::to_string(slot) + ":" + std::to_string(item);
    return text;
}

// When to kill a run: `seconds` after its output first holds `output`.
struct Kill {
    std::string output;
    double seconds = 0;
};

test::ChildOutcome Play(const std::filesystem::path& dataDir, std::vector<std::string> more,
                        std::vector<std::pair<std::string, std::string>> env = {},
                        std::optional<Kill> kill = {}) {
    test::ChildLaunch launch;
    if (kill) {
        launch.killAfterOutput = kill->output;
        launch.killAfterSeconds = kill->seconds;
    }
    launch.env = std::move(env);
    launch.args = {"--headless",     "--seed",      "7",    "--data-dir",
                   dataDir.string(), "--log-level", "error"};
    // The driver plays; a count after it limits the shows.
    launch.args.push_back("--autoplay");
    launch.args.insert(launch.args.end(), more.begin(), more.end());
    launch.timeoutSeconds = 2700;
    return test::RunChild(launch);
}

// What a finished career leaves, as its last run `s` reported it and its save file holds it: the
// last city, every sub-case of every city passed, rank 1 on the board, and the summary's counts
// and counters agreeing with the save.
void ExpectTheCareerIsOver(const Summary& s, const nlohmann::json& saved) {
    EXPECT_EQ(s.level, 10);
    EXPECT_EQ(s.shows, s.won + s.lost);
    EXPECT_EQ(saved["Level"]["int"], 10);
    EXPECT_EQ(saved["Diamond"]["int"], s.diamonds);
    EXPECT_EQ(saved["Fans"]["int"], s.fans);
    EXPECT_EQ(saved["Rank"]["int"], 1);
    const std::set<int> passed = Passed(saved);
    for (int city = 1; city <= 10; ++city)
        for (int stop = 1; stop <= 4; ++stop)
            EXPECT_TRUE(passed.count((city - 1) * 4 + stop))
                << "city " << city << " sub-case " << (city - 1) * 4 + stop;
}

// A fresh profile plays the whole career through the real panels, from the title screen to the
// last city, with visits to the main menu between shows (the road, the shop, the dress-up panel,
// the board) and careless shows that are lost and then retried or skipped; what the driver
// reports is what the save file holds, and a new process loads the same profile from it.
TEST(Career, AFreshProfilePlaysTheWholeCareerAndTheSaveHoldsIt) {
    test::TempDir dir;
    const std::filesystem::path data = dir.path() / "data";
    const test::ChildOutcome run = Play(data, {});
    ASSERT_FALSE(run.timedOut);
    ASSERT_EQ(run.exitCode, 0) << run.LastErrLine();
    const Summary s = ParseSummary(run.out);
    const nlohmann::json saved = SavedValues(data);
    ExpectTheCareerIsOver(s, saved);
    EXPECT_GE(s.shows, 40);

    const std::map<std::string, int> tally = ParseTally(run.out);
    EXPECT_GE(s.lost, 1);
    EXPECT_EQ(s.shows, static_cast<long long>(ParseShows(run.out).size()));
    for (const char* errand : {"retried", "skipped", "visits", "worn", "bought", "claimed"}) {
        ASSERT_TRUE(tally.count(errand)) << errand << " in " << run.out;
        EXPECT_GE(tally.at(errand), 1) << errand;
    }
    EXPECT_EQ(tally.at("retried") + tally.at("skipped"), s.lost);

    // A second run on the same folder finds the career over at once, with the same profile: its
    // main menu shows the counters and the outfit the first run left.
    const test::ChildOutcome again = Play(data, {});
    ASSERT_EQ(again.exitCode, 0) << again.LastErrLine();
    const Summary t = ParseSummary(again.out);
    EXPECT_EQ(t.shows, 0);
    EXPECT_EQ(t.diamonds, s.diamonds);
    EXPECT_EQ(t.fans, s.fans);
    EXPECT_EQ(t.level, 10);
    const Menu menu = ParseMenu(again.out);
    ASSERT_TRUE(menu.seen) << again.out;
    EXPECT_EQ(menu.diamonds, std::to_string(s.diamonds));
    EXPECT_EQ(menu.fans, std::to_string(s.fans));
    EXPECT_FALSE(SavedOutfit(saved).empty());
    EXPECT_EQ(menu.outfit, SavedOutfit(saved));
}

// The moment of a kill is drawn anew on each run unless VORELLA_KILL_SEED gives the seed (a
// failure prints the seed and the moment it drew).
unsigned KillSeed() {
    if (const char* fixed = std::getenv("VORELLA_KILL_SEED")) return std::stoul(fixed);
    return std::random_device{}();
}

// A run killed at a moment nobody chose loses at most the show in play: every show it finished
// is in the save file, and the next run picks the career up from it and plays it to its end.
TEST(Career, AKilledRunLosesAtMostTheShowInPlayAndTheNextRunFinishesTheCareer) {
    test::TempDir dir;
    const std::filesystem::path data = dir.path() / "data";
    // Anywhere in the career but its last few shows: within a few seconds (about a show under the
    // sanitizers) after the report of one of its first 36 shows, wherever the run happens to be
    // then: in a show, on a map, on a visit to the menu. A career has a show per sub-case at
    // least, so four or more are still to play then, which takes longer than the wait.
    const unsigned seed = KillSeed();
    std::mt19937 pick(seed);
    const Kill kill{
        "autoplay: show " + std::to_string(std::uniform_int_distribution(1, 36)(pick)) + ":",
        std::uniform_real_distribution<double>(0, 4)(pick)};
    SCOPED_TRACE("VORELLA_KILL_SEED=" + std::to_string(seed) + ": killed " +
                 std::to_string(kill.seconds) + " s after \"" + kill.output + "\"");
    const test::ChildOutcome killed = Play(data, {}, {}, kill);
    ASSERT_EQ(killed.killedBy, SIGKILL) << killed.out;

    // The save as the kill left it: every show won before the last one reported is in it.
    const nlohmann::json before = SavedValues(data);
    const std::set<int> passedBefore = Passed(before);
    const std::vector<Show> shows = ParseShows(killed.out);
    for (std::size_t i = 0; i + 1 < shows.size(); ++i)
        if (shows[i].won) {
            EXPECT_TRUE(passedBefore.count(shows[i].subCase)) << shows[i].subCase;
        }

    const test::ChildOutcome next = Play(data, {});
    ASSERT_FALSE(next.timedOut);
    ASSERT_EQ(next.exitCode, 0) << next.LastErrLine();
    const Summary s = ParseSummary(next.out);
    const nlohmann::json after = SavedValues(data);
    ExpectTheCareerIsOver(s, after);
    EXPECT_EQ(s.shows, static_cast<long long>(ParseShows(next.out).size()));
    const std::set<int> passedAfter = Passed(after);
    for (int stop : passedBefore) EXPECT_TRUE(passedAfter.count(stop)) << stop;
    // Every show the next run won passed one more sub-case: it went on from the save the kill
    // left, not from a fresh profile.
    EXPECT_GE(passedAfter.size(), passedBefore.size() + static_cast<std::size_t>(s.won));
    // Once a show is saved as played, the title leads to the main menu, dressed as saved.
    if (const nlohmann::json played = Saved(before, "liveGameNum", "int");
        played.is_number() && played.get<int>() > 0) {
        const Menu menu = ParseMenu(next.out);
        ASSERT_TRUE(menu.seen) << next.out;
        if (!SavedOutfit(before).empty()) {
            EXPECT_EQ(menu.outfit, SavedOutfit(before));
        }
    }
}

// Headless frames are drawn only when captured; drawing them all changes nothing the game does.
TEST(Career, DrawnAndUndrawnHeadlessRunsPlayTheSame) {
    test::TempDir dir;
    // One show on a small screen: drawing every frame in software is the slow part.
    const std::vector<std::string> show{"1", "--size", "270x480"};
    const test::ChildOutcome undrawn = Play(dir.path() / "undrawn", show);
    const test::ChildOutcome drawn =
        Play(dir.path() / "drawn", show, {{"VORELLA_HEADLESS_DRAW", "1"}});
    ASSERT_EQ(undrawn.exitCode, 0) << undrawn.LastErrLine();
    ASSERT_EQ(drawn.exitCode, 0) << drawn.LastErrLine();
    const Summary a = ParseSummary(undrawn.out), b = ParseSummary(drawn.out);
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_EQ(a.shows, 1);
    EXPECT_EQ(a.shows, b.shows);
    EXPECT_EQ(a.diamonds, b.diamonds);
    EXPECT_EQ(a.fans, b.fans);
    // The save files agree but for what the wall clock writes (the time of leaving).
    nlohmann::json x = SavedValues(dir.path() / "undrawn"), y = SavedValues(dir.path() / "drawn");
    for (nlohmann::json* v : {&x, &y})
        for (const char* clock : {"ExitTimeDay", "ExitTimeHour", "ExitTimeMinute"}) v->erase(clock);
    EXPECT_EQ(x, y);
}

}  // namespace
