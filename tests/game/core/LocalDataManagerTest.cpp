/*
 * Exercises the save store across simulated restarts: replacing the LocalDataManager instance
 * drops everything in memory, while the files stay in the test's data folder. Global keys need
 * init before they can be used and a sync before set values reach the disk. Named files go through
 * a memory cache of their own, and records are written one per file with their type checked on
 * reading. Other tests plant damaged files and check both what the store recovers and that the
 * damaged bytes are kept.
 */
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/core/EaseUse.h"
#include "game/core/LocalDataManager.h"
#include "tests/support/WorldFixture.h"

namespace {

namespace fs = std::filesystem;
using QX::LocalDataManager;

// Binary mode keeps the bytes exact for comparison. A file that can't be opened gives an empty
// string.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Creates the parent folders first, since a file stream does not, and replaces whatever the file
// held.
void WriteAll(const fs::path& p, std::string_view bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

// Each test starts from a closed store over its own data folder, like a new process.
class LocalDataManagerTest : public test::WorldTest {
  protected:
    LocalDataManagerTest() { Restart(); }
    ~LocalDataManagerTest() override { LocalDataManager::SetInstance(nullptr); }

    // A new process: nothing in memory, the files on disk as they are.
    void Restart() { LocalDataManager::SetInstance(std::make_unique<LocalDataManager>()); }
    LocalDataManager& store() { return LocalDataManager::Instance(); }
    fs::path GlobleFile() const { return dataDir().path() / "GlobleData/GlobleData.save"; }
    // The folder of the global file must exist, because the iterator throws otherwise. Callers
    // have written that file before they ask.
    std::vector<fs::path> DamagedCopies() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(GlobleFile().parent_path())) {
            if (e.path().filename().string().find(".damaged-") != std::string::npos) {
                out.push_back(e.path());
            }
        }
        return out;
    }
};

// The kernel's record of every open of the global file while a start runs: the store reads it
// once, whether or not the marker has to be written first.
TEST_F(LocalDataManagerTest, AStartReadsTheGlobalFileOnce) {
    for (const bool marked : {true, false}) {
        SCOPED_TRACE(marked ? "a marked file" : "a file without the marker");
        // The JSON is put together from an opening with Diamond, the optional marker entry and the
        // two closing braces, so both variants are valid saves.
        WriteAll(GlobleFile(), std::string(R"({"version":1,"values":{"Diamond":{"int":5})") +
                                   (marked ? R"(,"globleDataId":{"int":111})" : "") + "}}");
        Restart();
        // The watch starts after the file is written, so that open is not counted. Non-blocking
        // mode makes read fail once the queue is empty, which ends the loop below; otherwise it
        // would wait forever.
        const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        // Watching the folder and not the file gives events that carry a name, and it still covers
        // a file that is replaced under the same name.
        ASSERT_GE(::inotify_add_watch(watch, GlobleFile().parent_path().c_str(), IN_OPEN), 0);
        store().init();
        int opens = 0;
        // The bytes are read in place as inotify_event, so the buffer needs that type's alignment.
        alignas(inotify_event) char buffer[8192];
        for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;) {
            for (char* p = buffer; p < buffer + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(p);
                // The name is padded with zeros up to len, so the string ends at the first of
                // them. An event with len 0 carries no name and is passed over.
                if (e->len > 0 && std::string(e->name) == "GlobleData.save") ++opens;
                // Records vary in size: the next one begins after the fixed part plus this
                // record's len bytes.
                p += sizeof(inotify_event) + e->len;
            }
        }
        ::close(watch);
        EXPECT_EQ(opens, 1);
        EXPECT_EQ(EaseUse::GetGlobleData("Diamond", 0), 5);
        EXPECT_EQ(EaseUse::GetGlobleData("globleDataId", 0), 111);
    }
}

TEST_F(LocalDataManagerTest, GlobleKeysWaitForTheStoreAndForSync) {
    EaseUse::SetGlobleData("Diamond", 7);
    EXPECT_EQ(EaseUse::GetGlobleData("Diamond", 3), 3) << "before init reads give the default";

    store().init();
    EXPECT_TRUE(store().isInit);
    EXPECT_EQ(EaseUse::GetGlobleData("Diamond", 3), 3) << "the early write was dropped";
    EXPECT_EQ(EaseUse::GetGlobleData("globleDataId", 0), 111);
    EaseUse::SetGlobleData("Diamond", 9);
    EaseUse::SetGlobleData("name", "Ayla");
    EaseUse::SetGlobleData("UseCase", eng::IntListMap{{1, {1, 2}}});
    EXPECT_EQ(EaseUse::GetGlobleData("Diamond", 3), 9);

    Restart();
    store().init();
    EXPECT_EQ(EaseUse::GetGlobleData("Diamond", 3), 3) << "nothing reaches storage before sync";
    // Both values are set again because the restart dropped them; this time the sync follows.
    EaseUse::SetGlobleData("Diamond", 9);
    EaseUse::SetGlobleData("name", "Ayla");
    store().SyncGlobleData();

    Restart();
    store().init();
    EXPECT_EQ(EaseUse::GetGlobleData("Diamond", 3), 9);
    EXPECT_EQ(EaseUse::GetGlobleData("name", ""), "Ayla");
    // The type of the default selects the type asked for: an int default does not match the stored
    // string, so 5 comes back.
    EXPECT_EQ(EaseUse::GetGlobleData("name", 5), 5) << "a key of another type gives the default";
    // No sync follows, so the deletion has to reach the file by itself.
    store().DelGlobleKey("name");
    Restart();
    store().init();
    EXPECT_EQ(EaseUse::GetGlobleData("name", "none"), "none");
}

TEST_F(LocalDataManagerTest, FomatUrlAddsTheExtensionUnlessADotFollowsTheFirstCharacter) {
    // Only a dot after the first character counts, wherever it stands. The dot in ".hidden" is at
    // position 0, so the extension is added, while the one in the folder name of "a/b.c/d" is
    // enough to prevent it.
    const std::pair<const char*, const char*> cases[] = {
        {"Profile", "Profile.save"},
        {"Profile.dat", "Profile.dat"},
        {".hidden", ".hidden.save"},
        {"a/b.c/d", "a/b.c/d"},
        {"", ".save"},
        {"x.", "x."},
    };
    for (auto [in, out] : cases) EXPECT_EQ(LocalDataManager::fomatUrl(in), out) << in;
}

TEST_F(LocalDataManagerTest, ADamagedSaveIsMovedAsideAndThePreviousCopyIsUsed) {
    store().init();
    EaseUse::SetGlobleData("Level", 3);
    store().SyncGlobleData();
    EaseUse::SetGlobleData("Level", 4);
    store().SyncGlobleData();  // the copy with Level 3 is now the previous one
    // A save cut off in the middle of its JSON, as a broken write would leave it.
    const std::string garbage = "{\"version\": 1, \"values\": {\"Level\": {\"int\": 4";
    WriteAll(GlobleFile(), garbage);

    Restart();
    store().init();
    // 3 is the previous copy's value: 4 would come from the damaged file and the default 1 from an
    // empty store.
    EXPECT_EQ(EaseUse::GetGlobleData("Level", 1), 3);
    EXPECT_TRUE(Logged("is damaged", eng::LogLevel::Error));
    // Saving after the recovery must neither overwrite the bytes moved aside nor make a second
    // damaged copy.
    EaseUse::SetGlobleData("Level", 5);
    store().SyncGlobleData();
    const auto damaged = DamagedCopies();
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_EQ(ReadAll(damaged[0]), garbage) << "the damaged bytes are kept as they were";

    Restart();
    store().init();
    EXPECT_EQ(EaseUse::GetGlobleData("Level", 1), 5);
}

TEST_F(LocalDataManagerTest, ADamagedSaveWithoutACopyStartsEmptyAndKeepsTheBytes) {
    // The explicit length is needed because the text starts with a zero byte: 13 characters and
    // the literal's own terminator make 14.
    const std::string garbage("\x00\xff not a save", 14);
    WriteAll(GlobleFile(), garbage);
    store().init();
    // With no earlier copy the store starts empty, but it still opens and sets its marker.
    EXPECT_EQ(EaseUse::GetGlobleData("Fans", 0), 0);
    EXPECT_EQ(EaseUse::GetGlobleData("globleDataId", 0), 111);
    store().SyncGlobleData();
    const auto damaged = DamagedCopies();
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_EQ(ReadAll(damaged[0]), garbage);
}

TEST_F(LocalDataManagerTest, PerFileOperationsGoThroughTheMemoryCache) {
    store().init();
    // No key is passed: the value's own text becomes the key, so 42 is read back under "42" and
    // "hello" under "hello".
    store().SaveData(42, "Notes");
    EXPECT_TRUE(store().FileExists("Notes")) << "cached";
    EXPECT_FALSE(fs::exists(dataDir().path() / "Notes.save"));
    EXPECT_EQ(store().ReadData<int>("42", "Notes"), 42);
    // Writes the whole cached file and not just this value, since 42 is also found after the
    // restart.
    store().saveDataToFile(std::string("hello"), "Notes");
    EXPECT_TRUE(fs::exists(dataDir().path() / "Notes.save"));

    // No init follows this restart, so the named-file calls must work without it.
    Restart();
    EXPECT_TRUE(store().FileExists("Notes")) << "in storage";
    EXPECT_EQ(store().ReadData<std::string>("hello", "Notes"), "hello") << "read from the file";
    EXPECT_EQ(store().ReadData<int>("42", "Notes"), 42) << "then served from the cache";
    EXPECT_EQ(store().ReadData<int>("missing", "Notes", 8), 8);
    // Without a given default, a missing int reads as 0.
    EXPECT_EQ(store().ReadData<int>("missing", "Other"), 0);

    store().DelKey("42", "Notes");
    Restart();
    // The default of -1 tells a deleted key from a stored 0, and the restart before it shows that
    // the deletion reached the file.
    EXPECT_EQ(store().ReadData<int>("42", "Notes", -1), -1);
    store().DelData("Notes");
    EXPECT_FALSE(store().FileExists("Notes"));
    EXPECT_FALSE(fs::exists(dataDir().path() / "Notes.save"));
}

struct Medal : QX::LocalData {
    std::string title;
    eng::IntList stars;
    void WriteFields(eng::SaveValues& out) const override {
        out["title"] = title;
        out["stars"] = stars;
    }
    // Both fields are found and their types checked before either is assigned, so a refused read
    // leaves the record unchanged. get_if answers null when the stored type differs.
    bool ReadFields(const eng::SaveValues& in) override {
        const auto t = in.find("title");
        const auto s = in.find("stars");
        if (t == in.end() || s == in.end()) return false;
        const auto* title_ = std::get_if<std::string>(&t->second);
        const auto* stars_ = std::get_if<eng::IntList>(&s->second);
        if (!title_ || !stars_) return false;
        title = *title_;
        stars = *stars_;
        return true;
    }
};
// Overrides nothing, so when it is refused below, no field check of its own is the cause.
struct Trophy : QX::LocalData {};

TEST_F(LocalDataManagerTest, RecordsRoundTripAndRefuseAnythingElse) {
    Medal medal;
    medal.SaveNameID = 3;
    medal.title = "first";
    medal.stars = {1, 2};
    ASSERT_TRUE(store().SaveData111(medal, "Medals/medal"));
    // The file name is the given path, then SaveNameID, then ".data": "Medals/medal" with 3 gives
    // medal3.data.
    EXPECT_TRUE(fs::exists(dataDir().path() / "Medals/medal3.data"));

    const std::optional<Medal> back = store().ReadData11<Medal>("Medals/medal3.data");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->SaveNameID, 3);
    EXPECT_EQ(back->title, "first");
    EXPECT_EQ(back->stars, (eng::IntList{1, 2}));

    EXPECT_FALSE(store().ReadData11<Trophy>("Medals/medal3.data")) << "another record type";
    EXPECT_FALSE(store().ReadData11<Medal>("Medals/none.data"));
    WriteAll(dataDir().path() / "Medals/bad.data", "{\"version\":1,\"values\":{}}");
    EXPECT_FALSE(store().ReadData11<Medal>("Medals/bad.data")) << "not a record";
    // The first 20 bytes of a good record, so the file exists but ends too early.
    WriteAll(dataDir().path() / "Medals/cut.data",
             ReadAll(dataDir().path() / "Medals/medal3.data").substr(0, 20));
    EXPECT_FALSE(store().ReadData11<Medal>("Medals/cut.data"));
    // Paths that climb out of the data folder are refused for reading and, below, for writing.
    EXPECT_FALSE(store().ReadData11<Medal>("../outside.data"));

    EXPECT_FALSE(store().SaveData111(medal, "../escape"));
    EXPECT_TRUE(Logged("Write:", eng::LogLevel::Error));
    // Looks where the record would have landed, with the id 3 added to the name, to show that
    // nothing was written before the refusal.
    EXPECT_FALSE(fs::exists(dataDir().path().parent_path() / "escape3.data"));
}

}  // namespace
