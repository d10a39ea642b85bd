// Damaged save and preference files: a clear error naming the file and the fault, the damaged
// bytes kept aside untouched, and the previous copy (or an empty store) in their place.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <set>

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SaveStore.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps every byte as stored. A file that can't be opened reads as an empty string,
// the same as an empty file.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The temporary stream closes at the end of the statement, so the bytes are written out before a
// store opens the file.
void Spit(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// The files named `<name>.damaged-*` beside `file`.
std::vector<fs::path> AsideOf(const fs::path& file) {
    // Directory order is unspecified, so callers can't rely on the order of the result. Matches
    // for "Main.save" begin with "Main.save.damaged-".
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(file.parent_path())) {
        if (e.path().filename().string().starts_with(file.filename().string() + ".damaged-")) {
            out.push_back(e.path());
        }
    }
    return out;
}

// One way to spoil a file: make receives the good bytes and returns what replaces them.
struct Damage {
    const char* name;
    const char* reason;  // part of the logged error
    std::string (*make)(const std::string& good);
};

const Damage kDamages[] = {
    {"empty", "empty", [](const std::string&) { return std::string(); }},
    {"truncated", "not valid JSON",
     [](const std::string& good) { return good.substr(0, good.size() / 2); }},
    {"zeroed", "zero bytes",
     [](const std::string& good) { return std::string(good.size(), '\0'); }},
    {"garbage", "not valid JSON",
     [](const std::string& good) {
         // The fixed seed gives the same bytes on every run. The first is then forced to 0x9c,
         // which can't begin a JSON text whatever the generator produced.
         std::mt19937 rng(5);
         std::string bytes(good.size(), ' ');
         for (char& c : bytes) c = static_cast<char>(rng());
         bytes[0] = '\x9c';
         return bytes;
     }},
    {"wrong type", "expected an integer",
     [](const std::string&) {
         // Well-formed JSON with the expected outer layout, so the fault lies in the value alone.
         return std::string(R"({"version":1,"values":{"n":{"int":"many"}}})");
     }},
    {"out of range", "32-bit",
     [](const std::string&) {
         // This is 2 to the power 32, which would become 0 if it were cut down to 32 bits.
         return std::string(R"({"version":1,"values":{"n":{"int":4294967296}}})");
     }},
    {"not a save", "top level", [](const std::string&) { return std::string("[1,2,3]"); }},
    {"future version", "unsupported version",
     [](const std::string&) { return std::string(R"({"version":2,"values":{}})"); }},
};

class DamagedFile : public ::testing::Test {
  protected:
    // The damage errors are expected here, so they are kept off stderr until TearDown turns it on
    // again.
    void SetUp() override { eng::Log::SetStderr(false); }
    void TearDown() override { eng::Log::SetStderr(true); }

    // For every damage, with and without a previous good copy: `prepare(folder, previous)` stores
    // good content, the file is damaged, and `reload(folder, previous)` checks the next start.
    template <class Prepare, class Reload>
    void Check(const fs::path& name, Prepare prepare, Reload reload) {
        for (const bool previous : {true, false}) {
            for (const Damage& d : kDamages) {
                SCOPED_TRACE(std::string(d.name) + (previous ? ", with a previous copy" : ""));
                // A new folder for each round keeps earlier damaged copies out of the count below,
                // which must be exactly one.
                test::TempDir folder;
                const fs::path file = folder.path() / name;
                prepare(folder.path(), previous);
                const std::string damaged = d.make(Slurp(file));
                Spit(file, damaged);

                // Begins after prepare, so the messages checked come from the reload.
                eng::LogCapture log;
                reload(folder.path(), previous);
                EXPECT_TRUE(log.Contains(file.string() + "' is damaged", eng::LogLevel::Error));
                EXPECT_TRUE(log.Contains(d.reason, eng::LogLevel::Error));
                const auto aside = AsideOf(file);
                // Stops Check when the count is wrong, before aside[0] is used.
                ASSERT_EQ(aside.size(), 1u);
                EXPECT_EQ(Slurp(aside[0]), damaged);
            }
        }
    }
};

// With a previous copy, n is saved as 1 and then as 2, so damage to the file holding 2 must bring
// back 1. Without one, 2 is the first save and nothing remains to read.
TEST_F(DamagedFile, SaveStartsFromThePreviousCopyOrEmpty) {
    const fs::path name = "Slot/Main.save";
    Check(
        name,
        [&](const fs::path& folder, bool previous) {
            eng::SaveStore store(folder);
            if (previous) {
                ASSERT_TRUE(store.Write("n", 1, name.string()));
            }
            ASSERT_TRUE(store.Write("n", 2, name.string()));
        },
        [&](const fs::path& folder, bool previous) {
            eng::SaveStore store(folder);
            EXPECT_EQ(store.Read<int>("n", name.string()),
                      previous ? std::optional<int>(1) : std::nullopt);

            // The next save writes a fresh file and leaves the damaged bytes alone.
            const std::vector<fs::path> aside = AsideOf(folder / name);
            ASSERT_EQ(aside.size(), 1u);
            const std::string kept = Slurp(aside[0]);
            ASSERT_TRUE(store.Write("n", 7, name.string()));
            // A second store reads the value, which shows that 7 reached the disk and not just the
            // first store's memory.
            EXPECT_EQ(eng::SaveStore(folder).Read<int>("n", name.string()), 7);
            EXPECT_EQ(Slurp(aside[0]), kept);
        });
}

// Each set writes the file, so setting s turns the file holding just n into the previous copy.
// After damage n reads 1 from that copy, or the default -1 when there was none; s is absent in
// both cases.
TEST_F(DamagedFile, PreferencesStartFromThePreviousCopyOrEmpty) {
    Check(
        "prefs.json",
        [](const fs::path& folder, bool previous) {
            eng::Preferences prefs(folder / "prefs.json");
            prefs.SetInt("n", 1);
            if (previous) prefs.SetString("s", "two");
        },
        [](const fs::path& folder, bool previous) {
            eng::Preferences prefs(folder / "prefs.json");
            EXPECT_EQ(prefs.GetInt("n", -1), previous ? 1 : -1);
            EXPECT_FALSE(prefs.HasKey("s"));
        });
}

// One store stays open while its file is spoilt three times. Each read must notice the new damage
// and find no older value, since the file before it was itself set aside.
TEST_F(DamagedFile, EveryDamagedCopyKeepsItsOwnName) {
    test::TempDir dir;
    eng::SaveStore store(dir.path());
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(store.Write("n", round, "f.save"));
        Spit(dir.path() / "f.save", "broken " + std::to_string(round));
        EXPECT_EQ(store.Read<int>("n", "f.save"), std::nullopt);
    }
    // Comparing as a set ignores directory order. Had a later copy overwritten an earlier one, its
    // text would be missing here.
    std::set<std::string> contents;
    for (const auto& p : AsideOf(dir.path() / "f.save")) contents.insert(Slurp(p));
    EXPECT_EQ(contents, (std::set<std::string>{"broken 0", "broken 1", "broken 2"}));
}

}  // namespace
