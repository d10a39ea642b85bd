/*
 * Checks the timed helpers of the DressTools singleton: body zooms, chance-driven body actions,
 * queued toast tips and repeating ticks. The tests start an action, advance the fixture's clock
 * with RunFor, then compare callback counts and node or queue state on both sides of the moment
 * something should happen. The singleton is reached through Instance(), so a zoom started by one
 * call can be cut short by the next.
 */
#include "game/dress/DressTools.h"

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "game/ui/ToastTip.h"
#include "tests/game/dress/DressFixture.h"

namespace {

class DressToolsTest : public test::DressTest {};

TEST_F(DressToolsTest, ZoomsTheMainCharactersParentAndAlwaysCallsBack) {
    struct Case {
        int type;
        float y, scale;
    };
    RigPeopleItem& people = MakePeople();
    eng::Node& root = *people.trans;
    for (const Case c : {Case{1, 200, 0.85f}, Case{2, -200, 1.7f}, Case{0, 0, 1}}) {
        SCOPED_TRACE(c.type);
        int calls = 0;
        DressTools::Instance().PlayMainBodyScale(c.type, [&] { ++calls; });
        // Stops mid-zoom: the callback must not have run at 0.25 s, yet must have run exactly once
        // by 0.55 s.
        RunFor(0.25f);
        EXPECT_EQ(calls, 0);
        RunFor(0.3f);
        EXPECT_EQ(calls, 1);
        EXPECT_NEAR(eng::GetLocalPosition(root).y, c.y, 0.01f);
        EXPECT_NEAR(root.rect().localScale.x, c.scale, 1e-4f);
    }
    // A zoom cut short by another still calls back, once; -1 never calls its own.
    int calls = 0, cut = 0;
    // The second call interrupts this zoom before a frame passes, so its callback has to fire
    // inside that call.
    DressTools::Instance().PlayMainBodyScale(2, [&] { ++cut; });
    DressTools::Instance().PlayMainBodyScale(-1, [&] { ++calls; });
    EXPECT_EQ(cut, 1);
    RunFor(0.6f);
    EXPECT_EQ(cut, 1);
    EXPECT_EQ(calls, 0);
    EXPECT_NEAR(root.rect().localScale.x, 1, 1e-4f);

    eng::Destroy(root);
    RunFrames(1);
    DressTools::Instance().PlayMainBodyScale(1, [&] { ++calls; });
    EXPECT_EQ(calls, 1);  // no character: at once, so a blocker waiting on it comes down
}

TEST_F(DressToolsTest, BodyActionByChance) {
    RigPeopleItem& people = MakePeople();
    DressTools::Instance().PlayBodyAction(0);
    EXPECT_FALSE(people.OneShotRunning());
    DressTools::Instance().PlayBodyAction(100);
    EXPECT_TRUE(people.OneShotRunning());
    // The pick is random, so any of the three action names passes.
    const std::string name = people.graphic->state().current()->animationName();
    EXPECT_TRUE(name == "action1" || name == "action2" || name == "action3") << name;
}

TEST_F(DressToolsTest, ToastTipsStartInOrderAtLeastAFractionOfASecondApart) {
    DressTools& tools = DressTools::Instance();
    // tip0 starts at once, which leaves nine texts waiting.
    for (int i = 0; i < 10; ++i) tools.ShowToastTip(ToastType::Text, "tip" + std::to_string(i));
    EXPECT_EQ(tools.toastTipList.size(), 7u);
    EXPECT_EQ(tools.toastTipStringList.size(), 9u);
    EXPECT_EQ(tools.toastTipList[0]->text->text, "tip0");
    // By now tip1 has left the queue too, but tip2 still waits: one start per interval, not one
    // per frame.
    RunFor(0.42f);
    EXPECT_EQ(tools.toastTipStringList.front(), "tip2");
    RunFor(4.0f);
    EXPECT_TRUE(tools.toastTipStringList.empty());
    // Ten tips ran through the same seven items, so items are reused.
    EXPECT_EQ(tools.toastTipList.size(), 7u);
    RunFor(0.5f);
    EXPECT_TRUE(tools.canShowNewTip);
}

TEST_F(DressToolsTest, RepeatIntervalCountsDownThenEnds) {
    int ticks = 0, ends = 0;
    DressTools::RepeatInterval(
        3, 0.4f, [&] { ++ticks; }, [&] { ++ends; });
    RunFor(0.41f);
    EXPECT_EQ(ticks, 1);
    // Three ticks at 0.4 s need 1.2 s, and 1.41 s have now passed.
    RunFor(1.0f);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(ends, 1);
}

}  // namespace
