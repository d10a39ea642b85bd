// Pictures inside bundles are packed (engine/render/PackedPicture.h): the same pixels as the PNG
// they were baked from, and a damaged one is a logged error and a missing picture.
#include <gtest/gtest.h>

#include "engine/assets/SpriteAsset.h"
#include "engine/assets/TextureAsset.h"
#include "engine/render/PackedPicture.h"
#include "engine/render/PngCodec.h"
#include "tests/engine/assets/PngMaker.h"
#include "tests/support/WorldFixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

eng::Bitmap Pattern(int w, int h, int seed) {
    return {w, h, test::PatternPixels(w, h, seed)};
}

// A failed encode is reported with EXPECT because the fatal ASSERT macros only work in functions
// returning void. The caller then gets an empty buffer.
Bytes Packed(const eng::Bitmap& image) {
    std::string error;
    auto packed = eng::EncodePackedPicture(image, error);
    EXPECT_TRUE(packed) << error;
    return packed.value_or(Bytes{});
}

// Writes the low byte first, so 8193 (0x2001) becomes 01 20 00 00. The buffer must already hold at
// + 4 bytes, since indexing a vector does not check or grow it.
void PutU32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

class PackedPictureTest : public test::WorldTest {};

TEST_F(PackedPictureTest, PixelsComeBackExactly) {
    // One colour over 60000 pixels with alpha 0: the colour bytes of fully transparent pixels must
    // survive as well, not only the visible ones.
    eng::Bitmap flat{300, 200, {}};
    for (int i = 0; i < 300 * 200; ++i) flat.rgba.insert(flat.rgba.end(), {250, 180, 200, 0});
    // The sizes take in a single pixel, an odd width and height, a very wide and low picture, and
    // a square one.
    for (const eng::Bitmap& image :
         {Pattern(1, 1, 1), Pattern(7, 3, 2), Pattern(1000, 2, 3), Pattern(64, 64, 4), flat}) {
        std::string error;
        const auto back = eng::DecodePackedPicture(Packed(image), error);
        ASSERT_TRUE(back) << image.width << "x" << image.height << ": " << error;
        EXPECT_EQ(back->width, image.width);
        EXPECT_EQ(back->height, image.height);
        EXPECT_TRUE(back->rgba == image.rgba) << image.width << "x" << image.height;
    }
    // A width of 0 leaves nothing to pack, so encoding has to refuse it and say why.
    const eng::Bitmap empty{0, 4, {}};
    std::string error;
    EXPECT_FALSE(eng::EncodePackedPicture(empty, error));
    EXPECT_FALSE(error.empty());
}

TEST_F(PackedPictureTest, ADamagedPictureIsALoggedErrorAndNoTexture) {
    const Bytes good = Packed(Pattern(16, 16, 5));
    // Every change is made to a fresh copy, so damage from one case never reaches the next and
    // `good` stays intact.
    auto with = [&](auto change) {
        Bytes b = good;
        change(b);
        return b;
    };
    // The edits rely on the layout: the version at byte 4, the width at 8, the height at 12 and
    // the pixel block from byte 20. 8193 x 8192 is 67117056 pixels, just over the 67108864
    // allowed, while 4096 x 4096 is within that limit and must be caught by comparing it with the
    // bytes present.
    const struct {
        const char* name;
        Bytes bytes;
        const char* error;
    } cases[] = {
        {"cut-header", Bytes(good.begin(), good.begin() + 12), "shorter than its header"},
        {"version", with([](Bytes& b) { b[4] = 2; }), "unknown packed picture version 2"},
        {"no-pixels", with([](Bytes& b) { PutU32(b, 8, 0); }), "has no pixels"},
        {"over-budget", with([](Bytes& b) { PutU32(b, 8, 8193), PutU32(b, 12, 8192); }),
         "more than the 67108864 allowed"},
        {"cut-block", Bytes(good.begin(), good.end() - 1), "the pixel block should be"},
        {"longer", with([](Bytes& b) { b.push_back(0); }), "the pixel block should be"},
        {"claims-more", with([](Bytes& b) { PutU32(b, 8, 4096), PutU32(b, 12, 4096); }),
         "bytes can hold"},
        {"taller", with([](Bytes& b) { PutU32(b, 12, 17); }), "the pixel block"},
        {"narrower", with([](Bytes& b) { PutU32(b, 8, 15); }), "the pixel block"},
        {"scrambled", with([](Bytes& b) { std::fill(b.begin() + 20, b.end(), 0xF0); }),
         "the pixel block"},
    };
    for (const auto& c : cases) {
        // Several cases share an error text, so a message left from an earlier case could
        // otherwise satisfy the checks below.
        log().Clear();
        EXPECT_EQ(eng::DecodePictureTexture("Assets/p.png", c.bytes, "p"), nullptr) << c.name;
        EXPECT_TRUE(Logged("Assets/p.png: bad picture: ", eng::LogLevel::Error)) << c.name;
        EXPECT_TRUE(Logged(c.error, eng::LogLevel::Error)) << c.name;
    }
}

// The bake packs a picture asset's PNG and keeps a sprite header as it was.
TEST_F(PackedPictureTest, APackedAssetDecodesAsItsPng) {
    const eng::Bitmap image = Pattern(24, 16, 9);
    const Bytes png = test::EncodePng(24, 16, image.rgba);
    const eng::SpriteMeta meta{eng::RectI{2, 4, 20, 8}, {0.25f, 1}, {1, 2, 3, 4}};
    // Both forms of asset go through the same loop: the bare PNG and the PNG behind a sprite
    // header. Each is decoded before and after packing, and the results must agree.
    for (const Bytes& asset : {png, eng::EncodeSpriteAsset(png, meta)}) {
        std::string error;
        const auto packed = eng::PackPictureAsset(asset, error);
        ASSERT_TRUE(packed) << error;
        const auto fromPng = eng::DecodeSpriteAsset("Assets/s.png", asset);
        const auto fromPacked = eng::DecodeSpriteAsset("Assets/s.png", *packed);
        ASSERT_TRUE(fromPng && fromPacked);
        EXPECT_EQ(fromPacked->rect(), fromPng->rect());
        EXPECT_EQ(fromPacked->pivot(), fromPng->pivot());
        EXPECT_EQ(fromPacked->border().top, fromPng->border().top);
        // Compared with the source pixels rather than with fromPng, so a fault common to both
        // decodes would still show.
        EXPECT_TRUE(fromPacked->texture()->pixels() == image.rgba);
    }
    std::string error;
    // Cutting 40 bytes removes the 12-byte IEND chunk that closes a PNG and some of the data
    // before it.
    EXPECT_FALSE(eng::PackPictureAsset(Bytes(png.begin(), png.end() - 40), error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
