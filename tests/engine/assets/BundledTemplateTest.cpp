#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/BundleLookup.h"
#include "engine/assets/BundleWriter.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SpriteAsset.h"
#include "engine/assets/Template.h"
#include "engine/render/Png.h"
#include "engine/ui/UiRegistration.h"
#include "tests/engine/assets/PngMaker.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A 48 x 48 rounded button face: a 6-pixel magenta rim around a pale pink middle.
Bytes ButtonPixels() {
    Bytes px(48 * 48 * 4);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            const float dx = std::max(0.0f, std::abs(x + 0.5f - 24) - 12);
            const float dy = std::max(0.0f, std::abs(y + 0.5f - 24) - 12);
            const float d = std::sqrt(dx * dx + dy * dy);
            const bool rim = std::abs(x + 0.5f - 24) > 18 || std::abs(y + 0.5f - 24) > 18 || d > 6;
            auto* p = &px[(static_cast<std::size_t>(y) * 48 + x) * 4];
            p[0] = rim ? 220 : 255;
            p[1] = rim ? 40 : 214;
            p[2] = rim ? 140 : 232;
            p[3] = d > 12 ? 0 : 255;
        }
    }
    return px;
}

// A template from a bundle, instantiated through the registered widget factories with the
// bundle as the asset source, draws its pictures: a sliced button keeps its rim at any size.
class BundledTemplateTest : public test::UiTest {};

TEST_F(BundledTemplateTest, DrawsTheSpritesItsComponentsName) {
    eng::RegisterUiComponents(eng::ComponentRegistry::Instance());
    eng::BundleWriter writer;
    eng::SpriteMeta meta;
    meta.border = {18, 18, 18, 18};
    writer.Add("Assets/UI/button.png", eng::AssetKind::Sprite,
               eng::EncodeSpriteAsset(test::EncodePng(48, 48, ButtonPixels()), meta));
    writer.Add("Assets/UI/icon.png", eng::AssetKind::Texture,
               test::EncodePng(64, 64, test::PatternPixels(64, 64, 40)));
    writer.Add("Assets/Templates/Card.json", eng::AssetKind::Template, std::string_view(R"({
      "name": "Card", "rect": {"sizeDelta": [600, 300]},
      "children": [
        {"name": "Button", "rect": {"sizeDelta": [600, 300]},
         "components": [{"type": "Image", "sprite": "Assets/UI/button.png", "imageType": "Sliced"}]},
        {"name": "Icon", "rect": {"anchoredPosition": [-180, 0], "sizeDelta": [160, 160]},
         "components": [{"type": "Image", "sprite": "Assets/UI/icon.png"}]}
      ]})"));
    eng::BundleLookup bundles;
    bundles.Add(eng::Bundle::FromBytes(writer.ToBytes(), 8, "ui.ab"));
    auto card = bundles.Get<eng::Template>("Assets/Templates/Card.json", eng::AssetKind::Template);
    ASSERT_TRUE(card);
    card->Instantiate(*canvas, bundles);
    RunFrames(1);

    const eng::Bitmap shot = ui->Screenshot();
    auto at = [&](eng::Vec2 p) {
        const eng::Vec2 s = Screen(p);
        const auto* px = &shot.rgba[(static_cast<std::size_t>(s.y) * shot.width +
                                     static_cast<std::size_t>(s.x)) *
                                    4];
        return std::array<int, 3>{px[0], px[1], px[2]};
    };
    // The 6-pixel rim keeps its width on a 600 x 300 button; the middle is pale pink.
    EXPECT_EQ(at({0, 147}), (std::array<int, 3>{220, 40, 140}));
    EXPECT_EQ(at({297, 0}), (std::array<int, 3>{220, 40, 140}));
    EXPECT_EQ(at({100, 0}), (std::array<int, 3>{255, 214, 232}));
    EXPECT_EQ(at({0, 120}), (std::array<int, 3>{255, 214, 232}));
    // The icon, a texture asked for as a sprite, covers the left of the card.
    EXPECT_NE(at({-180, 0}), (std::array<int, 3>{255, 214, 232}));
    EXPECT_EQ(log().Count(eng::LogLevel::Warning), 0u);
    if (HasFailure()) eng::WritePng(shot, "bundled-template.png");
}

}  // namespace
