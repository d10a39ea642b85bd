/*
 * Checks the guide overlay that leads a player to a button, in its two forms: a mask with a hole
 * and a pressable copy of the target, and a hand placed beside the target. SetShow takes a guide
 * number and either a node or a target looked up in the static targets table; the tests then read
 * the mask, the copy list, the hand and the material from the shared overlay. A press runs the
 * copy's own onClick, after which the overlay must be hidden and its list empty.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "game/map/UiSmallMap.h"
#include "game/ui/UiGuideMask.h"
#include "tests/game/map/CareerFixture.h"

namespace {

class UiGuideMaskTest : public test::CareerTest {
  protected:
    void TearDown() override {
        // The table is static and its functions hold references to nodes of one test's scene, so
        // they must not live on into the next test.
        UiGuideMask::targets = {};
        test::CareerTest::TearDown();
    }
    static UiGuideMask& Guide() { return *UiGuideMask::Ins(); }
    static bool PressCopy(UiGuideMask& guide) {
        // With no copy the result is false and the caller's ASSERT_TRUE stops the test. Invoking
        // onClick directly skips hit testing, so the result does not depend on what lies over the
        // copy.
        if (guide.MaskBtList.empty() || !guide.MaskBtList.back()) return false;
        guide.MaskBtList.back()->GetComponent<eng::Button>()->onClick.Invoke();
        return true;
    }
    // A button of the test's own on the main canvas for the hand guides.
    eng::Node& Target(eng::Vec2 at, eng::Vec2 size) {
        eng::Node& node = manager->node().AddChild("Target");
        node.rect().anchoredPosition = at;
        node.rect().sizeDelta = size;
        node.AddComponent<eng::Image>();
        node.AddComponent<eng::Button>();
        return node;
    }
};

TEST_F(UiGuideMaskTest, GuideOneLightsPlayAndItsCopyStartsTheStopOnce) {
    // City 1 with nothing passed and liveGameNum at 0 is the state in which drawing the map brings
    // up guide 1 without a call from the test.
    Progress(1, 0);
    PlayerData::liveGameNum = 0;
    UiSmallMap* map = UiSmallMap::Ins();
    map->SetShow(false);
    UiGuideMask& guide = Guide();
    EXPECT_TRUE(guide.node().activeSelf());
    EXPECT_TRUE(guide.MaskImg->node().activeSelf());
    EXPECT_FALSE(guide.hands->activeSelf());
    EXPECT_EQ(guide.MaskBtList.size(), 1u);
    // The last sibling is drawn over the others, so the overlay must stay at the end of the
    // canvas.
    EXPECT_EQ(guide.node().GetSiblingIndex(), static_cast<int>(manager->node().ChildCount()) - 1);
    // The same guide shown again does not leave a second copy.
    guide.SetShow(1);
    EXPECT_EQ(guide.MaskBtList.size(), 1u);
    const eng::Vec3 copyAt = eng::GetWorldPosition(*guide.MaskBtList[0]);
    const eng::Vec3 playAt = eng::GetWorldPosition(*map->Bt_Play);
    EXPECT_NEAR(copyAt.x, playAt.x, 1e-4f);
    EXPECT_NEAR(copyAt.y, playAt.y, 1e-4f);
    ASSERT_TRUE(PressCopy(guide));
    EXPECT_EQ(chosenCases, std::vector<int>{1});
    EXPECT_TRUE(guide.MaskBtList.empty());
    EXPECT_FALSE(guide.node().activeSelf());
    // Guide 1 leaves the counter alone, unlike hand guides 2 and 3 further down.
    EXPECT_EQ(PlayerData::gametimes, 0);
}

TEST_F(UiGuideMaskTest, ACopyWhoseTargetIsGoneOnlyClearsTheGuide) {
    eng::Node& target = Target({0, 0}, {200, 80});
    UiGuideMask& guide = Guide();
    guide.SetShow(4, &target);
    eng::Destroy(target);
    // The frame lets the destruction finish before the press, so the copy is pressed with its
    // target really gone.
    RunFrames(1);
    ASSERT_TRUE(PressCopy(guide));
    EXPECT_TRUE(guide.MaskBtList.empty());
    EXPECT_FALSE(guide.node().activeSelf());
    // A hidden guide shown again as a hand keeps no stale copy.
    guide.SetShow(5, &Target({0, 0}, {100, 100}));
    guide.Hide();
    guide.SetShow(2, &Target({0, 0}, {100, 100}));
    EXPECT_TRUE(guide.MaskBtList.empty());
}

TEST_F(UiGuideMaskTest, TheHoleFitsTheTarget) {
    // The hole takes half the target's size: 200 by 80 gives 100 and 40.
    eng::Node& target = Target({100, -300}, {200, 80});
    UiGuideMask& guide = Guide();
    guide.SetShow(5, &target);
    const eng::Material& m = *guide.MaskMat;
    EXPECT_FLOAT_EQ(m.Get("_SliderX"), 100);
    EXPECT_FLOAT_EQ(m.Get("_SliderY"), 40);
    EXPECT_FLOAT_EQ(m.Get("shape"), 1);
    const eng::Vec3 at = eng::GetWorldPosition(target);
    EXPECT_NEAR(m.Get("centerX"), at.x, 1e-4f);
    EXPECT_NEAR(m.Get("centerY"), at.y, 1e-4f);
    // 100 reference pixels are 100 / 192 world units; the ellipse passes through the corners.
    EXPECT_NEAR(m.Get("halfWidth"), 100.0f / 192.0f * 1.41421356f, 1e-3f);
}

TEST_F(UiGuideMaskTest, HandGuidesPointAndCountTheirShows) {
    eng::Node& choice = Target({-200, 0}, {160, 160});
    // SetShow(2) is called without a node below, so the overlay has to find its target through
    // this entry.
    UiGuideMask::targets[2] = [&choice] { return &choice; };
    UiGuideMask& guide = Guide();
    guide.SetShow(2);
    EXPECT_EQ(PlayerData::gametimes, 1);
    EXPECT_FALSE(guide.MaskImg->node().activeSelf());
    eng::Vec3 at = eng::GetWorldPosition(choice), hand = eng::GetWorldPosition(*guide.hands);
    // The hand sits at a fixed world offset per guide: 0.6 right and 0.5 down for guide 2, 1.0
    // right and 0.25 down for guide 3.
    EXPECT_NEAR(hand.x - at.x, 0.6f, 1e-4f);
    EXPECT_NEAR(hand.y - at.y, -0.5f, 1e-4f);
    eng::Node& skip = Target({200, -400}, {300, 120});
    guide.SetShow(3, &skip);
    // Showing the same guide again counts again: one show of guide 2 and two of guide 3 make 3.
    guide.SetShow(3, &skip);
    EXPECT_EQ(PlayerData::gametimes, 3);
    at = eng::GetWorldPosition(skip);
    hand = eng::GetWorldPosition(*guide.hands);
    EXPECT_NEAR(hand.x - at.x, 1.0f, 1e-4f);
    EXPECT_NEAR(hand.y - at.y, -0.25f, 1e-4f);
    // Numbers without a guide, on both sides of the range, leave an empty overlay and do not touch
    // the counter.
    for (int index : {0, 8, -1}) {
        guide.SetShow(index);
        EXPECT_TRUE(guide.node().activeSelf());
        EXPECT_FALSE(guide.MaskImg->node().activeSelf());
        EXPECT_FALSE(guide.hands->activeSelf());
    }
    EXPECT_EQ(PlayerData::gametimes, 3);
    // A guide whose target is not on screen is shown empty.
    guide.SetShow(7);
    EXPECT_FALSE(guide.hands->activeSelf());
    EXPECT_TRUE(Logged("guide 7 has no target", eng::LogLevel::Warning));
}

TEST_F(UiGuideMaskTest, HomeFromTheMapHidesTheGuide) {
    Progress(1, 0);
    PlayerData::liveGameNum = 0;
    UiSmallMap::Ins()->SetShow(false);
    UiSmallMap::_ins->ClickBack();
    EXPECT_FALSE(Guide().node().activeSelf());
    EXPECT_EQ(mainMenus, 1);
}

}  // namespace
