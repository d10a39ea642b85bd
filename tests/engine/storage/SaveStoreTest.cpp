/*
 * Runs the save store against real temporary folders. Tests often read back through a second store
 * built on the same folder, so a value that only the first one holds in memory cannot pass for one
 * on disk. Three routes to a file are covered: direct reads and writes, a key-value object that
 * reaches disk on Sync, and a memory cache that is loaded and stored on request. The remaining
 * tests pin down what happens to the previous copy of a file and which names are refused.
 */
#include "engine/storage/SaveStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/storage/SaveCodec.h"
#include "tests/support/TempDir.h"

namespace {

using eng::IntList;
using eng::IntListMap;
using eng::IntMap;
using eng::SaveLocation;
using eng::SaveSettings;
using eng::SaveStore;

constexpr SaveSettings kCache{SaveLocation::MemoryCache};

TEST(SaveStore, ValuesOfEveryTypeComeBackFromDisk) {
    test::TempDir dir;
    // Each part needs care in a text format: multi-byte characters, quotes, a line break, a tab
    // and a control byte. The space after \x01 also ends the hex escape, which would otherwise
    // swallow the "e" of "end".
    const std::string text = "名字, \"quoted\"\nline\t\x01 end";
    // Covers a negative key, an empty list and both ends of the int range, where a sign or width
    // mistake in the codec would show.
    const IntListMap lists{{-3, {}}, {1, {1, 2, 3}}, {INT_MAX, {INT_MIN}}};
    {
        SaveStore store(dir.path());
        EXPECT_TRUE(store.Write("b", true, "p.save"));
        EXPECT_TRUE(store.Write("i", INT_MIN, "p.save"));
        EXPECT_TRUE(store.Write("s", text, "p.save"));
        EXPECT_TRUE(store.Write("l", IntList{}, "p.save"));
        EXPECT_TRUE(store.Write("m", IntMap{{-1, INT_MAX}, {0, 0}}, "p.save"));
        EXPECT_TRUE(store.Write("ml", lists, "p.save"));
    }
    // A new store on the same folder has to get these values from the file, because the one that
    // wrote them is gone.
    SaveStore store(dir.path());
    EXPECT_EQ(store.Read<bool>("b", "p.save"), true);
    EXPECT_EQ(store.Read<int>("i", "p.save"), INT_MIN);
    EXPECT_EQ(store.Read<std::string>("s", "p.save"), text);
    EXPECT_EQ(store.Read<IntList>("l", "p.save"), IntList{});
    EXPECT_EQ(store.Read<IntMap>("m", "p.save"), (IntMap{{-1, INT_MAX}, {0, 0}}));
    EXPECT_EQ(store.Read<IntListMap>("ml", "p.save"), lists);

    // A missing key, a key of another type and a missing file fail, or give the default.
    EXPECT_EQ(store.Read<int>("nope", "p.save"), std::nullopt);
    EXPECT_EQ(store.Read<int>("b", "p.save"), std::nullopt);
    // The key exists but holds a list, so the typed read takes the default {7: 7} instead of
    // converting.
    EXPECT_EQ(store.Read<IntMap>("l", "p.save", IntMap{{7, 7}}), (IntMap{{7, 7}}));
    EXPECT_EQ(store.Read<bool>("b", "other.save", false), false);
    EXPECT_FALSE(store.FileExists("other.save"));

    // Bytes that are not UTF-8 (a cut-off name) are stored as U+FFFD rather than breaking the file.
    EXPECT_TRUE(store.Write("broken", std::string("ab\xE5\x90\xff"), "p.save"));
    // Three bad bytes give three replacement characters: E5 90 is the start of an unfinished
    // three-byte character, and each of its bytes is replaced separately, as is FF.
    EXPECT_EQ(SaveStore(dir.path()).Read<std::string>("broken", "p.save"),
              std::string("ab\uFFFD\uFFFD\uFFFD"));

    EXPECT_TRUE(store.Write("b", 5, "p.save"));  // a write replaces a value of another type
    EXPECT_EQ(store.Read<int>("b", "p.save"), 5);
    EXPECT_TRUE(store.DeleteKey("b", "p.save"));
    EXPECT_EQ(store.Read<int>("b", "p.save"), std::nullopt);
    EXPECT_EQ(store.Read<int>("i", "p.save"), INT_MIN);
}

TEST(SaveStore, KeyValueObjectReachesDiskOnlyOnSync) {
    test::TempDir dir;
    SaveStore store(dir.path());
    eng::SaveFile file = store.Open("Global/Data.save");
    EXPECT_FALSE(file.HasKey("Level"));
    file.Set("Level", 3);
    file.Set("UseCase", IntListMap{{1, {1, 2}}});
    EXPECT_EQ(file.Get("Level", 1), 3);
    // The type is spelled out because "x" alone would be deduced as a character pointer. Level
    // holds an int, so asking for a string gives the default.
    EXPECT_EQ(file.Get<std::string>("Level", "x"), "x");
    EXPECT_FALSE(store.FileExists("Global/Data.save"));

    ASSERT_TRUE(file.Sync());
    eng::SaveFile again = SaveStore(dir.path()).Open("Global/Data.save");
    EXPECT_EQ(again.Get("Level", 1), 3);
    EXPECT_EQ(again.Get("UseCase", IntListMap{}), (IntListMap{{1, {1, 2}}}));

    file.DeleteKey("UseCase");
    ASSERT_TRUE(file.Sync());
    // This store was built before either Sync, yet it sees the key gone: a sync through the object
    // is visible to direct reads of the same store.
    EXPECT_EQ(store.Read<IntListMap>("UseCase", "Global/Data.save"), std::nullopt);
    EXPECT_EQ(store.Read<int>("Level", "Global/Data.save"), 3);
}

TEST(SaveStore, MemoryCacheIsStoredOnlyWhenAsked) {
    test::TempDir dir;
    SaveStore store(dir.path());
    ASSERT_TRUE(store.Write("kept", 1, "c.save"));

    // Reads from the cache fail until the file is cached.
    EXPECT_EQ(store.Read<int>("kept", "c.save", kCache), std::nullopt);
    // The first write to the cached copy brings in the stored keys, so storing it loses none.
    EXPECT_TRUE(store.Write("new", 2, "c.save", kCache));
    EXPECT_TRUE(store.FileExists("c.save", kCache));
    EXPECT_EQ(store.Read<int>("kept", "c.save", kCache), 1);
    // The cached write has not touched the disk copy, so a direct read does not find the key yet.
    EXPECT_EQ(store.Read<int>("new", "c.save"), std::nullopt);

    ASSERT_TRUE(store.StoreCachedFile("c.save"));
    EXPECT_EQ(SaveStore(dir.path()).Read<int>("new", "c.save"), 2);
    EXPECT_EQ(SaveStore(dir.path()).Read<int>("kept", "c.save"), 1);

    // Loading replaces the cached copy with what is on disk.
    ASSERT_TRUE(store.Write("kept", 9, "c.save"));
    // The reverse also holds: a direct write leaves an existing cached copy alone, so the cache
    // still says 1 while the disk says 9.
    EXPECT_EQ(store.Read<int>("kept", "c.save", kCache), 1);
    ASSERT_TRUE(store.LoadIntoCache("c.save"));
    EXPECT_EQ(store.Read<int>("kept", "c.save", kCache), 9);

    EXPECT_TRUE(store.DeleteFile("c.save", kCache));
    EXPECT_FALSE(store.FileExists("c.save", kCache));
    EXPECT_TRUE(store.FileExists("c.save"));
    // With the cached copy deleted there is nothing to store, so the call fails and the disk copy
    // stays as it was.
    EXPECT_FALSE(store.StoreCachedFile("c.save"));
    EXPECT_FALSE(store.LoadIntoCache("missing.save"));
}

TEST(SaveStore, KeepsThePreviousCopyAndDeletesIt) {
    test::TempDir dir;
    SaveStore store(dir.path());
    ASSERT_TRUE(store.Write("n", 1, "g/f.save"));
    ASSERT_TRUE(store.Write("n", 2, "g/f.save"));
    ASSERT_TRUE(store.Write("n", 3, "g/f.save"));
    eng::SaveValues previous;
    // Each write moves the former content to .bak, so after writing 1, 2 and 3 the file holds 3
    // and the backup holds 2. An empty string from DecodeSave means success.
    std::ifstream in(dir.path() / "g/f.save.bak", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_EQ(eng::DecodeSave(bytes, previous), "");
    EXPECT_EQ(previous, (eng::SaveValues{{"n", 2}}));

    // Deleting must not let the previous copy come back as the file.
    ASSERT_TRUE(store.DeleteFile("g/f.save"));
    EXPECT_FALSE(store.FileExists("g/f.save"));
    EXPECT_EQ(SaveStore(dir.path()).Read<int>("n", "g/f.save"), std::nullopt);
    // An empty folder shows that neither the backup nor a temporary spare outlives the delete.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "g"));
}

TEST(SaveStore, RefusesNamesOutsideItsFolder) {
    test::TempDir dir;
    SaveStore store(dir.path());
    // Covers an empty name, an absolute path, a direct climb, a climb hidden behind a subfolder,
    // and a path that ends in a folder.
    for (const char* bad : {"", "/etc/passwd", "../x.save", "a/../../x.save", "folder/"}) {
        EXPECT_THROW(store.Write("k", 1, bad), std::invalid_argument) << bad;
        EXPECT_THROW(store.Read<int>("k", bad), std::invalid_argument) << bad;
    }
    // Dots alone are not refused: a/../inside.save resolves to inside.save, which is still in the
    // folder.
    EXPECT_TRUE(store.Write("k", 1, "a/../inside.save"));
    EXPECT_EQ(store.Read<int>("k", "inside.save"), 1);
}

}  // namespace
