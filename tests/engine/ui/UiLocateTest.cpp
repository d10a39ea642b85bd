/*
 * Checks how a node is turned into the screen point where a press on it would land, and what is
 * reported when that press could not reach it. Both lookups work on the nodes as they stand,
 * without pushing input or running a frame.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiLocate.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using eng::PressBlock;

class UiLocateTest : public test::UiTest {};

TEST_F(UiLocateTest, CentreFollowsParentsScaleAndPosition) {
    eng::Node& panel = Box(*canvas, "Panel", {100, -200}, {600, 600});
    panel.rect().localScale = {0.5f, 0.5f, 1};
    eng::Node& button = Box(panel, "Button", {200, 100}, {100, 50});
    const auto centre = eng::ScreenCentreOf(button);
    ASSERT_TRUE(centre);
    // The button sits 200 x 100 reference pixels from the panel's centre, halved by its scale.
    EXPECT_NEAR(centre->x, 540 + 100 + 100, 0.01);
    // Screen y grows downward: the panel's -200 adds, the button's halved 100 subtracts, giving
    // 1110.
    EXPECT_NEAR(centre->y, 960 + 200 - 50, 0.01);

    panel.SetActive(false);
    // The button itself is still active; its parent's state is enough to leave it without a
    // centre.
    EXPECT_FALSE(eng::ScreenCentreOf(button));
    EXPECT_FALSE(eng::ScreenCentreOf(world().CreateNode("NotOnACanvas")));
}

TEST_F(UiLocateTest, PressIsBlockedByWhatAFingerWouldMeet) {
    eng::Node& button = Box(*canvas, "Button", {0, 0}, {200, 100});
    button.AddComponent<eng::Button>();
    eng::Node& label = Box(button, "Label", {0, 0}, {100, 40});
    EXPECT_EQ(eng::CheckPress(world(), button), PressBlock::None);  // its own child takes it

    eng::Node& cover = Box(*canvas, "Cover", {0, 0}, {1080, 1920});
    EXPECT_EQ(eng::CheckPress(world(), button), PressBlock::Covered);
    cover.AddComponent<eng::CanvasGroup>().blocksRaycasts = false;
    EXPECT_EQ(eng::CheckPress(world(), button), PressBlock::None);

    button.rect().anchoredPosition = {2000, 0};
    EXPECT_EQ(eng::CheckPress(world(), button), PressBlock::Offscreen);
    button.SetActive(false);
    // The label is off the screen as well, inside its parent at x 2000; being inactive is reported
    // first.
    EXPECT_EQ(eng::CheckPress(world(), label), PressBlock::Inactive);
}

}  // namespace
