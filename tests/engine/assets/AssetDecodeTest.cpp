/*
 * Checks how raw bytes become sprites, pictures and materials, and above all how bad bytes are
 * turned down. A test builds its input in memory, from a generated PNG or a line of JSON, decodes
 * it, and expects either an object with the right values or null plus a logged error that names
 * the asset's URL. The state shared along the way is the fixture's log, so the loops clear it
 * before each input; otherwise a message left by an earlier input could satisfy a later check.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetFactory.h"
#include "engine/assets/Crc32.h"
#include "engine/assets/MaterialAsset.h"
#include "engine/assets/SpriteAsset.h"
#include "engine/assets/TextureAsset.h"
#include "tests/engine/assets/PngMaker.h"
#include "tests/support/WorldFixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The span points into the caller's text without copying it, so the text must outlive the decode
// call; the string literals passed here do.
std::span<const std::uint8_t> Span(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

class AssetDecodeTest : public test::WorldTest {};

TEST_F(AssetDecodeTest, SpritesWhoseSettingsDoNotFitAreRefused) {
    const Bytes png = test::EncodePng(16, 16, test::PatternPixels(16, 16, 5));
    // Encoding does not check the settings against the picture, which is what lets the cases below
    // build assets that only the decoder refuses.
    auto encode = [&](std::optional<eng::RectI> rect, eng::Vec2 pivot, eng::Sprite::Border b) {
        return eng::EncodeSpriteAsset(png, eng::SpriteMeta{rect, pivot, b});
    };
    // Sits right on the limits: the rect ends at 8 + 8 = 16, the picture's full height, and the
    // pivot is at a corner. The fourth border number is the top one.
    const Bytes good = encode(eng::RectI{0, 8, 16, 8}, {0, 1}, {1, 2, 3, 4});
    auto sprite = eng::DecodeSpriteAsset("s.png", good);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->rect(), (eng::RectI{0, 8, 16, 8}));
    EXPECT_EQ(sprite->border().top, 4);

    // Starts from the good bytes or breaks one setting at a time. Cutting 30 bytes off the end
    // removes more than the 12-byte IEND chunk, so the chunk before it is damaged as well. The
    // rect at x 10 with width 8 ends at 18, past 16, and borders of 9 + 9 = 18 exceed the same
    // width.
    const struct {
        const char* name;
        Bytes bytes;
        const char* error;
    } cases[] = {
        {"cut-header", Bytes(good.begin(), good.begin() + 20), "header cut short"},
        {"no-png", Bytes(good.begin(), good.begin() + 48), "not PNG data"},
        {"cut-png", Bytes(good.begin(), good.end() - 30), "bad picture"},
        {"outside", encode(eng::RectI{10, 0, 8, 8}, {0.5f, 0.5f}, {}), "outside the 16x16"},
        {"no-area", encode(eng::RectI{0, 0, 0, 8}, {0.5f, 0.5f}, {}), "has no area"},
        {"wide-border", encode(std::nullopt, {0.5f, 0.5f}, {9, 0, 9, 0}), "border is wider"},
        {"negative-border", encode(std::nullopt, {0.5f, 0.5f}, {-1, 0, 0, 0}), "negative"},
        {"nan-pivot", encode(std::nullopt, {NAN, 0}, {}), "pivot is not a number"},
    };
    for (const auto& c : cases) {
        log().Clear();
        EXPECT_EQ(eng::DecodeSpriteAsset("Assets/s.png", c.bytes), nullptr) << c.name;
        EXPECT_TRUE(Logged("Assets/s.png: bad", eng::LogLevel::Error)) << c.name;
        EXPECT_TRUE(Logged(c.error, eng::LogLevel::Error)) << c.name;
    }
}

// A header that claims a huge picture costs gigabytes once its pixels are allocated; it is
// refused from the header alone.
TEST_F(AssetDecodeTest, PicturesOverThePixelBudgetAreRefusedFromTheHeader) {
    const Bytes png = test::EncodePng(16, 16, test::PatternPixels(16, 16, 3));
    // Patches the picture's IHDR chunk in a copy of the file. Width is at bytes 16 to 19 and
    // height at 20 to 23, most significant byte first, so 60000 (0xEA60) is written as 00 00 EA
    // 60.
    auto claiming = [&](std::uint32_t w, std::uint32_t h) {
        Bytes b = png;
        for (int i = 0; i < 4; ++i) {
            b[16 + i] = static_cast<std::uint8_t>(w >> (24 - 8 * i));
            b[20 + i] = static_cast<std::uint8_t>(h >> (24 - 8 * i));
        }
        // The chunk's CRC covers its type and data (bytes 12..28), so the header reads as sound.
        const std::uint32_t crc = eng::Crc32(std::span(b).subspan(12, 17));
        // The CRC follows the 13 data bytes, at 29 to 32, also most significant byte first. Left
        // stale, it could get the file refused for damage instead of for its size.
        for (int i = 0; i < 4; ++i) b[29 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
        return b;
    };
    // The second size is 67,117,056 pixels, one column more than 8192 x 8192; the third has a tiny
    // width, so its area comes from the height alone. The first element has to spell out std::pair
    // because the type of the list is deduced from it.
    for (const auto& [w, h] : {std::pair{60000u, 60000u}, {8193u, 8192u}, {1u, 70000000u}}) {
        log().Clear();
        EXPECT_EQ(eng::DecodePictureTexture("Assets/big.png", claiming(w, h), "big"), nullptr)
            << w << "x" << h;
        EXPECT_TRUE(Logged("Assets/big.png: bad picture: the picture claims " + std::to_string(w) +
                               " x " + std::to_string(h),
                           eng::LogLevel::Error))
            << w << "x" << h;
    }
    // Within the budget, but more than the file's few bytes could ever inflate to.
    log().Clear();
    EXPECT_EQ(eng::DecodePictureTexture("Assets/short.png", claiming(4096, 4096), "short"),
              nullptr);
    EXPECT_TRUE(Logged("bytes can hold", eng::LogLevel::Error));
    // The control case: the same patching with the true size still decodes, so the refusals above
    // come from the claimed sizes and not from the rewritten header.
    EXPECT_NE(eng::DecodePictureTexture("Assets/small.png", claiming(16, 16), "small"), nullptr);
}

TEST_F(AssetDecodeTest, MaterialsReadTheirShaderAndParameters) {
    auto mask = eng::DecodeMaterialAsset(
        "Assets/Shader/Guide.mat",
        Span(R"({"shader": "GuideMask", "params": {"centerX": 0.5, "shape": 1}})"));
    ASSERT_TRUE(mask);
    // With no "name" in the JSON, the name is taken from the URL's file name without its
    // extension.
    EXPECT_EQ(mask->name(), "Guide");
    EXPECT_EQ(mask->shader(), eng::ShaderKind::GuideMask);
    EXPECT_EQ(mask->Get("centerX"), 0.5f);
    EXPECT_EQ(mask->Get("shape"), 1.0f);

    // One fault per entry. A missing shader is reported in the same words as one that is not text,
    // as the third entry shows.
    const std::pair<const char*, const char*> bad[] = {
        {"{", "not valid JSON"},
        {R"({"shader": "Glow"})", "unknown shader \"Glow\""},
        {R"({"name": "m"})", "\"shader\" must be text"},
        {R"({"shader": "Grey", "params": {"k": "1"}})", "parameter \"k\" must be a number"},
        {R"({"shader": "Grey", "params": [1]})", "\"params\" must be an object"},
        {R"({"shader": "Grey", "name": 3})", "\"name\" must be text"},
    };
    for (const auto& [json, error] : bad) {
        log().Clear();
        EXPECT_EQ(eng::DecodeMaterialAsset("Assets/m.mat", Span(json)), nullptr) << json;
        EXPECT_TRUE(
            Logged(std::string("Assets/m.mat: bad material: ") + error, eng::LogLevel::Error))
            << json;
    }
}

TEST_F(AssetDecodeTest, FactoryNamesTheUrlWhenNoDecoderOrTheDecoderThrows) {
    // A local factory, so the throwing decoder registered below does not reach the shared instance
    // that other tests use.
    eng::AssetFactory factory;
    eng::NoAssets none;
    EXPECT_TRUE(factory.Has(eng::AssetKind::Template));
    EXPECT_FALSE(factory.Has(eng::AssetKind::AudioClip));
    EXPECT_EQ(factory.Decode(eng::AssetKind::AudioClip, "Assets/click.mp3", {}, none), nullptr);
    EXPECT_TRUE(
        Logged("Assets/click.mp3: no decoder for assets of kind AudioClip", eng::LogLevel::Error));
    // The exception must not escape Decode: the caller gets null, and the log carries both the
    // exception's text and the URL that was being decoded.
    factory.Register(eng::AssetKind::AudioClip,
                     [](std::string_view, std::span<const std::uint8_t>,
                        const eng::AssetLookup&) -> std::shared_ptr<eng::Object> {
                         throw std::runtime_error("codec exploded");
                     });
    EXPECT_EQ(factory.Decode(eng::AssetKind::AudioClip, "Assets/click.mp3", {}, none), nullptr);
    EXPECT_TRUE(Logged("codec exploded", eng::LogLevel::Error));
    EXPECT_TRUE(Logged("decoding Assets/click.mp3", eng::LogLevel::Error));
    EXPECT_EQ(eng::AssetKindFromName("RigData"), eng::AssetKind::RigData);
    // The whole name has to match; a leading part of a valid kind name gives no kind.
    EXPECT_EQ(eng::AssetKindFromName("Rig"), std::nullopt);
}

}  // namespace
