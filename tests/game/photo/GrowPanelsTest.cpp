#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/photo/GrowCutPanel.h"
#include "game/photo/GrowRewardPanel.h"
#include "tests/game/photo/PanelScene.h"

namespace {

class GrowPanelsTest : public test::PanelScene {};

TEST_F(GrowPanelsTest, CutInFlashesOverTheRewardPanelThenLeavesIt) {
    Open();
    GrowCutPanel* cut = GrowCutPanel::Ins();
    ASSERT_NE(cut, nullptr);
    cut->SetShow(20001);
    ASSERT_NE(GrowRewardPanel::_ins.get(), nullptr) << "made before the flash";
    EXPECT_FALSE(GrowRewardPanel::_ins->node().activeSelf());
    RunFor(0.3f);
    EXPECT_TRUE(cut->boom->activeSelf()) << "the burst shows from 0.24 s";
    RunFor(0.4f);
    EXPECT_FALSE(cut->boom->activeSelf()) << "and goes at 0.65 s";
    RunFor(0.32f);
    GrowRewardPanel* reward = GrowRewardPanel::_ins.get();
    ASSERT_TRUE(reward->node().activeSelf()) << "shown at the white peak, 0.98 s";
    EXPECT_EQ(reward->suitID, 20001);
    EXPECT_TRUE(cut->node().activeSelf());
    RunFor(0.4f);
    EXPECT_FALSE(cut->node().activeSelf()) << "the cut-in is over at 1.31 s";
    EXPECT_TRUE(reward->node().activeSelf());

    // A second suit while the first cut-in runs starts over instead of ending early.
    cut->SetShow(20002);
    RunFor(0.5f);
    cut->SetShow(20003);
    RunFor(1.0f);
    EXPECT_TRUE(cut->node().activeSelf()) << "the first cut-in's end does not cut the second";
    RunFor(0.4f);
    EXPECT_FALSE(cut->node().activeSelf());
    EXPECT_EQ(reward->suitID, 20003);

    Press("GrowRewardPanel/bg");
    EXPECT_FALSE(reward->node().activeSelf());
    EXPECT_FALSE(reward->Animating());
}

}  // namespace
