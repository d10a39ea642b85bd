/*
 * Drives a dressed character through its whole life: putting items on and off, clearing, changing
 * rig, playing animations and showing effects. Two states are compared throughout: the item map in
 * rigData and what the skeleton's slots really draw. They may differ on purpose, since clearing or
 * changing the rig alters the drawing and leaves the map alone. Hiding covered pieces and ending
 * one-shots need frames to pass, so the tests run frames before checking them.
 */
#include "game/dress/RigPeopleItem.h"

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/ui/ParticleEmitter.h"
#include "game/config/GlobalExcelData.h"
#include "tests/game/dress/DressFixture.h"

namespace {

class RigPeopleItemTest : public test::DressTest {};

TEST_F(RigPeopleItemTest, CoverHidesOneFrameLaterAndNotAfterTheCharacterIsGone) {
    RigPeopleItem& people = MakePeople();
    people.TakeOn(105001, true);
    EXPECT_TRUE(ShowsItem(people, "lsts_armR_up", 104001));  // still this frame
    RunFrames(1);
    EXPECT_EQ(Shown(people, "lsts_armR_up"), "");
    // The covered slot is remembered in slotUnload as well as emptied.
    EXPECT_EQ(people.slotUnload.count("lsts_armR_up"), 1u);

    RigPeopleItem& other = MakePeople(10000, false);
    other.TakeOn(105001, true);
    // Destroyed in the same frame as TakeOn, while its cover pass is still pending.
    eng::Destroy(*other.trans);
    RunFrames(2);  // the pending cover pass dies with it
}

TEST_F(RigPeopleItemTest, ClearAllSlotKeepsTheNakedBodyAndHands) {
    RigPeopleItem& people = MakePeople();
    people.ClearAllSlot();
    EXPECT_EQ(people.BodySlots().count("handL5"), 1u);
    // Body item 99001 fills these slots, so they stay drawn while face, hair and clothes go.
    for (const char* slot : {"head", "body_torso", "legL_down", "armR_up", "handR1"})
        EXPECT_TRUE(ShowsItem(people, slot, 99001)) << slot;
    for (const char* slot : {"eyes", "mouth", "hair_front", "lsts_body", "pants_waist", "shoeR"})
        EXPECT_EQ(Shown(people, slot), "") << slot;
    EXPECT_EQ(people.rigData->GetDressItemID(100), 100001);  // the map is untouched
    people.ClearAllSlotData();
    EXPECT_EQ(people.rigData->DressBodyDataDic.size(), 16u);
}

TEST_F(RigPeopleItemTest, BadDataIsSkippedAndTheRestIsDressed) {
    RigPeopleItem& people = MakePeople();
    // The unknown hair id stands before a valid eyes item, so the eyes showing later proves that
    // dressing went on past the failure.
    people.rigData->InitBodyData(DressDic{{1, 3}, {99, 99001}, {100, 4242424}, {101, 101002}});
    people.DressBody();
    EXPECT_TRUE(Logged("4242424", eng::LogLevel::Error));
    EXPECT_FALSE(Logged("Rig/3/", eng::LogLevel::Error));  // key 1 never loads a rig
    EXPECT_TRUE(ShowsItem(people, "eyes", 101002));
    EXPECT_EQ(people.rigData->GetDressItemID(1), 3);
    people.TakeOn(4242424, true);
    people.TakeOff(4242424);
    // InitBodyData stored this id unchecked, and neither call with an unknown item may alter it.
    EXPECT_EQ(people.rigData->GetDressItemID(100), 4242424);  // unchanged

    // A rig that fails to load gives a character that draws nothing and takes every call.
    eng::Node& root = manager->node().AddChild("broken");
    RigPeopleItem& broken = RigPeopleItem::Create(root, 777);
    broken.InitData(10000, -1);
    broken.DressBody();
    broken.TakeOn(105001, true);
    broken.TakeOff(105001);
    EXPECT_EQ(broken.GetSlot("hat"), nullptr);
    RunFrames(2);
}

TEST_F(RigPeopleItemTest, SetRigDressesOverWithoutTouchingTheMap) {
    RigPeopleItem& people = MakePeople();
    const DressDic before = people.rigData->DressBodyDataDic;
    people.SetRig(10004);  // body 99005, coat 105001, tank 104003, ...
    EXPECT_EQ(people.rigData->DressBodyDataDic, before);
    EXPECT_TRUE(ShowsItem(people, "head", 99005));
    EXPECT_TRUE(ShowsItem(people, "coat_body", 105001));
    EXPECT_TRUE(ShowsItem(people, "lsts_armR_up", 104001));  // no rule, no clearing
    // The role id follows the new rig even though the map still describes the old outfit.
    EXPECT_EQ(people.roleid, 10004);
}

TEST_F(RigPeopleItemTest, OneShotsReturnToTheDefaultAndNeverStick) {
    RigPeopleItem& people = MakePeople();
    eng::AnimationState& state = people.graphic->state();
    EXPECT_EQ(state.current()->animationName(), "idle");
    EXPECT_TRUE(people.SetAnimation(1, false));  // pose1
    EXPECT_EQ(state.current()->animationName(), "pose1");
    // A running one-shot refuses another one: the call returns false and pose1 plays on.
    EXPECT_FALSE(people.SetAnimation(2, false));
    EXPECT_EQ(state.current()->animationName(), "pose1");
    RunFor(state.current()->animation().duration + 0.1f);
    EXPECT_EQ(state.current()->animationName(), "idle");

    // Lets the idle track move past its start, otherwise a restart could not be told from carrying
    // on.
    RunFrames(3);
    const float t = state.current()->trackTime();
    EXPECT_TRUE(people.SetAnimation(100, true));  // the default again: keeps running
    EXPECT_FLOAT_EQ(state.current()->trackTime(), t);

    // A looping one-shot returns after its first loop.
    EXPECT_TRUE(people.SetAnimation(1005, false));
    // Waits one full length plus a margin, because the return to idle comes only when the
    // animation has played through.
    RunFor(state.current()->animation().duration + 0.1f);
    EXPECT_EQ(state.current()->animationName(), "idle");

    // The show's direct animation does not lock the machine.
    EXPECT_FLOAT_EQ(people.SetAnimationForLive(999, false, true), 2.0f);
    // The returned length is that of the animation just started, so a caller can time its next
    // step by it.
    const float kick = people.SetAnimationForLive(1003, true, false);
    EXPECT_FLOAT_EQ(kick, state.current()->animation().duration);
    EXPECT_TRUE(people.SetAnimation(11, false));
    // Asking for the default during a one-shot reports success but does not cut the one-shot
    // short.
    EXPECT_TRUE(people.SetAnimation(100, true) && people.OneShotRunning());

    // Unknown ids fail softly: false here, a length of 0 from the live call.
    EXPECT_FALSE(people.SetAnimation(4242, false));
    EXPECT_FLOAT_EQ(people.SetAnimationForLive(4242, true, false), 0.0f);
}

TEST_F(RigPeopleItemTest, SparkleShowsOnceFor1Point5Seconds) {
    RigPeopleItem& people = MakePeople();
    ASSERT_TRUE(people.effectpar);
    ASSERT_TRUE(people.peopleborder);
    people.PlayGuanghuan();
    RunFor(1.0f);
    people.PlayGuanghuan();  // ignored: still the first show
    EXPECT_TRUE(people.effectpar->activeSelf());
    // 1.55 s after the first call the sparkle is gone; had the second call at 1.0 s restarted the
    // timer, it would last until 2.5 s.
    RunFor(0.55f);
    EXPECT_FALSE(people.effectpar->activeSelf());
    people.PlayGuanghuan();
    EXPECT_TRUE(people.effectpar->activeSelf());
    // Each show fires the sparkle's bursts anew.
    std::size_t alive = 0;
    // Summed over all emitters under the effect, as the test does not care which one bursts.
    for (auto* e : people.effectpar->GetComponentsInChildren<eng::ParticleEmitter>(true))
        alive += e->aliveCount();
    EXPECT_GT(alive, 0u);
    people.SetShowBorder(true);
    EXPECT_TRUE(people.peopleborder->activeSelf());
}

}  // namespace
