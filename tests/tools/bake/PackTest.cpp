/*
 * Packs a few hand-made assets into a temporary directory and checks what lands there: the three
 * tables, the bundle manifest, the bundles and the loose files. The tests also cover how a url
 * becomes a bundle name, what a second bake leaves alone or clears away, and which input is
 * refused. The results are read back through ManifestReader and the engine's own bundle and
 * texture readers, so the packer is judged by what a reader gets.
 */
#include "tools/bake/Pack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/assets/BundleManifest.h"
#include "engine/assets/BundleReader.h"
#include "engine/assets/TextureAsset.h"
#include "engine/render/PngCodec.h"
#include "tests/support/TempDir.h"
#include "tests/tools/bake/ManifestReader.h"

namespace fs = std::filesystem;

namespace {

// The size comes from the position at the end of the file. A path that cannot be opened gives an
// empty vector, so a test that expects content fails at its own comparison.
std::vector<std::uint8_t> ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary | std::ios::ate);
    std::vector<std::uint8_t> bytes(in ? static_cast<std::size_t>(in.tellg()) : 0);
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// Tests rely on this order: the rig first, its picture at index 1 and the material last. The rig
// needs one asset from its own folder and one from another, so just one dependency crosses between
// bundles.
std::vector<bake::Asset> Sample() {
    // The length leaves out the terminating zero, so the asset holds only the visible characters.
    auto bytes = [](const char* s) {
        return std::vector<std::uint8_t>(s, s + std::char_traits<char>::length(s));
    };
    return {{"Assets/Vorella/Rig/7/magic.rig.json",
             eng::AssetKind::RigData,
             bytes("{}"),
             {"Assets/Vorella/Rig/7/a.png", "Assets/Dress/Shader/UIGray.mat"}},
            {"Assets/Vorella/Rig/7/a.png", eng::AssetKind::Texture, bytes("png"), {}},
            {"Assets/Dress/Shader/UIGray.mat",
             eng::AssetKind::Material,
             bytes("{\"shader\":\"Grey\"}"),
             {}}};
}

TEST(Pack, FoldersBecomeBundlesWithTheirDependencies) {
    test::TempDir dir;
    const fs::path data = dir.path() / "data";
    bake::Pack(Sample(), data);
    const fs::path loose = data / "Loose";
    const auto v = test::ReadManifest(ReadFile(loose / bake::kResourceTable),
                                      ReadFile(loose / bake::kBundleTable),
                                      ReadFile(loose / bake::kDependencyTable));
    // The folder gives the name: the leading Assets and the file name are dropped, the rest is put
    // in lower case and joined with underscores.
    EXPECT_EQ(v.bundleOf.at("Assets/Vorella/Rig/7/a.png"), "vorella_rig_7.ab");
    EXPECT_EQ(v.bundleOf.at("Assets/Dress/Shader/UIGray.mat"), "dress_shader.ab");
    // Asset dependencies count both needs, even the picture that shares the rig's bundle.
    EXPECT_EQ(v.dependsOn.at("Assets/Vorella/Rig/7/magic.rig.json").size(), 2u);

    const auto android = ReadFile(data / "AssetBundle" / "Android" / "Android");
    const auto manifest = eng::BundleManifest::Parse(android, "Android");
    ASSERT_TRUE(manifest);
    // Between bundles only the material's remains, since a bundle does not list itself for the
    // picture inside it.
    EXPECT_EQ(manifest->DirectDependencies("vorella_rig_7.ab"),
              (std::vector<std::string>{"dress_shader.ab"}));
    EXPECT_TRUE(manifest->DirectDependencies("dress_shader.ab").empty());
}

TEST(Pack, EverySoundPanelTemplateStageBackdropAndCityMapIsABundleOfItsOwn) {
    // The file name joins the bundle name for sounds, for templates directly in their folder, and
    // for bgitem and smallmap pictures. Templates/Par and DynamicUI/live are still packed by
    // folder, and Sound.json lies beside the Sound folder, so it goes to vorella.ab.
    const std::pair<const char*, const char*> cases[] = {
        {"Assets/Vorella/Sound/click.mp3", "vorella_sound_click.ab"},
        {"Assets/Vorella/Sound/bgm_main.mp3", "vorella_sound_bgm_main.ab"},
        {"Assets/Vorella/Templates/UiLoading.json", "vorella_templates_uiloading.ab"},
        {"Assets/Vorella/Templates/Toast.json", "vorella_templates_toast.ab"},
        {"Assets/Vorella/Templates/Par/star.json", "vorella_templates_par.ab"},
        {"Assets/Vorella/DynamicUI/live/panel.png", "vorella_dynamicui_live.ab"},
        {"Assets/Vorella/DynamicUI/bgitem/3.png", "vorella_dynamicui_bgitem_3.ab"},
        {"Assets/Vorella/DynamicUI/smallmap/map10.png", "vorella_dynamicui_smallmap_map10.ab"},
        {"Assets/Vorella/Sound.json", "vorella.ab"},
    };
    for (const auto& [url, bundle] : cases) EXPECT_EQ(bake::BundleOfUrl(url), bundle) << url;
}

TEST(Pack, AnUnchangedBakeRewritesNothingAndGivesTheSameBytes) {
    test::TempDir dir;
    const fs::path data = dir.path() / "data";
    bake::Pack(Sample(), data);
    const auto before = ReadFile(data / "AssetBundle" / "Android" / "vorella_rig_7.ab");
    fs::create_directories(data / "AssetBundle" / "Android");
    // Neither stray file belongs to an asset in Sample, so the next bake has to remove both.
    std::ofstream(data / "AssetBundle" / "Android" / "gone.ab") << "left from an older bake";
    std::ofstream(data / "Loose" / "Assets" / "old.png") << "left from an older bake";

    const bake::PackReport again = bake::Pack(Sample(), data);
    // Removing the stray files does not count as writing, so the number stays at zero.
    EXPECT_EQ(again.filesWritten, 0u);
    EXPECT_EQ(ReadFile(data / "AssetBundle" / "Android" / "vorella_rig_7.ab"), before);
    EXPECT_FALSE(fs::exists(data / "AssetBundle" / "Android" / "gone.ab"));
    EXPECT_FALSE(fs::exists(data / "Loose" / "Assets" / "old.png"));
}

// The game reads pictures from bundles, packed for speed; editor mode reads the loose PNG.
TEST(Pack, APictureIsPackedInItsBundleAndStaysPngAsALooseFile) {
    // Red climbs in steps of 17 from 0 to 238, so all 15 pixels differ, and the half-transparent
    // alpha would show up a round trip that altered colours by their alpha.
    eng::Bitmap image{5, 3, {}};
    for (int i = 0; i < 15; ++i)
        image.rgba.insert(image.rgba.end(), {static_cast<std::uint8_t>(i * 17), 40, 200, 128});
    std::string error;
    const auto encoded = eng::EncodePng(image, error);
    ASSERT_TRUE(encoded) << error;
    const std::vector<std::uint8_t> png(encoded->begin(), encoded->end());
    const std::string url = "Assets/Vorella/Rig/7/a.png";
    auto assets = Sample();
    // The last field holds the form meant for the bundle, beside the PNG bytes that go to the
    // loose tree.
    assets[1] = {url, eng::AssetKind::Texture, png, {}, bake::PackBundledPicture(url, png)};
    // If both forms were equal, the checks below could not tell which one went where.
    ASSERT_NE(assets[1].bundled, png);

    test::TempDir dir;
    bake::Pack(assets, dir.path());
    EXPECT_EQ(ReadFile(dir.path() / "Loose" / url), png);
    const auto file = ReadFile(dir.path() / "AssetBundle" / "Android" / "vorella_rig_7.ab");
    const auto contents = eng::BundleReader::Read(file, 8, error);
    ASSERT_TRUE(contents) << error;
    const auto entry = std::find_if(contents->entries.begin(), contents->entries.end(),
                                    [&](const eng::BundleEntry& e) { return e.name == url; });
    ASSERT_NE(entry, contents->entries.end());
    // A view into file, not a copy, so file has to stay alive until the decode below is done.
    const std::span<const std::uint8_t> stored(file.data() + entry->position, entry->size);
    EXPECT_TRUE(std::equal(stored.begin(), stored.end(), assets[1].bundled.begin(),
                           assets[1].bundled.end()));
    const auto texture = eng::DecodePictureTexture(url, stored, "a");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->pixels(), image.rgba);

    // A PNG's signature and header chunk take 8 + 25 = 33 bytes, so 40 bytes keep the picture's
    // size but none of its pixels.
    EXPECT_THROW(
        bake::PackBundledPicture(url, std::vector<std::uint8_t>(png.begin(), png.begin() + 40)),
        std::runtime_error);
}

TEST(Pack, RefusesAMissingDependencyOrARepeatedUrl) {
    test::TempDir dir;
    auto missing = Sample();
    // Drops the material, which leaves the rig with a dependency that no asset provides.
    missing.pop_back();
    EXPECT_THROW(bake::Pack(missing, dir.path()), std::runtime_error);
    auto twice = Sample();
    twice.push_back(twice[1]);
    EXPECT_THROW(bake::Pack(twice, dir.path()), std::runtime_error);
}

}  // namespace
