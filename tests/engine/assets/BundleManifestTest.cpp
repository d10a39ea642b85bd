/*
 * Checks the manifest that records which bundles depend on which, from writer to bytes or file and
 * back through the parser. The writer collects bundles one by one and turns them into text: a
 * header line, then one line per bundle with its dependencies separated by tabs. The parser must
 * accept that text, answer direct and transitive queries, and name file and line when it refuses
 * one. The same file can also be opened as a bundle holding a single asset, the manifest itself.
 */
#include <gtest/gtest.h>

#include "engine/assets/Bundle.h"
#include "engine/assets/BundleManifest.h"
#include "tests/support/WorldFixture.h"

namespace {

using namespace std::literals;
using Names = std::vector<std::string>;

std::span<const std::uint8_t> Span(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

class BundleManifestTest : public test::WorldTest {};

TEST_F(BundleManifestTest, ListsDirectAndTransitiveDependencies) {
    eng::BundleManifestWriter writer;
    // A dependency may be named before its own bundle is added, so whether it exists can be
    // checked only once the list is complete, in ToBytes.
    writer.Add("ui.ab", {"atlas.ab", "fonts.ab"});
    writer.Add("atlas.ab", {"shared.ab"});
    writer.Add("fonts.ab", {"shared.ab"});
    writer.Add("shared.ab");
    writer.Add("loop-a.ab", {"loop-b.ab"});
    writer.Add("loop-b.ab", {"loop-a.ab"});
    const auto bytes = writer.ToBytes();
    auto manifest = eng::BundleManifest::Parse(bytes, "Android");
    ASSERT_TRUE(manifest);

    // Bundles come back in the order they were added, not sorted.
    EXPECT_EQ(manifest->Bundles(),
              (Names{"ui.ab", "atlas.ab", "fonts.ab", "shared.ab", "loop-a.ab", "loop-b.ab"}));
    EXPECT_EQ(manifest->DirectDependencies("ui.ab"), (Names{"atlas.ab", "fonts.ab"}));
    // shared.ab is reached through both atlas.ab and fonts.ab but is listed once, after the direct
    // dependencies.
    EXPECT_EQ(manifest->AllDependencies("ui.ab"), (Names{"atlas.ab", "fonts.ab", "shared.ab"}));
    EXPECT_TRUE(manifest->AllDependencies("shared.ab").empty());
    // The two loop bundles depend on each other. The walk has to stop at bundles it has already
    // seen, and the starting bundle is left out of its own result.
    EXPECT_EQ(manifest->AllDependencies("loop-a.ab"), (Names{"loop-b.ab"}));
    EXPECT_TRUE(manifest->DirectDependencies("unknown.ab").empty());
}

TEST_F(BundleManifestTest, OpensAsABundleAtOffsetZero) {
    eng::BundleManifestWriter writer;
    writer.Add("a.ab", {"b.ab"});
    writer.Add("b.ab");
    const auto path = dataDir().path() / "Android";
    writer.WriteFile(path);

    // The second argument is where the bundle data starts in the file; a manifest starts at byte
    // 0.
    auto bundle = eng::Bundle::Open(path, 0);
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->AssetNames(), (Names{"BundleManifest"}));
    const auto assets = bundle->LoadAll();
    // Has to stop the test on a mismatch, since the next line indexes the first element.
    ASSERT_EQ(assets.size(), 1u);
    auto manifest = std::dynamic_pointer_cast<eng::BundleManifest>(assets[0]);
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->DirectDependencies("a.ab"), (Names{"b.ab"}));

    // The manifest has no leading bytes: opened as a bundle file it is refused.
    EXPECT_EQ(eng::Bundle::Open(path), nullptr);
    EXPECT_TRUE(Logged("Android: cannot open bundle: not a bundle file", eng::LogLevel::Error));
}

TEST_F(BundleManifestTest, BadManifestsAreRefusedNamingTheFileAndLine) {
    const struct {
        // A view with its own length, so the entry with the sv suffix keeps its leading zero byte;
        // as a plain C string it would end there and repeat the empty case.
        std::string_view text;
        const char* error;
    } cases[] = {
        {"", "does not start with"},
        {"VORELLA-MANIFEST 2\na.ab\n", "does not start with"},
        {"\x00\x01garbage"sv, "does not start with"},
        {"VORELLA-MANIFEST 1\na.ab\tb.ab\n", "line 2: dependency b.ab is not a bundle"},
        {"VORELLA-MANIFEST 1\na.ab\na.ab\n", "line 3: bundle a.ab listed twice"},
        {"VORELLA-MANIFEST 1\na.ab\ta.ab\n", "line 2: a bundle depends on itself"},
        {"VORELLA-MANIFEST 1\n\tb.ab\nb.ab\n", "line 2: empty or invalid bundle name"},
        {"VORELLA-MANIFEST 1\na.ab\t\n", "line 2: empty dependency name"},
        {"VORELLA-MANIFEST 1\n\n", "line 2: empty or invalid bundle name"},
    };
    for (const auto& c : cases) {
        log().Clear();
        EXPECT_EQ(eng::BundleManifest::Parse(Span(c.text), "data/Android"), nullptr) << c.text;
        EXPECT_TRUE(Logged("data/Android: bad bundle manifest", eng::LogLevel::Error)) << c.text;
        EXPECT_TRUE(Logged(c.error, eng::LogLevel::Error)) << c.text;
    }
    // A build without bundles, and one without a final line break, are fine.
    EXPECT_TRUE(eng::BundleManifest::Parse(Span("VORELLA-MANIFEST 1\n"), "m"));
    // Lines may end in CR LF: the carriage return is not counted as part of the header.
    EXPECT_TRUE(eng::BundleManifest::Parse(Span("VORELLA-MANIFEST 1\r\na.ab\r\n"), "m"));
}

TEST_F(BundleManifestTest, WriterRefusesWhatTheReaderWouldRefuse) {
    eng::BundleManifestWriter writer;
    writer.Add("a.ab", {"missing.ab"});
    // Thrown here and not by Add, because missing.ab could still have been added until now.
    EXPECT_THROW(writer.ToBytes(), std::invalid_argument);
    // Add itself refuses what it can judge at once: a repeated bundle, a name with a tab (the
    // separator in the text), an empty name, a bundle that depends on itself and a dependency
    // given twice.
    EXPECT_THROW(writer.Add("a.ab"), std::invalid_argument);
    EXPECT_THROW(writer.Add("tab\tname"), std::invalid_argument);
    EXPECT_THROW(writer.Add(""), std::invalid_argument);
    EXPECT_THROW(writer.Add("b.ab", {"b.ab"}), std::invalid_argument);
    EXPECT_THROW(writer.Add("c.ab", {"a.ab", "a.ab"}), std::invalid_argument);
}

}  // namespace
