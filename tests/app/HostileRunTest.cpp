// The executable against folders and files that are not what they seem, each run as a child
// process: every case ends with a clear last line and exit 1 (or goes on where it can), never a
// hang, an abort, a write through a link, or a failure reported as success.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/render/Png.h"
#include "tests/app/ChildRun.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
    // A file that cannot be opened reads as an empty string, so a comparison with known bytes also
    // fails when the file is gone.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void Spit(const fs::path& p, const std::string& bytes) {
    // The temporary stream is closed at the end of the statement, so a child started next finds
    // the bytes in the file.
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    // The search resumes one character after each hit, so overlapping matches count: "aa" is found
    // twice in "aaa".
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Gives each test two separate temporary folders: `data` is handed to the child as its data
// folder, while `scratch` holds link targets, fake content and pictures. What the child leaves in
// one can so be checked without the other getting in the way.
class HostileRun : public ::testing::Test {
  protected:
    // A headless run of a few frames on the test's data folder, errors only on stderr.
    test::ChildLaunch Short(std::vector<std::string> more = {}) {
        test::ChildLaunch launch;
        // The data folder's path stays last when `more` is empty; a test that swaps the folder
        // replaces args.back() and depends on this order.
        launch.args = {"--headless", "--frames",    "5",     "--seed",     "1",       "--size",
                       "360x640",    "--log-level", "error", "--data-dir", data.str()};
        launch.args.insert(launch.args.end(), more.begin(), more.end());
        launch.timeoutSeconds = 60;
        return launch;
    }

    // A content folder that shows the packaged one, with `manifest` (absent: none) as the
    // bundles' platform manifest.
    fs::path FakeContent(const std::optional<std::string>& manifest, bool bundles = true) {
        // The top-level entries are linked rather than copied, except AssetBundle, which is made
        // as a real folder so that its manifest can differ. An absent `manifest` leaves the file
        // out, while an empty string creates a file of no bytes; the two lead to different
        // messages.
        const fs::path real = VORELLA_CONTENT;
        const fs::path fake = scratch.path() / "content";
        fs::create_directories(fake);
        for (const auto& e : fs::directory_iterator(real)) {
            if (e.path().filename() != "AssetBundle") {
                fs::create_symlink(e.path(), fake / e.path().filename());
            }
        }
        if (!bundles) return fake;
        const fs::path android = fake / "AssetBundle" / "Android";
        fs::create_directories(android);
        for (const auto& e : fs::directory_iterator(real / "AssetBundle" / "Android")) {
            // The packaged manifest must not be linked: writing the test's own bytes below would
            // follow the link and overwrite the packaged file.
            if (e.path().filename() != "Android") {
                fs::create_symlink(e.path(), android / e.path().filename());
            }
        }
        if (manifest) Spit(android / "Android", *manifest);
        return fake;
    }

    // A refusal is an orderly exit with code 1 whose last error line contains `says`. Checking the
    // signal apart from the code tells an abort from a refusal, since a child that did not exit by
    // itself reports -1.
    static void ExpectRefused(const test::ChildOutcome& run, const std::string& says) {
        EXPECT_FALSE(run.timedOut);
        EXPECT_EQ(run.killedBy, 0) << run.err;
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_NE(run.LastErrLine().find(says), std::string::npos) << run.err;
    }

    test::TempDir data, scratch;
};

TEST_F(HostileRun, ContentThatCannotServeIsOneLineNeverAnAbort) {
    const fs::path file = scratch.path() / "a-file";
    Spit(file, "x");
    struct Case {
        const char* name;
        // The folder is made by a function because the fake ones share a single path; it is called
        // only when its case runs, after the previous case has cleared that path.
        std::function<fs::path()> content;
        std::string says;
    };
    const std::vector<Case> cases = {
        {"missing folder", [&] { return scratch.path() / "nothing-here"; }, "does not exist"},
        {"a file", [&] { return file; }, "not a folder"},
        {"no bundles", [&] { return FakeContent(std::nullopt, false); }, "AssetBundle' does not"},
        {"no manifest", [&] { return FakeContent(std::nullopt); }, "is missing"},
        {"empty manifest", [&] { return FakeContent(""); }, "is empty"},
        {"damaged manifest", [&] { return FakeContent(std::string(300, '\x5a')); },
         "content folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path content = c.content();
        test::ChildLaunch launch = Short();
        launch.env = {{"VORELLA_CONTENT_DIR", content.string()}};
        const test::ChildOutcome run = test::RunChild(launch);
        ExpectRefused(run, c.says);
        EXPECT_NE(run.LastErrLine().find(content.string()), std::string::npos) << run.err;
        EXPECT_LE(Count(run.err, "\n"), 2) << "said once: " << run.err;
        // Removing the tree deletes the links themselves and not what they point to. Left in
        // place, it would make the next case's create_symlink fail on names that exist.
        fs::remove_all(scratch.path() / "content");
    }
}

TEST_F(HostileRun, ADataFolderThatIsADanglingLinkIsSaidToBeOne) {
    const fs::path link = scratch.path() / "data-link";
    fs::create_symlink(scratch.path() / "gone", link);
    test::ChildLaunch launch = Short();
    // Replaces the data folder given by Short, which is the last argument.
    launch.args.back() = link.string();
    ExpectRefused(
        test::RunChild(launch),
        "symbolic link to '" + (scratch.path() / "gone").string() + "', which does not exist");
    // fs::exists follows links, so a folder created through the dangling link would show up here.
    EXPECT_FALSE(fs::exists(scratch.path() / "gone")) << "nothing is made at the link's target";
}

TEST_F(HostileRun, FifosInPlaceOfTheSaveAndThePreferencesNeverHangTheStart) {
    fs::create_directories(data.path() / "GlobleData");
    for (const fs::path& p :
         {data.path() / "GlobleData" / "GlobleData.save", data.path() / "preferences.json"}) {
        // Opening a FIFO for reading normally blocks until a writer appears, and here none ever
        // does, so a plain open at start-up would run into the timeout.
        ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0);
    }
    test::ChildLaunch launch = Short();
    launch.timeoutSeconds = 30;
    const test::ChildOutcome run = test::RunChild(launch);
    ASSERT_FALSE(run.timedOut) << "start-up waited on a FIFO";
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Two FIFOs were planted, and each is to be reported once.
    EXPECT_EQ(Count(run.err, "is a FIFO, not a regular file"), 2) << run.err;
    // The run ends with a real save file where the FIFO stood.
    EXPECT_TRUE(fs::is_regular_file(data.path() / "GlobleData" / "GlobleData.save"));
}

TEST_F(HostileRun, ALinkPlantedBesideTheSaveIsNeverWrittenThrough) {
    const fs::path victim = scratch.path() / "victim";
    Spit(victim, "victim bytes");
    // An ordinary run comes first because it creates the save folder in which the links are
    // planted.
    ASSERT_EQ(test::RunChild(Short()).exitCode, 0);
    for (const char* name : {"GlobleData.save.tmp", "GlobleData.save.bak"}) {
        const fs::path planted = data.path() / "GlobleData" / name;
        // Removing a name that is absent is no error, so this works whether or not the run left
        // such a file behind.
        fs::remove(planted);
        fs::create_symlink(victim, planted);
    }
    for (int i = 0; i < 3; ++i) {
        const test::ChildOutcome run = test::RunChild(Short());
        EXPECT_EQ(run.exitCode, 0) << run.err;
    }
    // The links themselves may be replaced by the runs; what counts is that the bytes behind them
    // are unchanged.
    EXPECT_EQ(Slurp(victim), "victim bytes");
}

TEST_F(HostileRun, ASaveFolderThatIsAFileIsOneErrorAndAFailedRun) {
    // A plain file takes the name of the folder the save needs, so the five frames can run but the
    // save at the end cannot be stored.
    Spit(data.path() / "GlobleData", "a file");
    const test::ChildOutcome run = test::RunChild(Short());
    ExpectRefused(run, "could not be saved");
    EXPECT_EQ(Count(run.err, "is a file, not a folder"), 1) << run.err;
    EXPECT_EQ(Count(run.err, "damaged"), 0) << run.err;
    EXPECT_NE(run.out.find("vorella: frames=5 "), std::string::npos) << "the run itself went on";
}

TEST_F(HostileRun, AScreenshotThatCannotBeWrittenIsRefusedBeforeTheRun) {
    // The two targets fail at different points: /dev/full can be opened but refuses the bytes
    // written to it, while the missing folder already prevents the open.
    for (const std::string& target :
         {std::string("/dev/full"), (scratch.path() / "no-folder" / "shot.png").string()}) {
        SCOPED_TRACE(target);
        const test::ChildOutcome run = test::RunChild(Short({"--screenshot", target}));
        ExpectRefused(run, "cannot write the picture '" + target + "'");
        EXPECT_EQ(run.out.find("frames="), std::string::npos) << "refused before the run";
    }
}

TEST_F(HostileRun, APictureOverTheFileSizeLimitFailsTheRunAndLeavesNothingHalfWritten) {
    const fs::path shot = scratch.path() / "shot.png";
    test::ChildLaunch launch = Short({"--screenshot", shot.string()});
    // The system raises SIGXFSZ when a write would pass this limit, and that signal kills by
    // default. ExpectRefused wants killedBy to be 0, so the child has to outlive it and report the
    // failed write.
    launch.fileSizeLimit = 8192;
    const test::ChildOutcome run = test::RunChild(launch);
    ExpectRefused(run, "cannot write '" + shot.string() + "'");
    EXPECT_FALSE(fs::exists(shot)) << "no truncated picture";
    // Nothing else is put in this folder, so any entry is a leftover of the failed write, even
    // under a temporary name.
    for (const auto& e : fs::directory_iterator(scratch.path())) ADD_FAILURE() << e.path();

    // Without the limit the same run writes a whole picture.
    const test::ChildOutcome whole = test::RunChild(Short({"--screenshot", shot.string()}));
    EXPECT_EQ(whole.exitCode, 0) << whole.err;
    EXPECT_GT(fs::file_size(shot), 8192u) << "the limit above was really in the way";
    std::string error;
    EXPECT_TRUE(eng::ReadPng(shot.string(), error)) << error;
}

TEST_F(HostileRun, ASecondRunOnTheSameDataFolderIsRefused) {
    test::ChildOutcome second;
    test::ChildLaunch first;
    // The run is far longer than the timeout, so it ends in time only through the signal; the
    // second run therefore meets a folder that is still held.
    first.args = {"--headless", "--seconds", "100000", "--data-dir", data.str()};
    first.signal = SIGTERM;
    // This runs once the first child handles the signal and before it is sent, which is what makes
    // the two runs overlap.
    first.whileRunning = [&] { second = test::RunChild(Short()); };
    const test::ChildOutcome run = test::RunChild(first);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    ExpectRefused(second, "the data folder '" + data.str() + "' is in use by another vorella");
    EXPECT_EQ(second.out.find("frames="), std::string::npos);
    // Once the first run is over the folder is free again.
    EXPECT_EQ(test::RunChild(Short()).exitCode, 0);
}

TEST_F(HostileRun, ASignalStopsTheTourAtTheNextStop) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        const fs::path tour = scratch.path() / ("tour-" + std::to_string(signal));
        test::ChildLaunch launch;
        launch.args = {"--tour", tour.string(), "--size", "360x640", "--data-dir", data.str()};
        launch.signal = signal;
        const test::ChildOutcome run = test::RunChild(launch);
        EXPECT_EQ(run.killedBy, 0);
        // A stopped tour reports 128 plus the signal, 143 for SIGTERM and 130 for SIGINT, whereas
        // the headless run above ends with 0 on SIGTERM.
        EXPECT_EQ(run.exitCode, 128 + signal) << run.err;
        EXPECT_NE(run.LastErrLine().find("stopped"), std::string::npos) << run.err;
        EXPECT_NE(run.out.find(" level=1"), std::string::npos) << "the real level: " << run.out;
        // The signal may arrive before the first picture, in which case there may be no folder to
        // look through.
        if (!fs::exists(tour)) continue;
        for (const auto& e : fs::directory_iterator(tour)) {
            std::string error;
            EXPECT_TRUE(eng::ReadPng(e.path().string(), error)) << "whole pictures only: " << error;
        }
    }
}

}  // namespace
