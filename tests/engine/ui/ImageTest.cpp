/*
 * Draws images on the offscreen screen and compares single pixels with the colour that fill, group
 * alpha, shaders and a missing sprite should give. Each call of At draws anew, so a property
 * changed between two calls shows in the second without running world frames. Points are in
 * reference pixels from the canvas centre with y up.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using eng::Color;
using eng::Image;

class ImageTest : public test::UiTest {
  protected:
    // Black behind everything lets a pixel that no image covers compare equal to kBlack.
    ImageTest() { ui->clearColor = Color::Black(); }

    // A 200 x 200 image at the canvas centre.
    Image& Square(Color color = {1, 0, 0, 1}) {
        Image& image = *Box(*canvas, "Square", {0, 0}, {200, 200}).GetComponent<Image>();
        image.color = color;
        return image;
    }
    // The pixel at canvas reference point p after drawing a frame.
    std::array<int, 3> At(eng::Vec2 p) {
        ui->RenderNow();
        const eng::Vec2 s = Screen(p);
        const eng::Bitmap b =
            ui->renderer().Capture({static_cast<int>(s.x), static_cast<int>(s.y), 1, 1});
        return {b.rgba[0], b.rgba[1], b.rgba[2]};
    }
    static constexpr std::array<int, 3> kBlack{0, 0, 0};
    static constexpr std::array<int, 3> kRed{255, 0, 0};
};

TEST_F(ImageTest, FillMethodsShowTheirShare) {
    Image& image = Square();
    image.type = Image::Type::Filled;
    // The square spans -100 to 100, so a quarter of its width reaches from -100 to -50: -80 is
    // filled and -40 is not.
    image.fillAmount = 0.25f;
    image.fillMethod = Image::FillMethod::Horizontal;
    EXPECT_EQ(At({-80, 0}), kRed);
    EXPECT_EQ(At({-40, 0}), kBlack);
    image.fillOrigin = 1;  // from the right
    EXPECT_EQ(At({80, 0}), kRed);
    EXPECT_EQ(At({-80, 0}), kBlack);

    image.fillMethod = Image::FillMethod::Vertical;
    image.fillOrigin = 0;  // from the bottom
    EXPECT_EQ(At({0, -80}), kRed);
    EXPECT_EQ(At({0, 80}), kBlack);

    // Radial from the top, clockwise: a quarter is the upper-right quadrant.
    image.fillMethod = Image::FillMethod::Radial360;
    image.fillOrigin = 2;
    EXPECT_EQ(At({60, 60}), kRed);
    EXPECT_EQ(At({-60, 60}), kBlack);
    EXPECT_EQ(At({60, -60}), kBlack);
    // Three quarters clockwise from the top leave just the upper-left quadrant empty.
    image.fillAmount = 0.75f;
    EXPECT_EQ(At({-60, -60}), kRed);
    EXPECT_EQ(At({-60, 60}), kBlack);
    image.fillAmount = 0;
    EXPECT_EQ(At({60, 60}), kBlack);
}

TEST_F(ImageTest, GroupAlphaGreyAndMissingSprites) {
    Image& image = Square({1, 0.5f, 0, 1});
    auto& group = canvas->AddComponent<eng::CanvasGroup>();
    group.alpha = 0.5f;
    const auto faded = At({0, 0});
    // Half of 255 is 127.5 for red; green is halved twice, 0.5 * 0.5 * 255 = 63.75.
    EXPECT_NEAR(faded[0], 128, 2);
    EXPECT_NEAR(faded[1], 64, 2);
    group.alpha = 1;

    image.material = std::make_shared<eng::Material>("Grey", eng::ShaderKind::Grey);
    const auto grey = At({0, 0});
    EXPECT_EQ(grey[0], grey[1]);
    EXPECT_EQ(grey[1], grey[2]);
    EXPECT_NEAR(grey[0], (0.299 + 0.587 * 0.5) * 255, 2);

    image.missingSprite = true;
    EXPECT_EQ(At({0, 0}), kBlack);
}

TEST_F(ImageTest, GuideMaskDarkensAroundAHole) {
    eng::Node& overlay = canvas->AddChild("bg");
    overlay.rect().anchorMin = {0, 0};
    overlay.rect().anchorMax = {1, 1};
    overlay.rect().sizeDelta = {0, 0};
    Square({1, 1, 1, 1}).node().SetAsFirstSibling();
    auto& mask = overlay.AddComponent<Image>();
    mask.color = {0, 0, 0, 0.75f};
    auto material = std::make_shared<eng::Material>("GuideMask", eng::ShaderKind::GuideMask);
    // A hole of 100 x 50 reference pixels centred 200 px right of the centre.
    const float unit = 10.0f / 1920;
    material->Set("centerX", 200 * unit);
    material->Set("centerY", 0);
    material->Set("halfWidth", 100 * unit);
    material->Set("halfHeight", 50 * unit);
    material->Set("feather", 0);
    mask.material = material;
    Square().node().rect().anchoredPosition = {200, 0};
    overlay.SetAsLastSibling();

    // The hole reaches 100 px to each side and 50 px up and down, so x 100 to 300 and y -50 to 50.
    EXPECT_EQ(At({200, 0}), kRed);        // inside the hole: untouched
    EXPECT_EQ(At({200 + 90, 40}), kRed);  // rectangle: the corner is open
    EXPECT_NEAR(At({0, 0})[0], 64, 2);    // white under the overlay, darkened
    EXPECT_EQ(At({-400, 800}), kBlack);
    material->Set("shape", 1);  // ellipse: the corner is covered
    // At (90, 40) from the hole's centre, 0.9 squared plus 0.8 squared is 1.45, above 1 and so
    // outside the ellipse; red keeps a quarter there, about 64.
    EXPECT_LT(At({200 + 90, 40})[0], 100);
    EXPECT_EQ(At({200 + 40, 10}), kRed);
}

}  // namespace
