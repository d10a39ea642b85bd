/*
 * Exercises the pooled screen effects of ClickPar: tap stars, small clouds, hearts, coin flights
 * and the cloud transition between screens. Each pool grows to a fixed size and reuses an item
 * once its isuse flag is cleared. When a pool is full, a purely visual request shows nothing, but
 * a coin flight still pays and calls back. Only one transition runs at a time, and the actions of
 * a second are dropped. The tests advance time by hand, so their waits sit just before or just
 * after the moments an effect changes.
 */
#include <filesystem>

#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "game/ui/ClickPar.h"
#include "game/ui/SoundHelper.h"
#include "tests/game/ui/EffectsFixture.h"

namespace {

class ClickParTest : public test::EffectsTest {
  protected:
    ClickParTest() {
        AddSound("click", 0.5f);
        AddSound("wind", 0.5f);
        AddSound("fly_diamond", 0.3f);
        par = &world().CreateNode("ClickPar").AddComponent<ClickPar>();
    }
    template <class Pool>
    static int Busy(const Pool& pool) {
        int n = 0;
        // An item counts as busy only when it is both marked as used and visible.
        for (const auto& item : pool) n += item->isuse && item->GetNode()->activeSelf();
        return n;
    }
    ClickPar* par = nullptr;
};

TEST_F(ClickParTest, SevenQuickTapsShowSixStars) {
    ASSERT_EQ(ClickPar::Ins(), par);
    // Taps run from x = -300 to 300 in steps of 100. The seventh finds all six stars busy: its
    // click is heard, but no star appears.
    for (int i = 0; i < 7; ++i) Tap({-300.0f + 100 * i, 200});
    EXPECT_EQ(par->clickParItems().size(), 6u);
    EXPECT_EQ(Busy(par->clickParItems()), 6);
    EXPECT_EQ(PlayingEffects("click"), 7);
    // a star sits under its tap, in front of the canvas
    const eng::Node& first = *par->clickParItems()[0]->GetNode();
    const eng::Vec2 tapped = eng::ScreenToWorld(Screen({-300, 200}));
    EXPECT_NEAR(eng::GetWorldPosition(first).x, tapped.x, 1e-3f);
    EXPECT_NEAR(eng::GetWorldPosition(first).y, tapped.y, 1e-3f);
    EXPECT_FLOAT_EQ(eng::GetLocalPosition(first).z, 10);
    EXPECT_FLOAT_EQ(first.rect().localScale.x, 80);
    // two seconds after it showed, the first star is free again and takes the next tap
    RunFor(2 - 13 * kStep);
    // The wait above is thirteen steps short of two seconds, to allow for the time already spent
    // on taps since the first star showed.
    EXPECT_FALSE(par->clickParItems()[0]->isuse);
    EXPECT_FALSE(first.activeSelf());
    Tap({0, 0});
    // The size is unchanged because the freed first star is reused in place of a new one.
    EXPECT_EQ(par->clickParItems().size(), 6u);
    EXPECT_TRUE(par->clickParItems()[0]->isuse);
    EXPECT_TRUE(first.activeSelf());
    par->ClcikParSwitch = false;
    // Lets the star of the last tap expire first, so that a busy star afterwards could only come
    // from the tap made with the switch off.
    RunFor(2.1f);
    Tap({0, 0});
    EXPECT_EQ(Busy(par->clickParItems()), 0);
}

TEST_F(ClickParTest, PoolsShowNothingWhenEveryItemIsBusy) {
    // The pool holds four clouds, so the fifth request is dropped.
    for (int i = 0; i < 5; ++i) par->ShowYun({0, 0, 0}, 30, 2);
    EXPECT_EQ(par->YunParItems().size(), 4u);
    EXPECT_EQ(Busy(par->YunParItems()), 4);
    const eng::Vec3 local = eng::GetLocalPosition(*par->YunParItems()[0]->GetNode());
    EXPECT_FLOAT_EQ(local.y, 30);
    RunFor(1.05f);
    EXPECT_EQ(Busy(par->YunParItems()), 0);

    // hearts: a new item hides after 3 s, a reused one after 5 s
    for (int i = 0; i < 4; ++i) par->ShowHeart({0, 0, 0}, 0, 1);
    RunFor(3.05f);
    EXPECT_EQ(Busy(par->HeartParItem()), 0);
    // All four hearts are free again, so this reuses one: it is still visible after 4.5 s and gone
    // after 5.1 s.
    par->ShowHeart({0, 0, 0}, 0, 1);
    EXPECT_EQ(par->HeartParItem().size(), 4u);
    RunFor(4.5f);
    EXPECT_EQ(Busy(par->HeartParItem()), 1);
    RunFor(0.6f);
    EXPECT_EQ(Busy(par->HeartParItem()), 0);
}

// The amount passed in and the diamonds expected in return. Rewards are passed as negative
// numbers, so -300 pays 300.
struct CoinCase {
    int nub;
    int paid;
};

class CoinFlight : public ClickParTest, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(CoinFlight, PaysATenthPerCoinThenCallsBack) {
    int called = 0;
    par->ShowCoinAni({0, -2, 0}, {2, 4, 0}, GetParam().nub, [&] { ++called; });
    ASSERT_EQ(par->CoinAniItem().size(), 1u);
    // The flight has stages: nothing at 1.0 s, the sound by 1.2 s, part of the sum paid by 1.7 s,
    // and everything paid and the callback run by 2.3 s.
    RunFor(1.0f);
    EXPECT_EQ(diamonds, 0) << "paid before the coins flew";
    EXPECT_EQ(PlayingEffects("fly_diamond"), 0);
    RunFor(0.2f);
    EXPECT_EQ(PlayingEffects("fly_diamond"), 1);
    RunFor(0.5f);
    // Skipped when nothing is paid, since no amount lies between 0 and 0.
    if (GetParam().paid > 0) {
        EXPECT_GT(diamonds, 0);
        EXPECT_LT(diamonds, GetParam().paid) << "every coin arrived at once";
    }
    EXPECT_EQ(called, 0);
    RunFor(0.6f);
    EXPECT_EQ(diamonds, GetParam().paid);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(par->CoinAniItem()[0]->isuse);
    EXPECT_FALSE(par->CoinAniItem()[0]->GetNode()->activeSelf());
    // One more second shows that neither the payment nor the callback repeats.
    RunFor(1);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(diamonds, GetParam().paid);
}

// Each coin pays a whole tenth and the remainder is lost: 305 gives 30 a coin and 300 in all,
// while 9 gives 0 a coin. The callback still runs in that case.
INSTANTIATE_TEST_SUITE_P(Rewards, CoinFlight,
                         ::testing::Values(CoinCase{-300, 300}, CoinCase{-305, 300},
                                           CoinCase{-9, 0}));

TEST_F(ClickParTest, ABusyCoinPoolStillPaysAndCallsBack) {
    int called = 0;
    // Three flights of 100 occupy the whole pool, so the fourth request below finds no free item.
    for (int i = 0; i < 3; ++i) par->ShowCoinAni({0, 0, 0}, {0, 4, 0}, -100, [&] { ++called; });
    int late = 0;
    par->ShowCoinAni({0, 0, 0}, {0, 4, 0}, -305, [&] { ++late; });
    EXPECT_EQ(par->CoinAniItem().size(), 3u);
    // The fourth request pays its rounded 300 at once, while the three flights have paid nothing
    // yet. Their 3 x 100 bring the total to 600 later.
    EXPECT_EQ(diamonds, 300);
    EXPECT_EQ(late, 0) << "the callback ran inside the caller's call";
    RunFrames(1);
    EXPECT_EQ(late, 1);
    RunFor(2.5f);
    EXPECT_EQ(called, 3);
    EXPECT_EQ(late, 1);
    EXPECT_EQ(diamonds, 600);
}

TEST_F(ClickParTest, CloudTransitionCoversThenUncovers) {
    std::vector<std::string> steps;
    // The clouds exist only after ShowBigYun returns, so the centre action reaches them through
    // this variable, which is set before any frame runs.
    eng::Node* root_ = nullptr;
    eng::Vec3 covered;  // the clouds' x and the veil's opacity when the screen changes
    par->ShowBigYun(
        [&] {
            steps.push_back("center");
            // Three unrelated numbers share one vector: the left cloud's x, the right cloud's x
            // and the veil's opacity, expected below as 220, -360 and 1.
            covered = {root_->Find("YunLeft")->rect().anchoredPosition.x,
                       root_->Find("YunRight")->rect().anchoredPosition.x,
                       root_->Find("bg")->GetComponent<eng::Image>()->color.a};
        },
        [&] { steps.push_back("end"); });
    ClickPar::BigYunItem* yun = par->CBigYunItem();
    ASSERT_NE(yun, nullptr);
    eng::Node& root = *yun->GetNode();
    root_ = &root;
    EXPECT_TRUE(root.activeSelf());
    EXPECT_TRUE(root.IsChildOf(*upCanvas));
    EXPECT_EQ(PlayingEffects("wind"), 1);
    // Nothing has run by 0.5 s; the centre action and the clean-up call have happened by 1.1 s,
    // and the end action by 2.2 s.
    RunFor(0.5f);
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(cleanCalls, 0);
    const float alphaHalf = root.Find("bg")->GetComponent<eng::Image>()->color.a;
    EXPECT_GT(alphaHalf, 0.3f);
    EXPECT_LT(alphaHalf, 1);

    // a second transition while this one runs: no actions, but the wind blows
    int ignored = 0;
    // These actions are checked at the end of the test, so running them late would fail as well as
    // running them at once.
    par->ShowBigYun([&] { ++ignored; }, [&] { ++ignored; });
    EXPECT_EQ(PlayingEffects("wind"), 2);

    RunFor(0.6f);
    EXPECT_EQ(cleanCalls, 1);
    ASSERT_EQ(steps, std::vector<std::string>{"center"});
    EXPECT_FLOAT_EQ(covered.x, 220);
    EXPECT_FLOAT_EQ(covered.y, -360);
    EXPECT_FLOAT_EQ(covered.z, 1);
    RunFor(1.1f);
    EXPECT_EQ(steps, (std::vector<std::string>{"center", "end"}));
    EXPECT_FALSE(yun->isuse);
    EXPECT_FALSE(root.activeSelf());
    // The left cloud is back outside, ready for the next transition.
    EXPECT_FLOAT_EQ(root.Find("YunLeft")->rect().anchoredPosition.x, -666);
    EXPECT_EQ(ignored, 0);

    // the cached instance serves the next transition
    par->ShowBigYun();
    EXPECT_EQ(par->CBigYunItem()->GetNode(), &root);
    EXPECT_TRUE(yun->isuse);
}

TEST_F(ClickParTest, MissingTemplatesAreLoggedAndTheRulesHold) {
    // Templates are removed before the first effect is shown, since items already built would no
    // longer need them.
    std::filesystem::remove(*assets->PathOf("Assets/Vorella/Templates/Par/StarPar.json"));
    std::filesystem::remove(*assets->PathOf("Assets/Vorella/Templates/Par/BigYun.json"));
    for (int i = 0; i < 7; ++i) par->ShowStar({0, 0, 0});
    EXPECT_TRUE(Logged("Assets/Vorella/Templates/Par/StarPar.json", eng::LogLevel::Error));
    // Items without a template still take their places in the pool, so the limit of six and the
    // seven click sounds stay the same.
    EXPECT_EQ(par->clickParItems().size(), 6u);
    EXPECT_EQ(PlayingEffects("click"), 7);
    bool centre = false, end = false;
    par->ShowBigYun([&] { centre = true; }, [&] { end = true; });
    RunFor(2.2f);
    EXPECT_TRUE(Logged("Assets/Vorella/Templates/Par/BigYun.json", eng::LogLevel::Error));
    // The screen changes in the centre action, so both actions must run even when there are no
    // clouds to show; otherwise the caller would wait forever.
    EXPECT_TRUE(centre);
    EXPECT_TRUE(end);
}

}  // namespace
