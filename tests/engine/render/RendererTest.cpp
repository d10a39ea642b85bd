/*
 * Checks the renderer by drawing into an offscreen target and reading pixels back, along with PNG
 * files, the image comparison used for golden tests and glyph caching in fonts. In the renderer
 * tests a DrawList is filled with quads, handed to Render with a clear colour, and the frame is
 * fetched with Capture. Expected colours are exact where nothing is blended and given with some
 * leeway where it is.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Font.h"
#include "engine/render/Png.h"
#include "engine/render/SdlRenderer.h"
#include "tests/support/Golden.h"
#include "tests/support/TempDir.h"

namespace {

using eng::Color;
using eng::Vertex;

std::unique_ptr<eng::SdlRenderer> Offscreen(int w, int h) {
    std::string error;
    auto r = eng::SdlRenderer::Offscreen(w, h, error);
    EXPECT_TRUE(r) << error;
    return r;
}

std::array<int, 4> PixelAt(const eng::Bitmap& b, int x, int y) {
    // Pixels lie row by row at 4 bytes each: in a frame 64 wide, (10, 10) starts at (10 * 64 + 10)
    // * 4 = 2600. Nothing checks the bounds, so x and y must lie inside the bitmap.
    const std::size_t i = (static_cast<std::size_t>(y) * b.width + x) * 4;
    return {b.rgba[i], b.rgba[i + 1], b.rgba[i + 2], b.rgba[i + 3]};
}

// The corners run from top left by way of top right and bottom right to bottom left, with the
// texture stretched once over the quad. Without a texture the quad is plain colour; with one, the
// colour tints it.
void Quad(eng::DrawList& list, const eng::Texture* t, float x, float y, float w, float h, Color c) {
    list.AddQuad(t, {{x, y}, c, {0, 0}}, {{x + w, y}, c, {1, 0}}, {{x + w, y + h}, c, {1, 1}},
                 {{x, y + h}, c, {0, 1}});
}

TEST(Renderer, DrawsInOrderWithBlendingClipsAndTextures) {
    auto r = Offscreen(64, 32);
    std::vector<std::uint8_t> green;
    for (int i = 0; i < 32 * 32; ++i) green.insert(green.end(), {0, 255, 0, 255});
    // The draw list gets a plain pointer to this texture, so the shared_ptr here keeps it alive
    // until Render is done.
    auto texture = std::make_shared<eng::Texture>(32, 32, std::move(green));
    eng::DrawList list;
    Quad(list, nullptr, 0, 0, 32, 32, {1, 0, 0, 1});
    Quad(list, nullptr, 0, 0, 32, 32, {0, 0, 1, 0.5f});  // half over the red
    list.SetClip(eng::RectI{40, 0, 8, 32});
    Quad(list, texture.get(), 32, 0, 32, 32, {1, 1, 1, 1});  // only x 40..47 survives
    r->Render(list, {0, 0, 0, 1});
    const eng::Bitmap frame = r->Capture({0, 0, 64, 32});
    const auto blended = PixelAt(frame, 10, 10);
    // Blue at half strength over red leaves about half of each, 127.5 of 255; the leeway of 2
    // allows for rounding.
    EXPECT_NEAR(blended[0], 128, 2);
    EXPECT_NEAR(blended[2], 127, 2);
    EXPECT_EQ(PixelAt(frame, 44, 10), (std::array<int, 4>{0, 255, 0, 255}));
    // This pixel and the one at 52 lie inside the quad (x 32 to 63) but outside the clip, so they
    // keep the black clear colour.
    EXPECT_EQ(PixelAt(frame, 36, 10), (std::array<int, 4>{0, 0, 0, 255}));
    EXPECT_EQ(PixelAt(frame, 52, 10), (std::array<int, 4>{0, 0, 0, 255}));

    // A capture is clamped to the screen.
    const eng::Bitmap part = r->Capture({50, 20, 100, 100});
    // From (50, 20) a frame of 64 by 32 has 64 - 50 = 14 columns and 32 - 20 = 12 rows left.
    EXPECT_EQ(part.width, 14);
    EXPECT_EQ(part.height, 12);
}

TEST(Renderer, UploadsATextureOnceUntilItChanges) {
    auto r = Offscreen(8, 8);
    auto texture = std::make_shared<eng::Texture>(1, 1, std::vector<std::uint8_t>{255, 0, 0, 255});
    eng::DrawList list;
    Quad(list, texture.get(), 0, 0, 8, 8, Color::White());
    r->Render(list, Color::Black());
    r->Render(list, Color::Black());
    EXPECT_EQ(r->uploads(), 1u);
    // Asking for the pixels to edit is what marks the texture as changed; the next Render uploads
    // it again.
    texture->EditPixels() = {0, 0, 255, 255};
    r->Render(list, Color::Black());
    EXPECT_EQ(r->uploads(), 2u);
    EXPECT_EQ(PixelAt(r->Capture({0, 0, 8, 8}), 4, 4), (std::array<int, 4>{0, 0, 255, 255}));

    // A texture whose pixels do not fill its size is skipped, not read past its end.
    auto broken = std::make_shared<eng::Texture>(4, 4, std::vector<std::uint8_t>(8, 255));
    // 4 by 4 pixels need 64 bytes and this texture has 8. Its quad is left out and the black clear
    // remains.
    eng::DrawList bad;
    Quad(bad, broken.get(), 0, 0, 8, 8, Color::White());
    r->Render(bad, Color::Black());
    EXPECT_EQ(PixelAt(r->Capture({0, 0, 8, 8}), 4, 4), (std::array<int, 4>{0, 0, 0, 255}));
}

// The clear is left out when the first thing drawn is an opaque picture over the whole frame;
// a frame drawn before it (red) must then show nowhere.
TEST(Renderer, AFrameIsClearedUnlessAnOpaquePictureCoversItAllFirst) {
    auto r = Offscreen(8, 8);
    const auto green =
        std::make_shared<eng::Texture>(1, 1, std::vector<std::uint8_t>{0, 255, 0, 255});
    const auto seeThrough =
        std::make_shared<eng::Texture>(1, 1, std::vector<std::uint8_t>{0, 255, 0, 128});
    const Color blue{0, 0, 1, 1};
    const std::array<int, 4> greenPixel{0, 255, 0, 255}, bluePixel{0, 0, 255, 255};
    struct Case {
        const char* what;
        const eng::Texture* texture;
        float x, y, w, h;
        Color tint;
        bool clearShows;  // at the far corner (7, 7)
    };
    // The second quad reaches from (-2, -3) to (10, 10) and so still covers the frame. The third
    // is 7 wide and leaves column 7 bare, which is why the corner at (7, 7) is the pixel tested.
    const Case cases[] = {
        {"the whole frame", green.get(), 0, 0, 8, 8, Color::White(), false},
        {"past every edge", green.get(), -2, -3, 12, 13, Color::White(), false},
        {"a pixel short", green.get(), 0, 0, 7, 8, Color::White(), true},
        {"a see-through picture", seeThrough.get(), 0, 0, 8, 8, Color::White(), true},
        {"a see-through tint", green.get(), 0, 0, 8, 8, {1, 1, 1, 0.5f}, true},
    };
    for (const Case& c : cases) {
        eng::DrawList red;
        Quad(red, nullptr, 0, 0, 8, 8, {1, 0, 0, 1});
        r->Render(red, Color::Black());
        eng::DrawList list;
        Quad(list, c.texture, c.x, c.y, c.w, c.h, c.tint);
        r->Render(list, blue);
        const auto corner = PixelAt(r->Capture({0, 0, 8, 8}), 7, 7);
        // Neither the green pictures nor the blue clear contain red, so any red here can only come
        // from the frame before.
        EXPECT_EQ(corner[0], 0) << c.what << ": the earlier frame shows";
        if (c.clearShows) {
            // The half transparent cases let about half of the blue through, near 127, mixed with
            // green. The quad that is too narrow leaves the corner pure blue, hence the stricter
            // check for it.
            EXPECT_GT(corner[2], 100) << c.what;
            if (c.w < 8) {
                EXPECT_EQ(corner, bluePixel) << c.what;
            }
        } else {
            EXPECT_EQ(corner, greenPixel) << c.what;
        }
    }
}

TEST(Renderer, TexturesOutliveTheirRenderer) {
    auto texture = std::make_shared<eng::Texture>(1, 1, std::vector<std::uint8_t>{1, 2, 3, 255});
    // The first renderer is destroyed at the end of its round while the texture lives on. The
    // second must upload it afresh and not rely on anything the first one attached to it.
    for (int i = 0; i < 2; ++i) {
        auto r = Offscreen(4, 4);
        eng::DrawList list;
        Quad(list, texture.get(), 0, 0, 4, 4, Color::White());
        r->Render(list, Color::Black());
        EXPECT_EQ(PixelAt(r->Capture({0, 0, 4, 4}), 1, 1), (std::array<int, 4>{1, 2, 3, 255}));
    }
}

TEST(Png, RoundTripsAndNamesTheFileOnErrors) {
    test::TempDir dir;
    eng::Bitmap b{3, 2, {}};
    for (int i = 0; i < 6; ++i) {
        b.rgba.insert(b.rgba.end(), {static_cast<std::uint8_t>(i * 40), 7, 200, 255});
    }
    const std::string path = (std::filesystem::path(dir.path()) / "shot.png").string();
    // WritePng returns an error message, empty on success; ReadPng returns nothing on failure and
    // fills in error.
    ASSERT_EQ(eng::WritePng(b, path), "");
    std::string error;
    const auto back = eng::ReadPng(path, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->rgba, b.rgba);

    EXPECT_NE(eng::WritePng(b, "/no/such/folder/x.png").find("/no/such/folder/x.png"),
              std::string::npos);
    EXPECT_FALSE(eng::ReadPng(path + ".missing", error));
    EXPECT_NE(error.find("shot.png.missing"), std::string::npos);
    // 20 bytes keep the 8-byte PNG signature but cut into the header chunk, so the file still
    // begins like a PNG.
    std::filesystem::resize_file(path, 20);  // damaged
    EXPECT_FALSE(eng::ReadPng(path, error));
}

TEST(Golden, ToleratesSmallDifferencesAndWritesADiffImage) {
    test::TempDir dir;
    eng::Bitmap a{10, 10, std::vector<std::uint8_t>(400, 100)};
    eng::Bitmap b = a;
    b.rgba[0] = 105;  // within tolerance
    const std::string diff = (std::filesystem::path(dir.path()) / "d.png").string();
    // The difference of 5 lies within the tolerance of 8 per channel, so it passes even though the
    // share of differing pixels allowed is 0.
    EXPECT_TRUE(test::MatchesImage(b, a, diff, 8, 0));
    // Blackens 5 of the 100 pixels, far beyond the tolerance. That is a share of 0.05, which
    // passes a limit of 0.05 and fails one of 0.01.
    for (int i = 0; i < 5 * 4; ++i) b.rgba[static_cast<std::size_t>(i)] = 0;
    EXPECT_TRUE(test::MatchesImage(b, a, diff, 8, 0.05));
    // The matches so far must not have written a diff image; a mismatch does.
    EXPECT_FALSE(std::filesystem::exists(diff));
    EXPECT_FALSE(test::MatchesImage(b, a, diff, 8, 0.01));
    EXPECT_TRUE(std::filesystem::exists(diff));
    // Pictures of different size do not match, even when the limit lets all pixels differ.
    EXPECT_FALSE(
        test::MatchesImage(eng::Bitmap{2, 2, std::vector<std::uint8_t>(16)}, a, diff, 8, 1));
}

TEST(Font, DefaultHasChineseGlyphsRasterisedOnce) {
    auto font = eng::Fonts::Default();
    ASSERT_TRUE(font);
    // The default font may have drawn glyphs before this test, so the checks count from here and
    // not from zero.
    const std::size_t before = font->rasterised();
    const eng::Glyph& g = font->GetGlyph(U'秀', 40);
    ASSERT_NE(g.page, nullptr);
    EXPECT_GT(g.width, 20);
    EXPECT_GT(g.advance, 30);
    font->GetGlyph(U'秀', 40);
    EXPECT_EQ(font->rasterised(), before + 1);
    font->GetGlyph(U'秀', 41);  // another size is another glyph
    EXPECT_EQ(font->rasterised(), before + 2);
}

}  // namespace
