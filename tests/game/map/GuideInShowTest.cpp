/*
 * Checks where the guide hand appears during a first show and after a lost first result. SetUp
 * adds the menu, show and map registrations to the live fixture, so the show reaches UiGuideMask
 * through them, and TearDown clears the shared hooks again.
 */
#include <gtest/gtest.h>

#include "engine/ui/Layout.h"
#include "game/dress/DressLinks.h"
#include "game/live/LiveLinks.h"
#include "game/live/UiLive.h"
#include "game/live/UiLiveEnd.h"
#include "game/map/CareerLinks.h"
#include "game/map/MapRegistration.h"
#include "game/photo/CutPanel.h"
#include "game/ui/MenuRegistration.h"
#include "game/ui/UiGuideMask.h"
#include "tests/game/live/LiveFixture.h"

namespace {

// The guides the show asks for, through the links the first scene makes.
class GuideInShowTest : public test::LiveTest {
  protected:
    void SetUp() override {
        test::LiveTest::SetUp();
        RegisterMenu();
        LinkLiveShow();
        RegisterMap();
    }
    void TearDown() override {
        UiGuideMask::targets = {};
        CareerLinks::Get() = CareerLinks{};
        DressLinks::Get() = DressLinks{};
        CutPanel::menuOpening = {};
        test::LiveTest::TearDown();
    }
    // Polled from the first frame on, when the guide or its hand may not exist yet, so each
    // pointer is tested before use.
    static bool HandShown() {
        UiGuideMask* guide = UiGuideMask::_ins.get();
        return guide && guide->node().activeSelf() && guide->hands && guide->hands->activeSelf();
    }
    // Call only after HandShown is true, since the guide is used unchecked. World positions make
    // the offset independent of the two nodes' parents.
    static eng::Vec3 HandOffset(const eng::Node& target) {
        const eng::Vec3 at = eng::GetWorldPosition(target);
        const eng::Vec3 hand = eng::GetWorldPosition(*UiGuideMask::_ins->hands);
        return {hand.x - at.x, hand.y - at.y, 0};
    }
};

TEST_F(GuideInShowTest, AFirstShowPointsAtTheSecondChoiceOnce) {
    PlayerData::gametimes = 0;
    UiLive* live = UiLive::Ins();
    ASSERT_NE(live, nullptr);
    live->SetShow(5);
    ASSERT_TRUE(RunUntil(HandShown, 60 * 30));
    ASSERT_GT(live->ChooseDress.size(), 1u);
    const eng::Vec3 offset = HandOffset(*live->ChooseDress[1]->GetNode());
    EXPECT_NEAR(offset.x, 0.6f, 1e-3f);
    EXPECT_NEAR(offset.y, -0.5f, 1e-3f);
    EXPECT_EQ(PlayerData::gametimes, 1) << "the next show shows no guide";
}

TEST_F(GuideInShowTest, ALostFirstResultPointsAtTheSkipButton) {
    PlayerData::CurPlayCase = 1;
    UiLive::Ins()->SetShow(1);
    UiLiveEnd* end = UiLiveEnd::Ins();
    ASSERT_NE(end, nullptr);
    // Opens the lost result directly, without playing a turn.
    end->SetShow(false, 24, 1, "107005_25_50");
    ASSERT_TRUE(RunUntil(HandShown, 60 * 30));
    const eng::Vec3 offset = HandOffset(*end->Bt_DiSkip);
    EXPECT_NEAR(offset.x, 1.0f, 1e-3f);
    EXPECT_NEAR(offset.y, -0.25f, 1e-3f);
    EXPECT_EQ(PlayerData::gametimes, 2);
}

}  // namespace
