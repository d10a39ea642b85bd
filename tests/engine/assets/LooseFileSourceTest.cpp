/*
 * Checks that assets can be served from plain files below a root directory. The fixture roots the
 * source inside the test's own data directory and its Write helpers store files through that same
 * root, so the url a test writes is the url it later loads. The cases run from mapping a url to a
 * path, through choosing a kind from the extension, to decoding files with their side files. A
 * refused load is expected as a null result together with an error in the log.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/LooseFileSource.h"
#include "engine/assets/Template.h"
#include "engine/assets/TextAsset.h"
#include "engine/render/Sprite.h"
#include "tests/engine/assets/PngMaker.h"
#include "tests/support/WorldFixture.h"

namespace {

using eng::AssetKind;

class LooseFileSourceTest : public test::WorldTest {
  protected:
    LooseFileSourceTest() : source(dataDir().path() / "Loose") {}

    // Parent directories are made first because an ofstream does not create them and would fail to
    // open without a word. The stream is a temporary that closes at the end of the statement, so
    // the file is complete before a following Load reads it.
    void Write(const std::string& url, std::span<const std::uint8_t> bytes) {
        const auto path = source.root() / url;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    }
    void Write(const std::string& url, std::string_view text) {
        Write(url, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    }

    eng::LooseFileSource source;
};

TEST_F(LooseFileSourceTest, UrlsMapUnderTheRootAndNeverLeaveIt) {
    EXPECT_EQ(source.PathOf("Assets/Vorella/Templates/UiLive.json"),
              source.root() / "Assets/Vorella/Templates/UiLive.json");
    // Each entry breaks the rules in its own way: an empty url, an absolute path, parent steps
    // inside and in front, a "." step, an empty segment in the middle or at the end, a backslash,
    // and a bare "..".
    for (const char* bad : {"", "/etc/passwd", "Assets/../../secret", "../x", "Assets/./x",
                            "Assets//x", "Assets/x/", "Assets\\x", ".."}) {
        EXPECT_EQ(source.PathOf(bad), std::nullopt) << bad;
    }
    EXPECT_EQ(source.Load("Assets/../../etc/passwd"), nullptr);
    EXPECT_TRUE(Logged("Assets/../../etc/passwd: not a valid asset url", eng::LogLevel::Error));
}

TEST_F(LooseFileSourceTest, KindFollowsTheExtension) {
    // The compound endings matter here: ".rig.json" and ".mat.json" must win over plain ".json",
    // which means Template. Case is ignored, and "a/json" has no dot, so it ends up as a
    // TextAsset.
    const std::pair<const char*, AssetKind> cases[] = {
        {"a/head1.png", AssetKind::Texture},
        {"a/HEAD.PNG", AssetKind::Texture},
        {"a/152000101.rig.json", AssetKind::RigData},
        {"a/magic_Material.mat", AssetKind::Material},
        {"a/grey.mat.json", AssetKind::Material},
        {"a/UiLive.json", AssetKind::Template},
        {"a/click.mp3", AssetKind::AudioClip},
        {"a/bgm.ogg", AssetKind::AudioClip},
        {"a/hit.wav", AssetKind::AudioClip},
        {"a/Resource.bytes", AssetKind::TextAsset},
        {"a/json", AssetKind::TextAsset},
    };
    for (const auto& [url, kind] : cases) {
        EXPECT_EQ(eng::LooseFileSource::KindFromUrl(url), kind) << url;
    }
}

TEST_F(LooseFileSourceTest, LoadsFilesAsTheirKindWithSpriteSettings) {
    Write("Assets/UI/btn.png", test::EncodePng(30, 20, test::PatternPixels(30, 20, 1)));
    // The side file is the picture's url plus ".sprite.json". Its rect fits the 30 x 20 picture: 5
    // + 20 = 25 across and 0 + 20 = 20 down.
    Write("Assets/UI/btn.png.sprite.json",
          std::string_view(R"({"rect": [5, 0, 20, 20], "pivot": [0, 0], "border": [6, 6, 6, 6]})"));
    Write("Assets/UI/plain.png", test::EncodePng(8, 8, test::PatternPixels(8, 8, 2)));
    Write("Assets/UI/bad.png", std::string_view("not a picture"));
    Write("Assets/UI/badmeta.png", test::EncodePng(8, 8, test::PatternPixels(8, 8, 2)));
    // One pixel too large each way for the 8 x 8 picture, so the picture itself is fine and only
    // its settings are at fault.
    Write("Assets/UI/badmeta.png.sprite.json", std::string_view(R"({"rect": [0, 0, 9, 9]})"));
    Write("Assets/T/Item.json", std::string_view(R"({"name": "Item"})"));
    Write("Assets/Temp/Bundle.bytes", std::string_view("\x01\x02"));

    auto btn = source.Get<eng::Sprite>("Assets/UI/btn.png", AssetKind::Sprite);
    ASSERT_TRUE(btn);
    EXPECT_EQ(btn->rect(), (eng::RectI{5, 0, 20, 20}));
    EXPECT_EQ(btn->border().right, 6);
    EXPECT_EQ(btn->name(), "btn");
    auto plain = source.Get<eng::Sprite>("Assets/UI/plain.png", AssetKind::Sprite);
    ASSERT_TRUE(plain);
    // With no side file the sprite covers the whole picture and its pivot is the centre.
    EXPECT_EQ(plain->rect(), (eng::RectI{0, 0, 8, 8}));
    EXPECT_EQ(plain->pivot(), (eng::Vec2{0.5f, 0.5f}));
    EXPECT_TRUE(source.Get<eng::Texture>("Assets/UI/plain.png", AssetKind::Texture));
    EXPECT_TRUE(std::dynamic_pointer_cast<eng::Template>(source.Load("Assets/T/Item.json")));
    auto table = std::dynamic_pointer_cast<eng::TextAsset>(source.Load("Assets/Temp/Bundle.bytes"));
    ASSERT_TRUE(table);
    EXPECT_EQ(table->text(), "\x01\x02");

    EXPECT_EQ(source.Load("Assets/UI/bad.png", AssetKind::Sprite), nullptr);
    EXPECT_TRUE(Logged("Assets/UI/bad.png: bad picture: not PNG data", eng::LogLevel::Error));
    EXPECT_EQ(source.Load("Assets/UI/badmeta.png", AssetKind::Sprite), nullptr);
    EXPECT_TRUE(Logged("Assets/UI/badmeta.png: bad sprite: sprite rect lies outside the 8x8",
                       eng::LogLevel::Error));
    EXPECT_EQ(source.Load("Assets/UI/none.png"), nullptr);
    EXPECT_TRUE(Logged("Assets/UI/none.png: cannot read", eng::LogLevel::Error));
    EXPECT_TRUE(Logged("no such file", eng::LogLevel::Error));
}

}  // namespace
