/*
 * Presses nodes of a test UI through real frames. The fixture's Frame lifts the finger and then
 * runs one frame, so a click lands by the second Frame after a successful press. A node has to be
 * looked at in one frame, by Check or Press, before a press in a later frame can succeed.
 */
#include <gtest/gtest.h>

#include "app/autoplay/Finger.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

class FingerTest : public test::UiTest {
  protected:
    void Frame() {
        finger.Lift(world());
        RunFrames(1);
    }
    app::Finger finger;
    int clicks = 0;
};

TEST_F(FingerTest, PressesLikeATouchAndOnlyOnceSettled) {
    eng::Node& node = Box(*canvas, "Play", {0, 300}, {200, 100});
    node.AddComponent<eng::Button>().onClick.AddListener([this] { ++clicks; });

    // First sight: not yet known to be still.
    EXPECT_FALSE(finger.Press(world(), node));
    Frame();
    ASSERT_TRUE(finger.Press(world(), node));
    EXPECT_FALSE(finger.Press(world(), node));  // one finger
    Frame();
    EXPECT_EQ(clicks, 0);  // down, not up yet
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(finger.down());

    // A node that moves between frames (popping in) is not pressed until it stops.
    node.rect().localScale = {0.5f, 0.5f, 1};
    // The first look after the change is refused as Covered; the same place one frame later
    // passes.
    EXPECT_EQ(finger.Check(world(), node), eng::PressBlock::Covered);
    Frame();
    EXPECT_EQ(finger.Check(world(), node), eng::PressBlock::None);
}

TEST_F(FingerTest, ABlockerTakesThePress) {
    eng::Node& node = Box(*canvas, "Play", {0, 0}, {200, 100});
    node.AddComponent<eng::Button>().onClick.AddListener([this] { ++clicks; });
    Box(*canvas, "NotClick", {0, 0}, {1080, 1920});
    // This spends the first look, so the Covered below comes from the blocker.
    finger.Check(world(), node);
    Frame();
    EXPECT_EQ(finger.Check(world(), node), eng::PressBlock::Covered);
    EXPECT_FALSE(finger.Press(world(), node));
    Frame();
    Frame();
    EXPECT_EQ(clicks, 0);
}

}  // namespace
