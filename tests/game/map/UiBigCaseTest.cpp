/*
 * Checks the world map against a profile set with Progress: which countries are finished, current
 * or locked, which one opens its city, and how an unlock plays out. PlayAni stamps the finished
 * country, flies the plane along path, raises PlayerData::Level and frees the input. It does not
 * rely on the panel to block that input: the tests call ShowNotClick(true) first, as its caller.
 */
#include <gtest/gtest.h>

#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "game/map/UiBigCase.h"
#include "game/map/UiSmallMap.h"
#include "tests/game/map/CareerFixture.h"

namespace {

class UiBigCaseTest : public test::CareerTest {
  protected:
    // Ends the tweens made on `target` (nested ones in sequences included) and counts them.
    int EndTweens(const eng::Object& target) {
        return eng::TweenManager::Of(world()).KillTweensOf(target);
    }
    // The glow loops of each country (one tween on the ring and one on the star per loop),
    // ended by the count: whatever the panel does next starts its loops anew.
    std::vector<int> GlowLoops(const UiBigCase& map) {
        std::vector<int> loops;
        for (const auto& item : map.bigMapItems) {
            const eng::Image* star = item->starguang->GetComponent<eng::Image>();
            // Counting ends the tweens, so a second count with nothing started in between gives 0.
            // Ring and star must agree, which lets one number stand for the loop.
            const int ring = EndTweens(*item->lineguangroot);
            EXPECT_EQ(ring, EndTweens(*star));
            loops.push_back(ring);
        }
        return loops;
    }
};

TEST_F(UiBigCaseTest, CountriesFollowTheLevel) {
    for (int level : {1, 3, 10}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Progress(level, 0);
        UiBigCase* world = UiBigCase::Ins();
        ASSERT_NE(world, nullptr);
        world->SetShow();
        world->SetContePos(level);
        // The content moves 750 per country: level 1 gives 0, level 3 gives -1500 and level 10
        // gives -6750.
        EXPECT_EQ(world->content->rect().anchoredPosition, (eng::Vec2{0, 750.0f - 750.0f * level}));
        for (int i = 0; i < UiBigCase::kCountries; ++i) {
            const UiBigCase::BigMapItem& item = *world->bigMapItems[i];
            // 2 is finished, 1 is current and 0 is locked. At level 3, items 0 and 1 are 2, item 2
            // is 1 and the rest are 0.
            const int expected = i + 1 < level ? 2 : i + 1 == level ? 1 : 0;
            EXPECT_EQ(item.cur_type, expected) << i;
            EXPECT_EQ(item.headuse->activeSelf(), expected == 2);
            EXPECT_EQ(item.headin->activeSelf(), expected == 1);
            EXPECT_EQ(item.headlock->activeSelf(), expected == 0);
            EXPECT_EQ(item.icon->node().activeSelf(), expected != 0);
            EXPECT_EQ(item.line->activeSelf(), expected != 0);
            EXPECT_FALSE(item.hands->activeSelf());
            EXPECT_FALSE(item.ban->activeSelf());
            EXPECT_EQ(item.guangroot->activeSelf(), expected == 1);
        }
        world->Hide();
    }
}

TEST_F(UiBigCaseTest, OnlyTheCurrentCountryOpensItsCity) {
    Progress(3, 0);
    UiBigCase* world = UiBigCase::Ins();
    world->SetShow();
    ASSERT_TRUE(Press(world->node(), "ScrollView/Viewport/Content/0/icon"));
    // A locked country may have its icon hidden, so a failed press is accepted there. What counts
    // is that neither press opens a city.
    ASSERT_TRUE(Press(world->node(), "ScrollView/Viewport/Content/5/icon") ||
                !Active(world->node(), "ScrollView/Viewport/Content/5/icon"));
    EXPECT_EQ(UiSmallMap::_ins.get(), nullptr);
    EXPECT_EQ(UiBigCase::_ins.get(), world);
    ASSERT_TRUE(Press(world->node(), "ScrollView/Viewport/Content/2/icon"));
    EXPECT_EQ(UiBigCase::_ins.get(), nullptr);
    ASSERT_NE(UiSmallMap::_ins.get(), nullptr);
    // The first sub-case of city 3: 4 * 3 - 3 = 9.
    EXPECT_EQ(UiSmallMap::_ins->CurPlayCase, 9);
}

TEST_F(UiBigCaseTest, TheUnlockStampsFliesRaisesTheLevelAndThenFreesTheInput) {
    Progress(3, 4);
    UiBigCase* world = UiBigCase::Ins();
    world->SetShow();
    world->SetContePos(3);
    manager->ShowNotClick(true);
    world->PlayAni(3);
    // PlayAni counts countries from 1, so 3 stamps item 2. At 0.7 s the plane is flying while the
    // level is still 3 and the input blocked. Both change only later, by 3.2 s.
    RunFor(0.7f);
    EXPECT_TRUE(world->bigMapItems[2]->ban->activeSelf()) << "the finished country is stamped";
    EXPECT_TRUE(world->plane->activeSelf());
    EXPECT_EQ(PlayerData::Level, 3);
    EXPECT_TRUE(Blocked());
    EXPECT_FALSE(Press(world->node(), "ScrollView/Viewport/Content/3/icon"));
    RunFor(2.5f);
    EXPECT_EQ(PlayerData::Level, 4);
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(world->bigMapItems[2]->cur_type, 2);
    EXPECT_EQ(world->bigMapItems[3]->cur_type, 1);
    EXPECT_TRUE(world->bigMapItems[3]->hands->activeSelf());
    const eng::Node* last = world->path.back().get();
    EXPECT_EQ(world->plane->rect().anchoredPosition, last->rect().anchoredPosition);
    ASSERT_TRUE(Press(world->node(), "ScrollView/Viewport/Content/3/icon"));
    ASSERT_NE(UiSmallMap::_ins.get(), nullptr);
    EXPECT_EQ(UiSmallMap::_ins->CurPlayCase, 13);
}

TEST_F(UiBigCaseTest, NoNextCountryStillFreesTheInput) {
    // 10 is the last country, and 0 and 11 lie outside the range. No frame runs before the check,
    // so PlayAni must free the input itself or the player would be locked out.
    for (int index : {10, 0, 11}) {
        Progress(10, 4);
        UiBigCase* world = UiBigCase::Ins();
        world->SetShow();
        manager->ShowNotClick(true);
        world->PlayAni(index);
        EXPECT_FALSE(Blocked()) << index;
        EXPECT_EQ(PlayerData::Level, 10);
        world->Hide();
    }
}

TEST_F(UiBigCaseTest, HidingMidFlightEndsTheAnimation) {
    Progress(5, 4);
    UiBigCase* world = UiBigCase::Ins();
    world->SetShow();
    manager->ShowNotClick(true);
    world->PlayAni(5);
    RunFor(0.8f);
    world->Hide();
    // Brings the total to 3.8 s, past the 3.2 s by which an undisturbed unlock has raised the
    // level.
    RunFor(3.0f);
    EXPECT_EQ(PlayerData::Level, 5) << "nothing of a hidden panel runs on";
}

TEST_F(UiBigCaseTest, AGlowingCountryRunsOneGlowLoopHoweverOftenItIsSet) {
    Progress(3, 4);
    UiBigCase* world = UiBigCase::Ins();
    world->SetShow();
    const std::vector<int> onlyThird{0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(GlowLoops(*world), onlyThird);
    UiBigCase::BigMapItem& third = *world->bigMapItems[2];
    // The count above ended the loops, so these three calls start from none. Each could add a
    // loop, yet exactly one must remain.
    third.SetItem(third.m_iconstr, third.m_headnamestr, 1);
    third.SetItem(third.m_iconstr, third.m_headnamestr, 1);
    third.GuangAni();
    RunFrames(2);
    EXPECT_EQ(GlowLoops(*world), onlyThird);
    manager->ShowNotClick(true);
    world->PlayAni(3);
    RunFor(3.5f);
    ASSERT_EQ(PlayerData::Level, 4);
    EXPECT_EQ(GlowLoops(*world), (std::vector<int>{0, 0, 0, 1, 0, 0, 0, 0, 0, 0}))
        << "the stamped country stops glowing, the unlocked one starts once";
}

TEST_F(UiBigCaseTest, APathOfFewerThanTwoPointsSkipsOnlyTheFlight) {
    for (std::size_t points : {0u, 1u}) {
        SCOPED_TRACE(std::to_string(points) + " points");
        Progress(5, 4);
        UiBigCase* world = UiBigCase::Ins();
        world->SetShow();
        // A flight needs two points, so both 0 and 1 must skip it without holding up the stamp,
        // the new level or the release of the input.
        world->path.resize(points);
        manager->ShowNotClick(true);
        world->PlayAni(5);
        RunFor(0.5f);
        EXPECT_FALSE(world->plane->activeSelf()) << "no flight";
        RunFor(3.0f);
        EXPECT_EQ(PlayerData::Level, 6) << "the stamp and the unlock still run";
        EXPECT_FALSE(Blocked());
        EXPECT_EQ(world->bigMapItems[5]->cur_type, 1);
        world->Hide();
        RunFrames(1);
    }
}

}  // namespace
