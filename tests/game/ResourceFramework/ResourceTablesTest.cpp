/*
 * Feeds hand-built byte tables to ReadResourceTables. One test checks the maps made from good
 * tables; the other checks that each kind of damage gives no result and an error text naming the
 * cause. A url's id is its position in the first table, and the bundle and dependency tables refer
 * to urls by that id.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ResourceFramework/ResourceTables.h"
#include "tests/game/ResourceFramework/TestContent.h"

namespace {

using ResourceFramework::ReadResourceTables;
using test::Bytes;
using test::TableBytes;

// A url table of the given size, where id i stands for "Assets/i".
Bytes Urls(int count) {
    TableBytes t;
    t.U16(static_cast<unsigned>(count));
    for (int i = 0; i < count; ++i) t.Str("Assets/" + std::to_string(i));
    return t.bytes;
}

TEST(ResourceTables, ReadBundlesAndDependenciesByUrl) {
    const std::string longUrl(200, 'u');  // a two-byte length
    // The ids are a 0, b 1, the long url 2 and d 3. The bundles below hold ids 0 and 2, then id 1,
    // so d belongs to none.
    const Bytes urls = TableBytes().U16(4).Str("a").Str("b").Str(longUrl).Str("d").bytes;
    const Bytes bundles =
        TableBytes().U16(2).Str("one.ab").U16(2).U16(0).U16(2).Str("two.ab").U16(1).U16(1).bytes;
    // Records of 0 and 1 ids carry no dependency ids.
    const Bytes needs =
        TableBytes().U16(3).U16(3).U16(0).U16(2).U16(1).U16(0).U16(1).U16(1).U16(3).bytes;
    // The dependency records read as (3: 0, 2, 1), (0: 1) and (1: 3). A record's own id follows
    // its count even when that count is 0, and a count of 3 means the own id plus two
    // dependencies.
    std::string error;
    const auto tables = ReadResourceTables(urls, bundles, needs, error);
    ASSERT_TRUE(tables) << error;
    EXPECT_EQ(tables->bundleOf.at("a"), "one.ab");
    EXPECT_EQ(tables->bundleOf.at(longUrl), "one.ab");
    EXPECT_EQ(tables->bundleOf.at("b"), "two.ab");
    EXPECT_FALSE(tables->bundleOf.contains("d"));
    EXPECT_EQ(tables->dependenciesOf.at("a"), (std::vector<std::string>{longUrl, "b"}));
    EXPECT_TRUE(tables->dependenciesOf.at("b").empty());
    EXPECT_TRUE(tables->dependenciesOf.at("d").empty());
    // A url without a record has no entry at all, whereas a record without dependencies gives an
    // empty list.
    EXPECT_FALSE(tables->dependenciesOf.contains(longUrl));
}

TEST(ResourceTables, DamagedTablesAreRefusedNamingTheTable) {
    const Bytes none = TableBytes().U16(0).bytes;
    // Has 69 links, so it needs 70 urls and goes past the depth limit of 64 without looping.
    TableBytes chain;  // 0 needs 1, which needs 2, ... which needs 69
    chain.U16(69);
    for (unsigned i = 0; i < 69; ++i) chain.U16(2).U16(i).U16(i + 1);
    // Counts and ids miss by little where they can: with two urls, id 2 is the first invalid one.
    // The loop runs 0 to 1 to 2 and back to 0.
    const struct {
        const char* what;
        Bytes urls, bundles, needs;
        const char* error;
    } cases[] = {
        {"empty", {}, none, none, "Resource.bytes: cut short"},
        {"a string past the end",
         {1, 0, 5, 'a', 'b'},
         none,
         none,
         "Resource.bytes: string of 5 bytes runs past the end"},
        {"a length of six bytes",
         {1, 0, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01},
         none,
         none,
         "Resource.bytes: string length longer than 5 bytes"},
        {"bytes left over", Urls(1), TableBytes().U16(0).U16(9).bytes, none,
         "Bundle.bytes: 2 bytes after the last record"},
        {"an id that is no url", Urls(2), TableBytes().U16(1).Str("x.ab").U16(1).U16(2).bytes, none,
         "Bundle.bytes: asset id 2 is no url"},
        {"an url in two bundles", Urls(2),
         TableBytes().U16(2).Str("x.ab").U16(1).U16(1).Str("y.ab").U16(1).U16(1).bytes, none,
         "Bundle.bytes: Assets/1 is listed twice"},
        {"a dependency cut short", Urls(2), none, TableBytes().U16(1).U16(3).U16(0).U16(1).bytes,
         "Dependency.bytes: cut short"},
        {"two records of one url", Urls(2), none,
         TableBytes().U16(2).U16(1).U16(0).U16(1).U16(0).bytes,
         "Dependency.bytes: Assets/0 has two records"},
        {"a loop", Urls(3), none,
         TableBytes().U16(3).U16(2).U16(0).U16(1).U16(2).U16(1).U16(2).U16(2).U16(2).U16(0).bytes,
         "loop back"},
        {"a chain too deep", Urls(70), none, chain.bytes, "chain deeper than 64"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(ReadResourceTables(c.urls, c.bundles, c.needs, error));
        // Matches a part of the text, so the reader may add details around it.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

}  // namespace
