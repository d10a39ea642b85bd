/*
 * Checks the road of fan rewards: how fans and saved claims decide an entry's type, how the bar
 * and the reveals are timed, and when pictures and suit figures are held. Fans come from
 * PlayerData, while claims go through the save manager, which the fixture replaces for each test.
 * The road object survives closing, so it is shown again on the same pointer, and its last bar
 * fill decides where the bar opens next. Most waits are tied to the reveal, the closing or the one
 * figure made per frame.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/EaseUse.h"
#include "game/core/LocalDataManager.h"
#include "game/dress/DressData.h"
#include "game/dress/RigPeopleItem.h"
#include "game/map/UiRoad.h"
#include "tests/game/map/CareerFixture.h"

namespace {

class UiRoadTest : public test::CareerTest {
  protected:
    void SetUp() override {
        // The base setup runs first, since the new save manager reads its file from the test's
        // data folder.
        test::CareerTest::SetUp();
        NewRun();
    }
    void TearDown() override {
        // The manager is a global instance, so it is dropped here before the base class cleans up;
        // otherwise its claims would reach the next test.
        QX::LocalDataManager::SetInstance(nullptr);
        test::CareerTest::TearDown();
    }
    // A new process reading the global save file of the test's data folder.
    static void NewRun() {
        // Replacing the instance drops what was held in memory, so a value seen afterwards was
        // loaded by init from the file.
        QX::LocalDataManager::SetInstance(std::make_unique<QX::LocalDataManager>());
        QX::LocalDataManager::Instance().init();
    }
    // The suit each entry's figure wears; 0 where the entry has no figure.
    static std::vector<int> Figures(UiRoad& road) {
        std::vector<int> out;
        // The order is that of the road, so index i stands for entry i + 1, and 0 can be told from
        // any suit number.
        for (auto& item : road.roadItems) out.push_back(item->figure ? item->figure->roleid : 0);
        return out;
    }
    // Each image under `node` with the picture it draws ("" for none), in tree order.
    static void Pictures(eng::Node& node, std::vector<std::string>& out) {
        // A node is written before its children, so two lists match only when names, pictures and
        // order all match. An image without a picture leaves a string that ends in a colon, which
        // the closing test relies on.
        if (auto* image = node.GetComponent<eng::Image>())
            out.push_back(node.name() + ":" + (image->sprite ? image->sprite->name() : ""));
        for (const auto& child : node.children()) Pictures(*child, out);
    }
    static std::vector<std::string> Pictures(UiRoad& road) {
        std::vector<std::string> out;
        Pictures(road.node(), out);
        return out;
    }
    // Type 0 is locked, 1 is reached and can be claimed, 2 is received.
    static std::vector<int> Types(UiRoad& road) {
        std::vector<int> out;
        for (auto& item : road.roadItems) out.push_back(item->type);
        return out;
    }
};

// The thousands are cut, not rounded: 1999 / 1000 gives 1k. Below 1000 the number is shown as it
// is, and the largest int must pass without overflow.
TEST(UiRoadText, FansNeededInWholeThousands) {
    for (const auto& [need, shown] : {std::pair{0, "0"},
                                      {999, "999"},
                                      {1000, "1k"},
                                      {1500, "1k"},
                                      {1999, "1k"},
                                      {2000, "2k"},
                                      {2147483647, "2147483k"}}) {
        EXPECT_EQ(UiRoad::RoadItem::FansText(need), shown);
    }
}

// An entry is received when its number is among the claims, claimable when only its threshold is
// reached, and locked otherwise. Claims count from 1: with 1000 fans and claim 2, entries 1 and 3
// are claimable, entry 2 is received, and entry 4 at 1500 stays locked.
TEST_F(UiRoadTest, EntriesFollowTheFansAndTheSavedClaims) {
    // Thresholds 100, 300, 800, 1500, 3000, ...
    struct Case {
        int fans;
        std::vector<int> claims, types;
    };
    const Case cases[] = {
        {-20, {}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {99, {}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {1000, {2}, {1, 2, 1, 0, 0, 0, 0, 0, 0, 0}},
        {999999, {1, 10}, {2, 1, 1, 1, 1, 1, 1, 1, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("fans " + std::to_string(c.fans));
        PlayerData::Fans = c.fans;
        // The claims are stored before SetShow so that the drawing finds them.
        EaseUse::SetGlobleData(UiRoad::kClaimsKey, eng::IntList(c.claims.begin(), c.claims.end()));
        UiRoad* road = UiRoad::Ins();
        ASSERT_NE(road, nullptr);
        road->SetShow(0);
        // A road shown again reveals newly reached entries only when the bar arrives, so the types
        // are read after that.
        RunFor(2.0f);
        EXPECT_EQ(Types(*road), c.types);
        for (int i = 0; i < UiRoad::kEntries; ++i) {
            eng::Node& entry = *road->roadItems[i]->GetNode();
            EXPECT_EQ(Active(entry, "Bt_Get"), c.types[i] == 1);
            EXPECT_EQ(Active(entry, "Bt_Dress"), c.types[i] == 2);
            EXPECT_EQ(Active(entry, "icon_noget"), c.types[i] == 0);
        }
        road->Hide();
    }
    EXPECT_FLOAT_EQ(UiRoad::BarFill(0), 0.0f);
    // Entries share the bar evenly whatever their thresholds: 300 is the second of ten, so 0.2.
    // Halfway from 300 to 800, at 550, half a step is added: 0.2 + 0.05 = 0.25. Fans past the last
    // entry stop at 1.
    EXPECT_FLOAT_EQ(UiRoad::BarFill(300), 0.2f);
    EXPECT_FLOAT_EQ(UiRoad::BarFill(550), 0.25f);
    EXPECT_FLOAT_EQ(UiRoad::BarFill(1 << 30), 1.0f);
}

TEST_F(UiRoadTest, AClaimSurvivesARestartAndIsNeverTakenTwice) {
    PlayerData::Fans = 350;
    UiRoad* road = UiRoad::Ins();
    road->SetShow(0);
    // No time passes before the press: on its first showing the road draws reached entries as
    // claimable at once.
    ASSERT_TRUE(Press(*road->roadItems[1]->GetNode(), "Bt_Get"));
    // Suit 20002's pieces but its body pair reach the wardrobe.
    for (int item : {100001, 101001, 102001, 103904, 108905, 109906}) {
        EXPECT_TRUE(DressData::Instance().GetUnlockID(item)) << item;
    }
    EXPECT_FALSE(DressData::Instance().GetUnlockID(99001));
    EXPECT_EQ(growCuts, std::vector<int>{20002});
    EXPECT_EQ(road->roadItems[1]->type, 2);
    // ClickGet is called directly because the button is hidden by now, so the method itself must
    // refuse. The same holds for entry 5, whose threshold of 3000 is above the 350 fans.
    road->roadItems[1]->ClickGet();
    EXPECT_EQ(growCuts.size(), 1u) << "a received entry is not claimed again";
    road->roadItems[4]->ClickGet();
    EXPECT_EQ(growCuts.size(), 1u) << "a locked entry cannot be claimed";
    // The claim has to be in the file before NewRun throws the manager away.
    QX::LocalDataManager::Instance().SyncGlobleData();

    NewRun();
    UiRoad::_ins->SetShow(0);
    EXPECT_EQ(Types(*UiRoad::_ins.get()), (std::vector<int>{1, 2, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(UiRoad::Claims(), std::vector<int>{2});
}

TEST_F(UiRoadTest, ReachedEntriesAreRevealedAsTheBarArrivesAndTheBarKeepsItsFill) {
    PlayerData::Fans = 120;
    UiRoad* road = UiRoad::Ins();
    road->SetShow(0);
    // This fill is kept for the second opening, where the bar must start from it and not from the
    // new fans.
    const float first = road->lastslfloat;
    EXPECT_FLOAT_EQ(first, UiRoad::BarFill(120));
    EXPECT_EQ(road->roadItems[1]->type, 0);
    road->ClickClose();
    RunFor(0.6f);
    EXPECT_FALSE(road->node().activeSelf());

    PlayerData::Fans = 900;
    road->SetShow(0);
    EXPECT_FLOAT_EQ(road->slin->fillAmount, first) << "the bar opens at its last fill";
    EXPECT_EQ(road->roadItems[1]->type, 0) << "drawn locked until the bar arrives";
    // The reveal falls between 1.4 and 1.6 seconds after opening. Entries 2 and 3, at 300 and 800
    // fans, turn claimable together, and their effect is over by 2.7.
    RunFor(1.4f);
    EXPECT_EQ(road->roadItems[1]->type, 0);
    RunFor(0.2f);
    EXPECT_EQ(road->roadItems[1]->type, 1);
    EXPECT_EQ(road->roadItems[2]->type, 1);
    EXPECT_TRUE(road->roadItems[1]->AniRoot->activeSelf());
    RunFor(1.1f);
    EXPECT_FALSE(road->roadItems[1]->AniRoot->activeSelf());
    EXPECT_FLOAT_EQ(road->lastslfloat, UiRoad::BarFill(900));
    road->ClickClose();
    RunFor(0.6f);
    road->SetShow(0);
    EXPECT_FLOAT_EQ(road->slin->fillAmount, UiRoad::BarFill(900));
    // An entry number outside the road is ignored.
    road->StartRoutine(road->WaitToSet(0, 11, 0.5f, 0.1f));
    // The wait outlasts the 0.5 and 0.1 seconds passed to the routine, so the unknown entry has
    // been reached and logged.
    RunFor(0.7f);
    EXPECT_TRUE(Logged("no road entry 11", eng::LogLevel::Error));
}

TEST_F(UiRoadTest, AClosedRoadHoldsNoPicturesAndShowsTheSameOnesWhenOpenedAgain) {
    PlayerData::Fans = 900;
    UiRoad* road = UiRoad::Ins();
    road->SetShow(0);
    // Both snapshots are taken after the reveals have ended, so a running effect cannot make them
    // differ.
    RunFor(3.0f);
    const std::vector<std::string> shown = Pictures(*road);
    // Without this check, two lists of empty images would compare equal as well.
    EXPECT_NE(std::find(shown.begin(), shown.end(), "UiRoot:road_card"), shown.end());
    road->ClickClose();
    RunFor(0.6f);
    for (const std::string& picture : Pictures(*road)) EXPECT_EQ(picture.back(), ':') << picture;
    road->SetShow(0);
    RunFor(3.0f);
    EXPECT_EQ(Pictures(*road), shown);
}

TEST_F(UiRoadTest, OnlyEntriesOnScreenShowTheirSuitAndClosingReleasesEveryFigure) {
    PlayerData::Fans = 3200;
    UiRoad* road = UiRoad::Ins();
    road->SetShow(0);
    // Figures are made one per frame to spread the cost, so after a single frame exactly one entry
    // has its suit.
    RunFrames(1);
    int made = 0;
    for (int suit : Figures(*road)) made += suit != 0;
    EXPECT_EQ(made, 1) << "one figure a frame";
    RunFor(0.6f);
    const std::vector<int> top = Figures(*road);
    for (int i = 0; i < UiRoad::kEntries; ++i) {
        const int suit = GlobalExcelData::trophyExcelData.GetTrophyExcelItem(i + 1)->PeopleID;
        // Entries 1 to 6 are on screen at the top and must wear the suit the table gives them; the
        // rest hold none.
        EXPECT_EQ(top[i], i < 6 ? suit : 0) << "entry " << i + 1;
    }
    // Scrolling brings entries 5 to 10 into view. Entries 5 and 6 already have figures, so four
    // new ones are due, and ten frames are enough. Entries 1 to 4 must give theirs up.
    road->moveroot->rect().anchoredPosition.y = 2330 - 1220;
    RunFrames(10);
    const std::vector<int> bottom = Figures(*road);
    for (int i = 0; i < UiRoad::kEntries; ++i) EXPECT_EQ(bottom[i] != 0, i >= 4) << i + 1;
    road->ClickClose();
    RunFor(0.6f);
    EXPECT_EQ(Figures(*road), std::vector<int>(UiRoad::kEntries, 0));
    // Clearing the figure pointers is not enough; the nodes under the root have to go too.
    EXPECT_EQ(road->roadItems[9]->figureroot->children().size(), 0u) << "the rigs are gone";
}

}  // namespace
