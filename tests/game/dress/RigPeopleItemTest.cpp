#include "game/dress/RigPeopleItem.h"

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "game/config/GlobalExcelData.h"
#include "tests/game/dress/DressFixture.h"

namespace {

class RigPeopleItemTest : public test::DressTest {};

// The clash, cover and default rules, tap by tap on the player (10000: hair 100001, tee 104001
// with sleeves, jeans 106001, sneakers 108001). Each step wears (+id) or takes off (-id), then
// one frame passes; the map and what the sleeves and hair show are checked.
TEST_F(RigPeopleItemTest, ClashCoverAndDefaultRules) {
    struct Step {
        const char* what;
        int id;  // > 0 TakeOn, < 0 TakeOff
        std::vector<std::pair<int, int>> map;
        std::vector<std::pair<const char*, int>>
            shown;  // slot -> item whose piece shows (0: empty)
    };
    const std::vector<Step> steps = {
        {"coat over the tee hides its sleeves",
         105001,
         {{104, 104001}, {105, 105001}, {106, 106001}},
         {{"lsts_body", 104001}, {"lsts_armR_up", 0}, {"lsts_armL_up", 0}, {"coat_body", 105001}}},
        {"coat off brings the sleeves back",
         -105001,
         {{104, 104001}, {105, -1}, {106, 106001}},
         {{"lsts_armR_up", 104001}, {"lsts_armL_up", 104001}, {"coat_body", 0}}},
        {"coat on again", 105001, {{105, 105001}}, {{"lsts_armR_up", 0}}},
        {"a tank under the coat", 104003, {{104, 104003}, {105, 105001}}, {{"lsts_body", 104003}}},
        {"coat off: no stale tee sleeve",
         -105001,
         {{104, 104003}, {105, -1}},
         {{"lsts_armR_up", 0}, {"lsts_armL_up", 0}, {"lsts_body", 104003}}},
        {"tee back", 104001, {{104, 104001}}, {{"lsts_armR_up", 104001}}},
        {"a dress takes the tee and jeans off",
         103001,
         {{103, 103001}, {104, -1}, {106, -1}, {107, -1}},
         {{"dress_body", 103001}, {"lsts_body", 0}, {"pants_waist", 0}}},
        {"jeans over the dress: dress off, default tee",
         106002,
         {{103, -1}, {104, 104001}, {106, 106002}},
         {{"dress_body", 0}, {"lsts_body", 104001}}},
        {"a skirt takes the jeans off",
         107001,
         {{106, -1}, {107, 107001}},
         {{"skirt", 107001}, {"pants_waist", 0}}},
        {"skirt off leaves bare legs", -107001, {{106, -1}, {107, -1}}, {{"skirt", 0}}},
        {"dress again", 103001, {{103, 103001}, {104, -1}}, {}},
        {"a coat over the dress: default tee and jeans",
         105001,
         {{103, -1}, {104, 104001}, {105, 105001}, {106, 106001}},
         {{"dress_body", 0}, {"lsts_body", 104001}, {"lsts_armR_up", 0}}},
        {"hair off: the default hair", -100001, {{100, 100001}}, {{"hair_front", 100001}}},
        {"bun hair", 100006, {{100, 100006}}, {{"hair_top", 100006}}},
        {"a cap hides the bun", 109002, {{109, 109002}}, {{"hat", 109002}, {"hair_top", 0}}},
        {"cap to beret keeps it hidden",
         109003,
         {{109, 109003}},
         {{"hat", 109003}, {"hair_top", 0}}},
        {"beret off brings the bun back", -109003, {{109, -1}}, {{"hat", 0}, {"hair_top", 100006}}},
        {"shoes off leave bare feet", -108001, {{108, -1}}, {{"shoeR", 0}}},
        {"another body keeps the rest", 99003, {{99, 99003}, {100, 100006}}, {{"head", 99003}}},
        {"body off: the default body", -99003, {{99, 99001}}, {{"head", 99001}}},
    };
    RigPeopleItem& people = MakePeople();
    RunFrames(1);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.id > 0) {
            people.TakeOn(step.id, true);
        } else {
            people.TakeOff(-step.id);
        }
        RunFrames(1);
        for (const auto& [slot, item] : step.map)
            EXPECT_EQ(people.rigData->GetDressItemID(slot), item) << "slot " << slot;
        for (const auto& [slot, item] : step.shown) {
            if (item == 0) {
                EXPECT_EQ(Shown(people, slot), "") << slot;
            } else {
                EXPECT_TRUE(ShowsItem(people, slot, item)) << slot << ": " << Shown(people, slot);
            }
        }
    }
}

TEST_F(RigPeopleItemTest, CoverHidesOneFrameLaterAndNotAfterTheCharacterIsGone) {
    RigPeopleItem& people = MakePeople();
    people.TakeOn(105001, true);
    EXPECT_TRUE(ShowsItem(people, "lsts_armR_up", 104001));  // still this frame
    RunFrames(1);
    EXPECT_EQ(Shown(people, "lsts_armR_up"), "");
    EXPECT_EQ(people.slotUnload.count("lsts_armR_up"), 1u);

    RigPeopleItem& other = MakePeople(10000, false);
    other.TakeOn(105001, true);
    eng::Destroy(*other.trans);
    RunFrames(2);  // the pending cover pass dies with it
}

TEST_F(RigPeopleItemTest, ClearAllSlotKeepsTheNakedBodyAndHands) {
    RigPeopleItem& people = MakePeople();
    people.ClearAllSlot();
    EXPECT_EQ(people.BodySlots().count("handL5"), 1u);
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
    people.rigData->InitBodyData(DressDic{{1, 3}, {99, 99001}, {100, 4242424}, {101, 101002}});
    people.DressBody();
    EXPECT_TRUE(Logged("4242424", eng::LogLevel::Error));
    EXPECT_FALSE(Logged("Rig/3/", eng::LogLevel::Error));  // key 1 never loads a rig
    EXPECT_TRUE(ShowsItem(people, "eyes", 101002));
    EXPECT_EQ(people.rigData->GetDressItemID(1), 3);
    people.TakeOn(4242424, true);
    people.TakeOff(4242424);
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
    EXPECT_EQ(people.roleid, 10004);
}

TEST_F(RigPeopleItemTest, OneShotsReturnToTheDefaultAndNeverStick) {
    RigPeopleItem& people = MakePeople();
    eng::AnimationState& state = people.graphic->state();
    EXPECT_EQ(state.current()->animationName(), "idle");
    EXPECT_TRUE(people.SetAnimation(1, false));  // pose1
    EXPECT_EQ(state.current()->animationName(), "pose1");
    EXPECT_FALSE(people.SetAnimation(2, false));
    EXPECT_EQ(state.current()->animationName(), "pose1");
    RunFor(state.current()->animation().duration + 0.1f);
    EXPECT_EQ(state.current()->animationName(), "idle");

    RunFrames(3);
    const float t = state.current()->trackTime();
    EXPECT_TRUE(people.SetAnimation(100, true));  // the default again: keeps running
    EXPECT_FLOAT_EQ(state.current()->trackTime(), t);

    // A looping one-shot returns after its first loop.
    EXPECT_TRUE(people.SetAnimation(1005, false));
    RunFor(state.current()->animation().duration + 0.1f);
    EXPECT_EQ(state.current()->animationName(), "idle");

    // The show's direct animation does not lock the machine.
    EXPECT_FLOAT_EQ(people.SetAnimationForLive(999, false, true), 2.0f);
    const float kick = people.SetAnimationForLive(1003, true, false);
    EXPECT_FLOAT_EQ(kick, state.current()->animation().duration);
    EXPECT_TRUE(people.SetAnimation(11, false));
    EXPECT_TRUE(people.SetAnimation(100, true) && people.OneShotRunning());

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
    RunFor(0.55f);
    EXPECT_FALSE(people.effectpar->activeSelf());
    people.PlayGuanghuan();
    EXPECT_TRUE(people.effectpar->activeSelf());
    people.SetShowBorder(true);
    EXPECT_TRUE(people.peopleborder->activeSelf());
}

}  // namespace
