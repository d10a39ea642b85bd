/*
 * Checks the three manifest tables from both ends. A small hand-made set is written and read back,
 * first through the independent ManifestReader and then through the game's own reader, and damaged
 * copies of it must be refused. These tests work in memory, while the last one needs a finished
 * bake under VORELLA_TEST_DATA_DIR and compares its tables with the bundle files and the loose
 * tree.
 */
#include "tools/bake/ManifestTables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/assets/BundleReader.h"
#include "game/ResourceFramework/ResourceTables.h"
#include "tests/tools/bake/ManifestReader.h"
#include "tools/bake/Pack.h"

namespace fs = std::filesystem;

namespace {

// Opening at the end lets tellg give the size. A file that cannot be opened yields an empty vector
// and no error, so a missing file only shows up in what the caller does with no bytes.
std::vector<std::uint8_t> ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary | std::ios::ate);
    std::vector<std::uint8_t> bytes(in ? static_cast<std::size_t>(in.tellg()) : 0);
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// Bundles and dependencies name assets by their position in urls. Asset 3 lists 2 before 0, so a
// reader that sorted the ids would be caught, and asset 1 has a record with nothing in it.
bake::ManifestTables Sample() {
    bake::ManifestTables t;
    // The second url is 9 + 200 + 4 = 213 bytes, which Cursor::Str rebuilds from two length bytes
    // as 85 + (1 << 7). The third has characters outside ASCII, because lengths count bytes and
    // not characters.
    t.urls = {"Assets/A/one.png", "Assets/A/" + std::string(200, 'x') + ".png", "Assets/B/头像.png",
              "Assets/B/rig.rig.json"};
    t.bundles = {{"a.ab", {0, 1}}, {"b.ab", {2, 3}}};
    t.dependencies = {{3, {2, 0}}, {1, {}}};
    return t;
}

TEST(ManifestTables, WrittenTablesReadBackThroughTheLayoutAlone) {
    const bake::ManifestBytes b = bake::WriteManifestTables(Sample());
    const test::ManifestView v = test::ReadManifest(b.resource, b.bundle, b.dependency);
    EXPECT_EQ(v.urls, Sample().urls);  // includes a 200-byte url: a two-byte length
    EXPECT_EQ(v.bundleOf.at("Assets/B/头像.png"), "b.ab");
    EXPECT_EQ(v.bundles.at("a.ab"), (std::vector<std::string>{Sample().urls[0], Sample().urls[1]}));
    EXPECT_EQ(v.dependsOn.at("Assets/B/rig.rig.json"),
              (std::vector<std::string>{"Assets/B/头像.png", "Assets/A/one.png"}));
    EXPECT_TRUE(v.dependsOn.at(Sample().urls[1]).empty());  // a record of idCount 1
}

TEST(ManifestTables, WrittenTablesReadBackThroughTheGamesReader) {
    const bake::ManifestBytes b = bake::WriteManifestTables(Sample());
    std::string error;
    const auto tables =
        ResourceFramework::ReadResourceTables(b.resource, b.bundle, b.dependency, error);
    ASSERT_TRUE(tables) << error;
    // One entry for each url: none was dropped and none was left without a bundle.
    EXPECT_EQ(tables->bundleOf.size(), Sample().urls.size());
    EXPECT_EQ(tables->bundleOf.at("Assets/B/头像.png"), "b.ab");
    EXPECT_EQ(tables->bundleOf.at(Sample().urls[1]), "a.ab");
    EXPECT_EQ(tables->dependenciesOf.at("Assets/B/rig.rig.json"),
              (std::vector<std::string>{"Assets/B/头像.png", "Assets/A/one.png"}));
}

// Damaged tables as the game meets them: its reader (the only one) refuses them and names the
// table.
TEST(ManifestTables, ReaderRefusesDamagedTablesAndNamesThem) {
    const bake::ManifestBytes good = bake::WriteManifestTables(Sample());
    struct Case {
        const char* what;
        bake::ManifestBytes bytes;
        const char* table;
    };
    std::vector<Case> cases;
    // Lengths 0 and 1 break the two-byte count, 3 leaves the first url's length with no text
    // behind it, and the last loses just the final byte.
    for (std::size_t cut :
         {std::size_t{0}, std::size_t{1}, std::size_t{3}, good.resource.size() - 1}) {
        bake::ManifestBytes b = good;
        b.resource.resize(cut);
        cases.push_back({"resource cut short", b, "Resource.bytes"});
    }
    {
        bake::ManifestBytes b = good;
        // All records are still whole here, so only a check that the table has been read to its
        // end can notice the extra byte.
        b.bundle.push_back(0);
        cases.push_back({"trailing byte", b, "Bundle.bytes"});
    }
    {
        bake::ManifestBytes b = good;
        // Bytes 0 and 1 hold the record count and 2 and 3 the first record's id count, so byte 4
        // is the low byte of its asset id. Only ids 0 to 3 exist.
        b.dependency[4] = 99;  // the asset id of the first record
        cases.push_back({"id that is no url", b, "Dependency.bytes"});
    }
    {
        bake::ManifestBytes b = good;
        // One url whose length has six groups of seven set bits, that is 2^42 - 1. The reader must
        // refuse it by comparing with the bytes that remain.
        b.resource = {1, 0, 0xff, 0xff, 0xff, 0xff, 0xff, 0x7f};
        cases.push_back({"over-long length", b, "Resource.bytes"});
    }
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ResourceFramework::ReadResourceTables(c.bytes.resource, c.bytes.bundle,
                                                           c.bytes.dependency, error))
            << c.what;
        EXPECT_NE(error.find(c.table), std::string::npos) << c.what << ": " << error;
    }
    // The writer checks ids too: with a single url the only valid id is 0, and the bundle names 1.
    EXPECT_THROW(bake::WriteManifestTables({{"a"}, {{"x.ab", {1}}}, {}}), std::invalid_argument);
}

// What the build baked: the tables in manifest.ab and under Temp agree, and every url they
// name is in the bundle file they say, and in the loose tree.
TEST(ManifestTables, ShippedTablesMatchTheBundlesOnDisk) {
    const fs::path data = VORELLA_TEST_DATA_DIR;
    const fs::path loose = data / "Loose", bundles = data / "AssetBundle" / "Android";
    const auto res = ReadFile(loose / bake::kResourceTable),
               bun = ReadFile(loose / bake::kBundleTable),
               dep = ReadFile(loose / bake::kDependencyTable);
    const test::ManifestView v = test::ReadManifest(res, bun, dep);
    // Keeps the loops below from passing on a nearly empty bake.
    ASSERT_GT(v.urls.size(), 1000u);
    EXPECT_EQ(v.bundleOf.size(), v.urls.size()) << "every url is in exactly one bundle";

    std::string error;
    const auto manifestFile = ReadFile(bundles / "manifest.ab");
    const auto manifest = eng::BundleReader::Read(manifestFile, 8, error);
    ASSERT_TRUE(manifest) << error;
    for (const auto& e : manifest->entries) {
        // Position and size count from the start of the whole bundle file, and the entry's name is
        // also its path under Loose.
        const std::vector<std::uint8_t> inside(
            manifestFile.begin() + static_cast<long>(e.position),
            manifestFile.begin() + static_cast<long>(e.position + e.size));
        EXPECT_EQ(inside, ReadFile(loose / e.name)) << e.name;
    }

    for (const auto& [name, urls] : v.bundles) {
        const auto file = ReadFile(bundles / name);
        const auto contents = eng::BundleReader::Read(file, 8, error);
        ASSERT_TRUE(contents) << name << ": " << error;
        // Comparing sets catches a file missing from the bundle as well as one the table does not
        // list, whatever their order.
        std::set<std::string> inFile;
        for (const auto& e : contents->entries) inFile.insert(e.name);
        EXPECT_EQ(inFile, std::set<std::string>(urls.begin(), urls.end())) << name;
        for (const auto& u : urls) EXPECT_TRUE(fs::exists(loose / u)) << u;
    }
    for (const auto& [asset, needs] : v.dependsOn)
        for (const auto& n : needs) EXPECT_TRUE(v.bundleOf.count(n)) << asset << " needs " << n;
    // the character rig needs its pictures and its material
    const auto& rig = v.dependsOn.at("Assets/Vorella/Rig/152000101/magic.rig.json");
    EXPECT_NE(std::find(rig.begin(), rig.end(), "Assets/Vorella/Rig/152000101/magic_Material.mat"),
              rig.end());
}

}  // namespace
