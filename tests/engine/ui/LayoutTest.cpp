/*
 * Checks the arithmetic from anchors, pivot, size, scale and rotation to rects, world positions
 * and screen points, and the scale factor a canvas takes from the screen size. No frame is run:
 * the results are read right after a value is set, so they have to follow the current fields and
 * screen size. Canvas lengths are in reference pixels, world lengths in units of which 10 span the
 * screen height.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Screen.h"
#include "tests/support/WorldFixture.h"

namespace {

using eng::Vec2;
using eng::Vec3;

class LayoutTest : public test::WorldTest {
  protected:
    LayoutTest() {
        eng::Screen::SetSize(1080, 1920);
        canvasNode = &world().CreateNode("Canvas");
        canvasNode->AddComponent<eng::Canvas>();
        canvasNode->AddComponent<eng::CanvasScaler>();
    }
    // The screen size is static state shared by the whole process, so tests that change it must
    // not leave it behind for the next one.
    ~LayoutTest() override { eng::Screen::SetSize(1080, 1920); }

    eng::Node* canvasNode;
};

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(LayoutTest, AnchorsPivotAndSizeGiveTheRect) {
    auto& panel = canvasNode->AddChild("Panel");
    panel.rect().anchorMin = {0, 0};
    panel.rect().anchorMax = {1, 1};
    panel.rect().sizeDelta = {-80, -120};
    // Stretched anchors add the parent's 1080 x 1920 to sizeDelta: 1000 x 1800, placed around the
    // centred pivot from (-500, -900).
    EXPECT_EQ(eng::GetLocalRect(panel), (eng::RectF{-500, -900, 1000, 1800}));

    // Anchored to the top-right corner, pivot at its own top-right.
    auto& badge = panel.AddChild("Badge");
    badge.rect().anchorMin = badge.rect().anchorMax = {1, 1};
    badge.rect().pivot = {1, 1};
    badge.rect().sizeDelta = {60, 40};
    badge.rect().anchoredPosition = {-10, -20};
    // The panel's corner is at (500, 900) from its pivot; the offset (-10, -20) gives (490, 880).
    // The badge's own rect is measured from its pivot, so it extends to the negative side.
    ExpectNear(eng::GetLocalPosition(badge), {490, 880, 0});
    EXPECT_EQ(eng::GetLocalRect(badge), (eng::RectF{-60, -40, 60, 40}));
}

TEST_F(LayoutTest, WorldPositionIsCameraSpace) {
    // The canvas spans 10 world units from bottom to top: 192 reference pixels per unit.
    auto& top = canvasNode->AddChild("Top");
    top.rect().anchoredPosition = {0, 960};
    ExpectNear(eng::GetWorldPosition(top), {0, 5, 0});

    auto& child = top.AddChild("Child");
    top.rect().localScale = {2, 2, 1};
    top.rect().localEulerAngles = {0, 0, 90};
    child.rect().anchoredPosition = {96, 0};
    // Rotated a quarter turn counter-clockwise and doubled: +x of the child goes to +y.
    ExpectNear(eng::GetWorldPosition(child), {0, 6, 0});

    // Screen y grows downward, so world y 5 is the top edge, 0.
    const Vec2 screen = eng::WorldToScreen({0, 5});
    EXPECT_NEAR(screen.x, 540, 1e-3f);
    EXPECT_NEAR(screen.y, 0, 1e-3f);
    const Vec2 back = eng::ScreenToWorld({1080, 1920});
    EXPECT_NEAR(back.x, 2.8125f, 1e-4f);
    EXPECT_NEAR(back.y, -5, 1e-4f);
}

TEST_F(LayoutTest, SetWorldPositionRoundTripsThroughAnyParent) {
    auto& a = canvasNode->AddChild("A");
    // Stretched anchors, an off-centre pivot, uneven scale and a rotation bring many terms of the
    // inverse into play.
    a.rect().anchorMin = {0, 0};
    a.rect().anchorMax = {1, 0};
    a.rect().pivot = {0.2f, 0.7f};
    a.rect().anchoredPosition = {13, 40};
    a.rect().localScale = {0.5f, 1.5f, 2};
    a.rect().localEulerAngles = {0, 0, 33};
    auto& b = a.AddChild("B");
    b.rect().anchorMin = {0.1f, 0.3f};
    b.rect().anchorMax = {0.9f, 0.6f};

    for (const Vec3 target : {Vec3{1.25f, -2.5f, 0.5f}, Vec3{-3, 4.75f, -1}, Vec3{}}) {
        eng::SetWorldPosition(b, target);
        ExpectNear(eng::GetWorldPosition(b), target);
    }
    eng::SetLocalPosition(b, {7, 8, 9});
    ExpectNear(eng::GetLocalPosition(b), {7, 8, 9});

    // WorldToLocal inverts the node's own transform.
    const Vec2 world = eng::LocalToWorld(b).Apply({30, -20});
    const Vec2 local = eng::WorldToLocal(b, world);
    EXPECT_NEAR(local.x, 30, 1e-3f);
    EXPECT_NEAR(local.y, -20, 1e-3f);
}

TEST_F(LayoutTest, TopLevelNodesOutsideCanvasesUseWorldUnits) {
    auto& n = world().CreateNode("Free");
    n.rect().anchoredPosition = {1.5f, -2};
    ExpectNear(eng::GetWorldPosition(n), {1.5f, -2, 0});
    EXPECT_EQ(eng::FindCanvas(n), nullptr);
}

struct ScaleCase {
    int width, height;
    float match;
    float scale;
};

TEST_F(LayoutTest, CanvasScalerMatchesWidthOrHeightInLogSpace) {
    // Match 0 follows the width, 1 the height, and values between blend the logarithms: 2160 x
    // 1920 at 0.5 has ratios 2 and 1, so the scale is sqrt(2 * 1) = 1.414, not the plain mean 1.5.
    const ScaleCase cases[] = {
        {1080, 1920, 0, 1},
        {1080, 1920, 1, 1},
        {1536, 2048, 0, 1536.0f / 1080},
        {1536, 2048, 1, 2048.0f / 1920},
        {1080, 2340, 0, 1},
        {1080, 2340, 1, 2340.0f / 1920},
        {2160, 1920, 0.5f, 1.41421356f},
    };
    auto& scaler = *canvasNode->GetComponent<eng::CanvasScaler>();
    const auto& canvas = *canvasNode->GetComponent<eng::Canvas>();
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " match " +
                     std::to_string(c.match));
        eng::Screen::SetSize(c.width, c.height);
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-5f);
        EXPECT_NEAR(canvas.size().y * c.scale, c.height, 1e-2f);
    }
}

TEST_F(LayoutTest, WorldSpaceFollowsTheScreenNotTheReference) {
    // On a pad the canvas grows wider than the reference; world units still span the height.
    eng::Screen::SetSize(1536, 2048);
    canvasNode->GetComponent<eng::CanvasScaler>()->matchWidthOrHeight = 1;
    auto& right = canvasNode->AddChild("Right");
    right.rect().anchorMin = right.rect().anchorMax = {1, 0.5f};
    // Half of the pad's width is 5 * 1536 / 2048 = 3.75 units, against 2.8125 on the reference
    // screen.
    ExpectNear(eng::GetWorldPosition(right), {5.0f * 1536 / 2048, 0, 0});
}

}  // namespace
