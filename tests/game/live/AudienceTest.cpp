/*
 * Plays the audience side of a live show in a headless world: the comment feed, the gift banners
 * it triggers and the speech bubbles. SetShow on the feed starts ticking, each new line may launch
 * a banner, and hiding the feed also frees the banners. Feed entries, banners and bubbles come
 * from small fixed sets marked by isuse, so the tests mostly check which slot is taken, when it is
 * freed and what happens when none is left.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/Layout.h"
#include "game/live/UiBubble.h"
#include "game/live/UiLivePrize.h"
#include "game/live/UiSpeakToast.h"
#include "tests/game/live/LiveFixture.h"

namespace {

class AudienceTest : public test::LiveTest {
  protected:
    void SetUp() override {
        // The base must run first because it loads the tables. Init is called after the row is
        // added so that the table takes it in.
        LiveTest::SetUp();
        auto& comments = GlobalExcelData::commentExcelData;
        CommentExcelItem row;
        row.id = 99;
        // Three lines to choose from, a certain banner, and a pool holding only gift 1, so what
        // follows does not depend on chance.
        row.LanguageList = "4001_4004_4007";
        row.Chance = 100;
        row.GiftPool = "1_100";
        comments.items.push_back(row);
        comments.Init();
    }
    void TearDown() override {
        auto& comments = GlobalExcelData::commentExcelData;
        // The base loads the tables only when they are empty, so an extra row left here would stay
        // for later tests.
        std::erase_if(comments.items, [](const CommentExcelItem& r) { return r.id == 99; });
        comments.Init();
        LiveTest::TearDown();
    }
    // Being in use is not enough: the entry must also have moved right of x = -300, as a resting
    // entry waits off-screen.
    static bool Shown(const UiSpeakToast::SpeaKItem& item) {
        return item.isuse && eng::GetLocalPosition(*item.GetNode()).x > -300;
    }
};

TEST_F(AudienceTest, TheFeedRisesOneStepPerTickAndReusesTheFadedEntry) {
    // 1000 fans give the fastest feed, one tick per second.
    PlayerData::Fans = 1000;
    UiSpeakToast* feed = UiSpeakToast::Ins();
    feed->SetShow(1);
    EXPECT_FLOAT_EQ(feed->costtime, 1);
    // Y of each entry 0.9 s after each tick (-1: resting off-screen).
    const std::vector<std::array<int, 4>> table{{45, -1, -1, -1},
                                                {180, 45, -1, -1},
                                                {315, 180, 45, -1},
                                                {-1, 315, 180, 45},
                                                {45, -1, 315, 180}};
    RunFrames(1);
    // A line moves up 135 per tick: 45, 180, 315, then out. With three visible at most, the first
    // entry is free again at tick 4 and carries the new line at tick 5.
    for (std::size_t tick = 0; tick < table.size(); ++tick) {
        // Sampled late in the tick, when the movement has settled; the 0.1 s after the checks
        // completes the second.
        RunScaled(0.9);
        for (int e = 0; e < 4; ++e) {
            const UiSpeakToast::SpeaKItem& item = *feed->SpeaKItems[e];
            SCOPED_TRACE("tick " + std::to_string(tick + 1) + " entry " + std::to_string(e));
            if (table[tick][e] < 0) {
                EXPECT_FALSE(Shown(item));
            } else {
                ASSERT_TRUE(Shown(item));
                EXPECT_NEAR(eng::GetLocalPosition(*item.GetNode()).y, table[tick][e], 0.5);
            }
        }
        RunScaled(0.1);
    }
    EXPECT_EQ(feed->ticks, 5);
    // At half speed the feed ticks half as often in real time.
    eng::Time::SetTimeScale(0.5f);
    const int before = feed->ticks;
    // 4 s of real time at half speed is 2 s of game time, so two ticks.
    RunFor(4.0f);
    EXPECT_EQ(feed->ticks - before, 2);
    eng::Time::SetTimeScale(1);

    feed->Hide();
    feed->SetShow(1);
    RunScaled(1.05);
    // The count starts over at 1 instead of carrying on from the earlier feed.
    EXPECT_EQ(feed->ticks, 1) << "a new feed replaces the running one";
}

TEST_F(AudienceTest, BannersFlyFourAtATimeAndHideFreesThemAll) {
    PlayerData::Fans = 1000;
    UiSpeakToast::Ins()->SetShow(99);
    RunFrames(1);
    // Read from the field directly, so a non-null value shows that the feed itself brought the
    // banner view up.
    UiLivePrize* prize = UiLivePrize::_ins.get();
    ASSERT_NE(prize, nullptr);
    auto busy = [&] {
        int n = 0;
        for (auto& item : prize->SpeaKItems) n += item->isuse;
        return n;
    };
    EXPECT_EQ(busy(), 1) << "every new line brings a banner at a chance of 100";
    EXPECT_EQ(prize->SpeaKItems[0]->prizeid, 1);
    RunScaled(3.5);
    EXPECT_EQ(busy(), 4) << "one new line per tick";
    // The fifth line arrives while the first four banners are still flying.
    RunScaled(1.0);
    EXPECT_EQ(busy(), 4) << "a fifth is dropped while four fly";
    UiSpeakToast::_ins->Hide();
    EXPECT_EQ(busy(), 0) << "hiding frees every banner in flight";
    EXPECT_FALSE(prize->GetNode()->activeSelf());
}

TEST_F(AudienceTest, ABadCommentRowKeepsTheFeedQuiet) {
    UiSpeakToast* feed = UiSpeakToast::Ins();
    feed->SetShow(12345);
    // Longer than the 5 s tick of the slowest feed, so a line would have had time to appear.
    RunScaled(6);
    EXPECT_TRUE(Logged("Comment 12345: no row", eng::LogLevel::Error));
    for (auto& item : feed->SpeaKItems) EXPECT_FALSE(item->isuse);
}

TEST_F(AudienceTest, ABubbleTimerOnlyClosesItsOwnShowing) {
    UiBubble* bubbles = UiBubble::Ins();
    // The first showing would end at 3 s but is hidden at 1 s. The second takes the same slot at
    // 1.5 s and ends at 4.5 s, so the checks fall at 3.2 s, after the old timer, and at 4.7 s.
    bubbles->PlayBubble("3001", {0, 0}, 0, 3, 0, 0);
    RunScaled(1);
    bubbles->Hide();
    EXPECT_FALSE(bubbles->bubbleItems[0]->isuse);
    RunScaled(0.5);
    bubbles->PlayBubble("3002", {0, 0}, 1, 3, 0, 0);
    RunScaled(1.7);
    EXPECT_TRUE(bubbles->bubbleItems[0]->isuse)
        << "the first showing's timer leaves the second alone";
    RunScaled(1.5);
    EXPECT_FALSE(bubbles->bubbleItems[0]->isuse);
}

TEST_F(AudienceTest, BubblesOfAKindAreDroppedWhenAllAreShowing) {
    UiBubble* bubbles = UiBubble::Ins();
    // No time passes between the calls, so the fourth finds all three slots taken.
    for (int i = 0; i < 4; ++i) bubbles->PlayBubble("3001", {0, 0}, 0, 5, 0, 0);
    int shown = 0;
    for (auto& b : bubbles->bubbleItems) shown += b->isuse;
    EXPECT_EQ(shown, 3);
    // A last argument of 2 selects the separate guide bubble, which the three full slots do not
    // block.
    bubbles->PlayBubble("555", {0, 200}, 1, 3, 0, 2);
    EXPECT_TRUE(bubbles->GuideItem->isuse);
    EXPECT_TRUE(bubbles->GuideItem->rightar->activeSelf());
    EXPECT_FALSE(bubbles->GuideItem->leftar->activeSelf());
}

TEST_F(AudienceTest, ASpeakingCharactersBubbleSitsBesideIt) {
    UiBubble* bubbles = UiBubble::Ins();
    eng::Node& who = bubbles->GetNode()->AddChild("who");
    // The character is a child of the bubble view, so its local position is in the same space as
    // the bubbles'. The bubble lands 195 to the right and 700 up: 100 + 195 = 295 and 200 + 700 =
    // 900.
    eng::SetLocalPosition(who, {100, 200, 0});
    bubbles->PlayBubbleByPoeple(3001, eng::GetWorldPosition(who), 0, 0);
    const eng::Vec3 at = eng::GetLocalPosition(*bubbles->bubbleItems[0]->GetNode());
    EXPECT_NEAR(at.x, 295, 0.5);
    EXPECT_NEAR(at.y, 900, 0.5);
    bubbles->PlayBubbleByPoeple(3001, eng::GetWorldPosition(who), 1, 1);
    // The third argument 1 takes the bubble from the other set, so the one already showing is not
    // touched.
    const eng::Vec3 ai = eng::GetLocalPosition(*bubbles->AibbbleItems[0]->GetNode());
    EXPECT_NEAR(ai.x, 295, 0.5) << "arrow 0 with offset kind 1: right and 500 up";
    EXPECT_NEAR(ai.y, 700, 0.5);
    bubbles->PlayBubbleByPoeple(999999, {}, 0, 0);
    EXPECT_TRUE(Logged("Chat 999999: no row", eng::LogLevel::Error));
}

}  // namespace
