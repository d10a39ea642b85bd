/*
 * Plays the cut-in over the reward panel on a running clock and checks what is on screen between
 * its steps. One SetShow on the cut panel drives both: it has the reward panel made hidden, shows
 * it partway through and then hides itself. The reward panel stays until its bg button is pressed.
 * The checks compare the character's outfit with one built from the same people table, so the
 * tables must be loaded first.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/dress/RigItemData.h"
#include "game/dress/RigPeopleItem.h"
#include "game/photo/GrowCutPanel.h"
#include "game/photo/GrowRewardPanel.h"
#include "tests/game/photo/PanelScene.h"

namespace {

class GrowPanelsTest : public test::PanelScene {
  protected:
    // Builds the expected outfit by passing the row's InitialDressUp through RigItemData, so it
    // has the same form as the character's own rigData->ToIntMap(). The id must be a row of the
    // people table, as the result is dereferenced directly.
    static eng::IntMap Dressing(int people) {
        RigItemData data;
        data.InitBodyData(
            GlobalExcelData::peopleExcelData.GetPeopleExcelItem(people)->InitialDressUp);
        return data.ToIntMap();
    }
    static eng::IntMap Suit(int suit) { return Dressing(suit); }
    static eng::IntMap Player() { return Dressing(10000); }
};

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
    RigPeopleItem* people = reward->m_RigPeopleItem.get();
    ASSERT_NE(people, nullptr);
    EXPECT_EQ(people->rigData->ToIntMap(), Suit(20001));
    EXPECT_TRUE(cut->node().activeSelf());
    RunFor(0.4f);
    EXPECT_FALSE(cut->node().activeSelf()) << "the cut-in is over at 1.31 s";
    EXPECT_TRUE(reward->node().activeSelf());

    // A second suit while the first cut-in runs starts over instead of ending early.
    cut->SetShow(20002);
    // At 0.5 s the first cut-in has not yet shown the reward panel. After the next 1.0 s the first
    // would be at 1.5 s, past its end at 1.31 s, but the second is only at 1.0 s.
    RunFor(0.5f);
    cut->SetShow(20003);
    RunFor(1.0f);
    EXPECT_TRUE(cut->node().activeSelf()) << "the first cut-in's end does not cut the second";
    RunFor(0.4f);
    EXPECT_FALSE(cut->node().activeSelf());
    EXPECT_EQ(reward->suitID, 20003);
    EXPECT_EQ(reward->m_RigPeopleItem.get(), people) << "one character, redressed";
    EXPECT_EQ(people->rigData->ToIntMap(), Suit(20003));

    // Counts the slots that hold an attachment; each comparison adds 0 or 1.
    const auto worn = [people] {
        int pieces = 0;
        for (const eng::Slot& slot : people->skeleton()->slots())
            pieces += slot.attachmentRef() != nullptr;
        return pieces;
    };
    // Taken before the press, because closing strips this same skeleton.
    const int dressed = worn();
    Press("GrowRewardPanel/bg");
    EXPECT_LT(worn(), dressed) << "the suit's pieces are taken off";
    EXPECT_FALSE(reward->node().activeSelf());
    EXPECT_FALSE(reward->Animating());
    const eng::Image& rays = *reward->rays->GetComponent<eng::Image>();
    EXPECT_EQ(rays.sprite, nullptr) << "closed, it holds no pictures";

    reward->SetShow(29999);
    EXPECT_NE(rays.sprite, nullptr);
    EXPECT_TRUE(Logged("suit 29999 has no people row", eng::LogLevel::Error));
    EXPECT_EQ(people->rigData->ToIntMap(), Player()) << "the base outfit instead";
}

}  // namespace
