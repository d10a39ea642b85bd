// Files that are not what they seem: links planted beside a save, FIFOs in a save's place, a
// folder taken by a file, content over the size limit, nesting a parser would choke on. Each
// case goes through the real file system.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <future>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/storage/FileLayer.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SaveCodec.h"
#include "engine/storage/SaveStore.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void Spit(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Looks at the name itself instead of following it. The error code overload makes a missing file
// answer false instead of throwing.
bool IsLink(const fs::path& p) {
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(p, ec));
}

class SpecialFile : public ::testing::Test {
  protected:
    // These tests provoke errors on purpose, so log output to stderr is switched off for their
    // duration and restored afterwards.
    void SetUp() override { eng::Log::SetStderr(false); }
    void TearDown() override { eng::Log::SetStderr(true); }

    // A file outside the data folder that a planted link points to; it must never change.
    fs::path Victim() {
        const fs::path v = outside.path() / "victim";
        // Written afresh on each call, so a test that loops starts each round with the known
        // bytes.
        Spit(v, "victim bytes");
        return v;
    }

    // Two separate folders: the links planted in the first point into the second, so damage there
    // can only come from following a link.
    test::TempDir folder, outside;
};

TEST_F(SpecialFile, ALinkBesideASaveIsNeverWrittenThrough) {
    // .tmp is the spare a save writes; .bak is moved into the spare's place by the rotation.
    for (const char* suffix : {".tmp", ".bak", ""}) {
        SCOPED_TRACE(std::string("a link at Slot.save") + suffix);
        test::TempDir dir;
        eng::SaveStore store(dir.path());
        // Two writes are needed to have a backup: the first creates the file and the second moves
        // that content to .bak.
        ASSERT_TRUE(store.Write("n", 1, "Slot.save"));
        ASSERT_TRUE(store.Write("n", 2, "Slot.save"));
        const fs::path planted = dir.path() / (std::string("Slot.save") + suffix);
        const fs::path victim = Victim();
        // Creating a link fails if the name is taken, so the existing file goes first. Removing a
        // name that does not exist, such as an absent spare, is harmless.
        fs::remove(planted);
        fs::create_symlink(victim, planted);

        // One save would not be enough: a link planted at .bak has to travel through the rotation
        // into the spare's place before a later save could write through it.
        for (int n = 3; n < 7; ++n) {
            store.Read<int>("n", "Slot.save");
            ASSERT_TRUE(store.Write("n", n, "Slot.save"));
        }
        EXPECT_EQ(Slurp(victim), "victim bytes");
        EXPECT_EQ(eng::SaveStore(dir.path()).Read<int>("n", "Slot.save"), 6);
        // The links must be gone as well as unused: after the four saves none of the three names
        // may still be one.
        for (const char* name : {"Slot.save", "Slot.save.tmp", "Slot.save.bak"}) {
            EXPECT_FALSE(IsLink(dir.path() / name)) << name;
        }
    }
}

TEST_F(SpecialFile, ALinkInPlaceOfASaveIsMovedAsideNotRead) {
    const fs::path victim = Victim();
    // The target is a valid save with n = 42, so a store that followed the link would return 42.
    // With unreadable content, a missing value would prove nothing about the link.
    Spit(victim, R"({"version":1,"values":{"n":{"int":42}}})");
    fs::create_symlink(victim, folder.path() / "Slot.save");
    eng::LogCapture log;
    eng::SaveStore store(folder.path());
    EXPECT_EQ(store.Read<int>("n", "Slot.save"), std::nullopt) << "another file's content";
    EXPECT_TRUE(log.Contains("is a symbolic link, not a regular file", eng::LogLevel::Error));
    // The status of the name itself is tested, so a link left in place would count as present even
    // if its target were gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder.path() / "Slot.save")));
    ASSERT_TRUE(store.Write("n", 5, "Slot.save"));
    EXPECT_EQ(Slurp(victim), R"({"version":1,"values":{"n":{"int":42}}})");
}

TEST_F(SpecialFile, PreferencesNeverWriteThroughALink) {
    const fs::path file = folder.path() / "preferences.json";
    {
        eng::Preferences prefs(file);
        prefs.SetInt("a", 1);
        prefs.SetInt("a", 2);
    }
    const fs::path victim = Victim();
    // Both side files are planted at once, and several sets follow so that each name takes its
    // turn in the rotation.
    for (const char* suffix : {".tmp", ".bak"}) {
        fs::path planted = file;
        planted += suffix;
        fs::remove(planted);
        fs::create_symlink(victim, planted);
    }
    eng::Preferences prefs(file);
    for (int n = 3; n < 7; ++n) prefs.SetInt("a", n);
    EXPECT_EQ(Slurp(victim), "victim bytes");
    // A new object has to read the file, which shows that the values were really saved and that
    // the links did not merely make the saves fail.
    EXPECT_EQ(eng::Preferences(file).GetInt("a"), 6);
}

// A FIFO in a stored file's place: looked at, not opened for a read that waits for a writer.
TEST_F(SpecialFile, AFifoInPlaceOfAStoredFileIsSetAsideWithoutBlocking) {
    const fs::path save = folder.path() / "Slot.save";
    const fs::path prefs = folder.path() / "preferences.json";
    for (const fs::path& p : {save, prefs}) ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0);

    eng::LogCapture log;
    // The load runs on its own thread so that the test can notice a hang after ten seconds. A
    // future from std::async waits in its destructor, so a blocked reader must be released before
    // the test can even report failure.
    auto load = std::async(std::launch::async, [&] {
        eng::SaveStore store(folder.path());
        const auto n = store.Read<int>("n", "Slot.save");
        eng::Preferences preferences(prefs);
        return !n && !preferences.HasKey("a");
    });
    if (load.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Free the blocked reader (each open for writing releases one) before failing.
        for (const fs::path& p : {save, prefs}) ::close(::open(p.c_str(), O_WRONLY | O_NONBLOCK));
        for (const fs::path& p : {save, prefs}) {
            const int fd = ::open(p.c_str(), O_WRONLY);
            if (fd >= 0) ::close(fd);
        }
        load.wait();
        FAIL() << "a load waited on a FIFO";
    }
    // True only if both loads came back without a value; either one finding something would make
    // it false.
    EXPECT_TRUE(load.get());
    EXPECT_TRUE(log.Contains("is a FIFO, not a regular file", eng::LogLevel::Error));
    for (const fs::path& p : {save, prefs}) {
        EXPECT_FALSE(fs::exists(fs::symlink_status(p))) << p << " is moved aside";
    }
    eng::SaveStore store(folder.path());
    // With the FIFO moved aside the name is free again, so saving works as if there had been no
    // file.
    ASSERT_TRUE(store.Write("n", 1, "Slot.save"));
    EXPECT_EQ(eng::SaveStore(folder.path()).Read<int>("n", "Slot.save"), 1);
}

TEST_F(SpecialFile, ContentOverTheReadLimitIsNeverWritten) {
    eng::SaveStore store(folder.path());
    ASSERT_TRUE(store.Write("n", 1, "Slot.save"));
    const std::string before = Slurp(folder.path() / "Slot.save");
    // Under the limit as bytes in memory, over it once written: every byte that is not UTF-8
    // becomes the three bytes of U+FFFD.
    const std::string big((eng::FileLayer::kMaxReadBytes / 3) + 1024, '\xff');
    eng::LogCapture log;
    EXPECT_FALSE(store.Write("s", big, "Slot.save"));
    EXPECT_TRUE(log.Contains("more than the limit", eng::LogLevel::Error));
    EXPECT_EQ(Slurp(folder.path() / "Slot.save"), before) << "the stored copy is kept";
    EXPECT_EQ(eng::SaveStore(folder.path()).Read<int>("n", "Slot.save"), 1);
}

TEST_F(SpecialFile, DeepNestingIsRefusedBeforeItIsParsed) {
    // A parser that calls itself for each bracket would exhaust the stack at this depth and crash
    // the process, so the depth has to be checked ahead of parsing.
    const std::size_t depth = 5'000'000;
    const std::string bytes = R"({"version":1,"values":{"n":{"list<int>":)" +
                              std::string(depth, '[') + std::string(depth, ']') + "}}}";
    eng::SaveValues out;
    const std::string why = eng::DecodeSave(bytes, out);
    EXPECT_NE(why.find("nested deeper than"), std::string::npos) << why;
    // The deepest real value still passes.
    EXPECT_EQ(
        eng::DecodeSave(R"({"version":1,"values":{"m":{"map<int,list<int>>":{"1":[2]}}}})", out),
        "");
    // A check that counts brackets without tracking quotes would refuse this ordinary text.
    EXPECT_EQ(eng::DecodeSave(R"({"version":1,"values":{"s":{"string":"[[[[[[[[[[[[[[[["}}})", out),
              "")
        << "brackets inside a string are text";
}

TEST_F(SpecialFile, ASaveFolderThatIsAFileIsOneError) {
    Spit(folder.path() / "GlobleData", "not a folder");
    eng::LogCapture log;
    eng::SaveStore store(folder.path());
    // Four rounds make eight failing calls, but the log may hold one error: a game that saves
    // repeatedly must not flood it with the same problem.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(store.Read<int>("n", "GlobleData/GlobleData.save"), std::nullopt);
        EXPECT_FALSE(store.Write("n", i, "GlobleData/GlobleData.save"));
    }
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("is a file, not a folder", eng::LogLevel::Error));
    // The file in the folder's place belongs to someone else as far as the store knows, so it is
    // neither removed nor replaced.
    EXPECT_EQ(Slurp(folder.path() / "GlobleData"), "not a folder");
}

TEST_F(SpecialFile, APublishedFileIsWholeOrAbsent) {
    const fs::path target = folder.path() / "picture.png";
    eng::PublishFile(target, "first");
    eng::PublishFile(target, "second");
    EXPECT_EQ(Slurp(target), "second");
    const fs::path victim = Victim();
    const fs::path link = folder.path() / "link.png";
    fs::create_symlink(victim, link);
    // A link as the target is refused with an exception, not replaced, which is why it still
    // counts as a name below.
    EXPECT_THROW(eng::PublishFile(link, "x"), std::exception);
    // /dev/full is a Linux device on which writes fail for lack of space, and it is not a regular
    // file either.
    EXPECT_THROW(eng::PublishFile("/dev/full", "x"), std::exception);
    EXPECT_EQ(Slurp(victim), "victim bytes");
    EXPECT_THROW(eng::PublishFile(folder.path() / "no-such-folder" / "p.png", "x"), std::exception);
    std::size_t names = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder.path())) ++names;
    // The two names are picture.png and link.png; one more would be a temporary file from a failed
    // publish.
    EXPECT_EQ(names, 2u) << "no spare is left behind";
}

}  // namespace
