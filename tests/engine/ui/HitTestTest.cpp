/*
 * Checks which node a screen point reaches and when a tap turns into a click, from draw order and
 * canvas order to groups, masks, drags and throwing listeners. HitAt raycasts against the nodes as
 * they stand at that moment, while presses and releases are pushed as input events and need a
 * frame to run before their effect is checked. Click counts add up over a test, so a later
 * expectation also tells that earlier taps added nothing.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

class HitTestTest : public test::UiTest {
  protected:
    // The listener keeps a reference to clicks, so the counter has to outlive the taps that reach
    // the button. The box spans 100 px to each side of pos and 50 px above and below.
    eng::Button& MakeButton(eng::Node& parent, const std::string& name, eng::Vec2 pos,
                            int& clicks) {
        eng::Node& n = Box(parent, name, pos, {200, 100});
        auto& b = n.AddComponent<eng::Button>();
        b.onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }
    int clicksA = 0, clicksB = 0;
};

TEST_F(HitTestTest, TopMostTargetWins) {
    // Below covers -200 to 200 on both axes, Above x -50 to 150, and Child x -150 to -50, so (50,
    // 0) lies in Above and Below but not in Child.
    eng::Node& below = Box(*canvas, "Below", {0, 0}, {400, 400});
    eng::Node& above = Box(*canvas, "Above", {50, 0}, {200, 200});
    eng::Node& child = Box(below, "Child", {-100, 0}, {100, 100});
    EXPECT_EQ(HitAt({50, 0}), &above);
    EXPECT_EQ(HitAt({-100, 0}), &child);  // below's child, not covered by "Above"
    EXPECT_EQ(HitAt({-180, 180}), &below);
    EXPECT_EQ(HitAt({300, 300}), nullptr);

    // Later siblings draw on top: moving "Below" last puts its subtree above.
    below.SetAsLastSibling();
    EXPECT_EQ(HitAt({50, 0}), &below);
    // Inactive nodes and graphics that are not raycast targets are never hit.
    below.SetActive(false);
    EXPECT_EQ(HitAt({50, 0}), &above);
    above.GetComponent<eng::Image>()->raycastTarget = false;
    EXPECT_EQ(HitAt({50, 0}), nullptr);
}

TEST_F(HitTestTest, UpperCanvasIsHitFirst) {
    eng::Node& up = eng::CreateCanvas(world(), "UpCanvas", 10, 0);
    eng::Node& top = Box(up, "Toast", {0, 0}, {100, 100});
    // Created after the upper canvas, yet on the main one: still below.
    Box(*canvas, "Late", {0, 0}, {300, 300});
    EXPECT_EQ(HitAt({0, 0}), &top);
}

TEST_F(HitTestTest, GroupThatBlocksNoRaycastsLetsTapsThrough) {
    MakeButton(*canvas, "A", {0, 0}, clicksA);
    eng::Node& overlay = Box(*canvas, "Overlay", {0, 0}, {600, 600});
    auto& group = overlay.AddComponent<eng::CanvasGroup>();
    Box(overlay, "Inner", {0, 0}, {100, 100});

    Tap({0, 0});
    EXPECT_EQ(clicksA, 0);
    // The group sits on Overlay yet also governs Inner, which covers A at the same point; the tap
    // reaches A only when both let it through.
    group.blocksRaycasts = false;
    Tap({0, 0});
    EXPECT_EQ(clicksA, 1);
}

TEST_F(HitTestTest, FullScreenBlockerSwallowsEverything) {
    MakeButton(*canvas, "A", {-200, 300}, clicksA);
    MakeButton(*canvas, "B", {200, -300}, clicksB);
    eng::Node& blocker = canvas->AddChild("NotClick");
    blocker.rect().anchorMin = {0, 0};
    blocker.rect().anchorMax = {1, 1};
    blocker.rect().sizeDelta = {0, 0};
    // Fully transparent, yet still a raycast target: alpha plays no part in what takes a tap here.
    blocker.AddComponent<eng::Image>().color = eng::Color::Clear();

    Tap({-200, 300});
    Tap({200, -300});
    EXPECT_EQ(clicksA + clicksB, 0);
    blocker.SetActive(false);
    Tap({-200, 300});
    Tap({200, -300});
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 1);
}

TEST_F(HitTestTest, ClickNeedsPressAndReleaseOnTheSameButton) {
    auto& a = MakeButton(*canvas, "A", {-200, 0}, clicksA);
    MakeButton(*canvas, "B", {200, 0}, clicksB);
    int downs = 0, ups = 0;
    a.onPointerDown.AddListener([&] { ++downs; });
    a.onPointerUp.AddListener([&] { ++ups; });

    Press({-200, 0});
    RunFrames(1);
    EXPECT_TRUE(a.pressed());
    EXPECT_TRUE(ui->input().pointerWentDown());
    RunFrames(1);
    EXPECT_FALSE(ui->input().pointerWentDown());  // only in the frame it went down
    Release({200, 0});                            // released over the other button
    RunFrames(1);
    // A got the press, so A also gets the release, though the pointer is over B by then; neither
    // button clicks.
    EXPECT_EQ(clicksA + clicksB, 0);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);

    // Pressed, wandered off and came back: still a click.
    Press({-200, 0});
    // No frame runs between these events, and (0, 0) lies outside A, whose right edge is at -100.
    MoveTo({0, 0});
    Release({-180, 10});
    RunFrames(1);
    EXPECT_EQ(clicksA, 1);
}

TEST_F(HitTestTest, NotInteractableButtonsDoNotClick) {
    auto& a = MakeButton(*canvas, "A", {0, 0}, clicksA);
    a.interactable = false;
    Tap({0, 0});
    EXPECT_EQ(clicksA, 0);

    a.interactable = true;
    auto& group = canvas->AddComponent<eng::CanvasGroup>();
    group.interactable = false;
    Tap({0, 0});
    EXPECT_EQ(clicksA, 0);
    group.interactable = true;
    Tap({0, 0});
    EXPECT_EQ(clicksA, 1);
}

TEST_F(HitTestTest, MaskClipsHitsAndDragTakesThePressFromAButton) {
    eng::Node& view = Box(*canvas, "View", {0, 0}, {400, 200});
    view.AddComponent<eng::RectMask>();
    eng::Node& content = view.AddChild("Content");
    content.rect().sizeDelta = {1200, 200};
    MakeButton(content, "Item", {0, 0}, clicksA);
    eng::Node& outside = Box(content, "Outside", {500, 0}, {100, 100});
    auto& scroll = view.AddComponent<eng::ScrollRect>();
    scroll.content = &content;
    scroll.horizontal = true;
    scroll.vertical = false;

    // Part of the content outside the mask cannot be hit.
    EXPECT_EQ(HitAt({500, 0}), nullptr);
    EXPECT_NE(HitAt({450, 0}), &outside);

    Press({0, 0});
    RunFrames(1);
    // Item follows the drag and spans about -160 to 40 at the release, so the pointer is still
    // over it: the drag alone cancels the click.
    MoveTo({-60, 0});
    RunFrames(1);
    EXPECT_TRUE(ui->events().dragging());
    Release({-60, 0});
    RunFrames(1);
    EXPECT_EQ(clicksA, 0);
    EXPECT_LT(scroll.contentPosition().x, -59);  // followed the finger, then coasted on
}

TEST_F(HitTestTest, ThrowingClickListenerIsContained) {
    auto& a = MakeButton(*canvas, "A", {0, 0}, clicksA);
    a.onClick.AddListener([] { throw std::runtime_error("listener broke"); });
    int after = 0;
    // Added after the throwing listener: it still runs, since one listener's exception does not
    // end the round.
    a.onClick.AddListener([&] { ++after; });
    Tap({0, 0});
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(Logged("listener broke", eng::LogLevel::Error));
}

}  // namespace
