#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/Png.h"
#include "engine/rig/RigGraphic.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/rig/TestAssets.h"
#include "tests/support/Golden.h"
#include "tests/support/WorldFixture.h"

namespace {

// The sample character twice on a 540 x 960 screen (canvas reference 1080 x 1920), mid-way
// through two animations: on the left waving and wearing the hat item's pieces, with a badge
// child drawn over it; on the right at the top of its jump, tinted and faded by a canvas group,
// inside a mask that cuts off its feet.
class RigScreenshotTest : public test::WorldTest {
  protected:
    void SetUp() override {
        std::string error;
        eng::UiSystemConfig config;
        config.width = 540;
        config.height = 960;
        ui = eng::UiSystem::Create(world(), config, error);
        ASSERT_TRUE(ui) << error;
        ui->clearColor = {0.93f, 0.9f, 0.85f, 1};
        canvas = &eng::CreateCanvas(world(), "Canvas", 0, 0);
    }
    void TearDown() override {
        ui.reset();
        WorldTest::TearDown();
    }

    eng::Node& Place(eng::Node& parent, const std::string& name, eng::Vec2 pos, eng::Vec2 size) {
        eng::Node& n = parent.AddChild(name);
        n.rect().anchoredPosition = pos;
        n.rect().sizeDelta = size;
        return n;
    }

    test::TestAssets assets;
    std::unique_ptr<eng::UiSystem> ui;
    eng::Node* canvas = nullptr;
};

TEST_F(RigScreenshotTest, SampleCharactersMidAnimation) {
    eng::Node& left = Place(*canvas, "left", {-250, -620}, {10, 10});
    eng::RigGraphic& waving = eng::RigGraphic::Create(left, assets.Rig("sample"));
    waving.node().rect().localScale = {0.9f, 0.9f, 1};
    const auto item = assets.Rig("hat");
    for (const eng::SlotData& def : item->slots()) {
        waving.skeleton().FindSlot(def.name)->SetAttachment(
            item->FindAttachment(def.index, def.attachmentName));
    }
    waving.SetAnimation("wave", true);
    eng::Node& badge = Place(waving.node(), "badge", {0, 500}, {60, 60});
    badge.AddComponent<eng::Image>().color = {1, 0.8f, 0.1f, 1};

    eng::Node& box = Place(*canvas, "box", {250, 50}, {460, 1000});
    box.AddComponent<eng::RectMask>();
    box.AddComponent<eng::CanvasGroup>().alpha = 0.7f;
    eng::Node& right = Place(box, "right", {0, -670}, {10, 10});
    eng::RigGraphic& jumping = eng::RigGraphic::Create(right, assets.Rig("sample"));
    jumping.node().rect().localScale = {0.9f, 0.9f, 1};
    jumping.color = {1, 0.75f, 0.75f, 1};
    jumping.SetAnimation("jump", false);

    // 0.4 s in two long frames: the wave's arm is up, the jump at its top.
    world().Step(0.2f);
    world().Step(0.2f);
    const eng::Bitmap shot = ui->Screenshot();
    ASSERT_EQ(eng::WritePng(shot, "rig_sample.png"), "");
    EXPECT_TRUE(test::MatchesGolden(shot, "RigSample"));

    // The colour on screen at `local` in the space of `bone` of a character whose rig node sits
    // at `origin` (canvas reference pixels from the centre, scale 0.9; the screen is half size).
    const auto pixel = [&](eng::RigGraphic& who, eng::Vec2 origin, const char* bone,
                           eng::Vec2 local) {
        const eng::Vec2 rig = who.skeleton().FindBone(bone)->world.Apply(local);
        const int x = static_cast<int>(270 + (origin.x + 0.9f * rig.x) / 2);
        const int y = static_cast<int>(480 - (origin.y + 0.9f * rig.y) / 2);
        const std::uint8_t* p = &shot.rgba[static_cast<std::size_t>((y * shot.width + x) * 4)];
        return eng::Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
    };
    const eng::Vec2 leftAt{-250, -620}, rightAt{250, -620};
    // The hat's brim overlaps the top of the hair and is drawn over it (slot order).
    const eng::Color brim = pixel(waving, leftAt, "head", {0, 190});
    EXPECT_NEAR(brim.r, 0x8e / 255.0f, 0.03f);
    EXPECT_NEAR(brim.b, 0xad / 255.0f, 0.03f);
    // The badge, a child of the rig node, draws over the character.
    const eng::Color gold = pixel(waving, leftAt, "root", {0, 500});
    EXPECT_NEAR(gold.b, 0.1f, 0.03f);
    // The faded, tinted shirt shows; the mask ends at the box's bottom (reference y -450),
    // cutting off the shoes.
    const eng::Color shirt = pixel(jumping, rightAt, "chest", {0, -22});
    EXPECT_GT(shirt.r, 0.2f) << "tinted towards red";
    EXPECT_LT(shirt.g, 0.85f) << "not the background";
    const eng::Color shoe = pixel(jumping, rightAt, "legL", {-12, -372});
    EXPECT_NEAR(shoe.r, 0.93f, 0.02f);
    EXPECT_NEAR(shoe.b, 0.85f, 0.02f);
}

}  // namespace
