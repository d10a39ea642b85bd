/*
 * Plays the dress-up panel and its purchase popup with taps and frames, and compares the views of
 * one outfit: the map in the rig data, the pictures on the skeleton's slots and the check marks on
 * the cells. A tap changes the rig data first, and pictures, marks and score have to follow.
 * Opening and zooming raise a blocker, so the helpers wait for it to drop before they go on. Video
 * rewards arrive some frames after the tap; tests that need to act in between call the handlers
 * directly.
 */
#include "game/dress/DressPanel.h"

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/EaseUse.h"
#include "game/dress/AffirmPanel.h"
#include "game/dress/DressAssetsPath.h"
#include "game/dress/DressItemPool.h"
#include "game/dress/DressRegistration.h"
#include "game/dress/TypeItem.h"
#include "game/foundation/EventCenter.h"
#include "game/store/panels/UiShop.h"
#include "tests/game/dress/DressPanelFixture.h"

namespace {

// Adds readers for what the panel currently shows. They look the nodes up again at each call,
// because tabs and cells change while a test runs. Root and Worn dereference people, so Open or
// the test itself must have set it first.
class DressPanelTest : public test::DressPanelTest {
  protected:
    std::vector<std::string> TabNames() const {
        std::vector<std::string> out;
        for (const auto& child : Find("panel/DressType/Viewport/Content")->children())
            if (child->IsAlive()) out.push_back(child->name());
        return out;
    }
    // Cells parked for reuse must not count, hence the check for active nodes. Each cell's name is
    // its item id, and std::stoi would throw on a name that is not a number.
    std::vector<int> ShownCells() const {
        std::vector<int> out;
        for (const auto& child : Find("panel/ItemScroll/Viewport/Content")->children())
            if (child->IsAlive() && child->activeSelf()) out.push_back(std::stoi(child->name()));
        return out;
    }
    bool Highlighted(int slot) const {
        const eng::Node* check =
            Find("panel/DressType/Viewport/Content/" + std::to_string(slot) + "/check");
        return check && check->GetComponent<eng::CanvasGroup>()->alpha == 1;
    }
    eng::Node& Root() const { return *people->trans; }
    int Worn(int slot) const { return people->rigData->GetDressItemID(slot); }
};

TEST_F(DressPanelTest, OpensOnTheBodyTabWithTheTabsThePlayerHasReachedAndZoomsByTab) {
    DressPanel* panel = DressPanel::Ins();
    ASSERT_NE(panel, nullptr);
    // The character is set up by hand because Open waits until the blocker is down, and the
    // slide-in checked next would already be over.
    people = &MakePeople();
    panel->Show();
    EXPECT_TRUE(Blocked());  // sliding in
    RunFor(0.3f);
    EXPECT_TRUE(Blocked());
    WaitReady();
    // Tab 105 and the tabs from 109 up are missing: a new player has not reached the coat or the
    // accessories.
    EXPECT_EQ(TabNames(), (std::vector<std::string>{"99", "100", "101", "102", "103", "104", "106",
                                                    "107", "108"}));
    EXPECT_TRUE(Highlighted(99));
    EXPECT_FALSE(Highlighted(100));
    EXPECT_EQ(ShownCells(), (std::vector<int>{99001, 99002, 99003, 99004, 99005}));
    EXPECT_NEAR(eng::GetLocalPosition(Root()).y, 200, 0.01f);  // full body
    EXPECT_NEAR(Root().rect().localScale.x, 0.85f, 1e-4f);
    EXPECT_EQ(Find("leftPanel")->rect().anchoredPosition.x, 100);
    EXPECT_EQ(Find("rightPanel/saveBtn/label")->GetComponent<eng::Text>()->text, "Save");

    // Going from full body to close up moves the root from y 200 to -200 and doubles its scale
    // from 0.85 to 1.7. OpenTab returns after the zoom, so the end values can be compared.
    OpenTab(100);  // hair: close up
    EXPECT_TRUE(Highlighted(100));
    EXPECT_FALSE(Highlighted(99));
    EXPECT_EQ(ShownCells().size(), 12u);
    EXPECT_NEAR(eng::GetLocalPosition(Root()).y, -200, 0.01f);
    EXPECT_NEAR(Root().rect().localScale.x, 1.7f, 1e-4f);
    OpenTab(100);  // the open tab: nothing happens
    EXPECT_FALSE(Blocked());

    // Hair (12) -> mouth (5) parks 7 cells; back to hair reuses them, no new cell is made.
    const std::size_t parkedBefore = DressItemPool::Instance().ParkedCount();
    OpenTab(102);
    EXPECT_FALSE(Blocked());  // still close up: no zoom
    EXPECT_EQ(ShownCells().size(), 5u);
    EXPECT_EQ(DressItemPool::Instance().ParkedCount(), parkedBefore + 7);
    OpenTab(100);
    EXPECT_EQ(DressItemPool::Instance().ParkedCount(), parkedBefore);

    // The dress tab: suit dresses stay hidden and take no place; a suit won shows its piece.
    OpenTab(103);
    EXPECT_EQ(ShownCells().size(), 12u);
    DressData::Instance().SaveSuitID(20002);
    // The grid is filled when a tab opens, and tapping the open tab does nothing. The detour over
    // tab 104 is what makes the dress tab pick up the suit piece.
    OpenTab(104);
    OpenTab(103);
    const auto shown = ShownCells();
    EXPECT_NE(std::find(shown.begin(), shown.end(), 103904), shown.end());

    // The next opening after progress has the new slots.
    panel->Hide();
    // Hide needs a frame before the old panel is gone; Open then gets a new panel, whose tabs are
    // chosen by the level set here.
    RunFrames(1);
    PlayerData::Level = 5;  // small case 17: every slot
    Open();
    EXPECT_EQ(TabNames().size(), 16u);
}

TEST_F(DressPanelTest, TheBlockerComesDownWithoutACharacterToZoom) {
    Open(false);
    EXPECT_FALSE(Blocked());
    // Plain Tap does not wait for the blocker as OpenTab would, so a blocker left up by a zoom
    // that has nothing to move would be caught here.
    Tap("panel/DressType/Viewport/Content/100");
    EXPECT_FALSE(Blocked());
}

// The clash, cover and default rules, tap by tap on the player (hair 100001, tee 104001 with
// sleeves, jeans 106001, sneakers 108001). A tap on a worn item takes it off (-id).
TEST_F(DressPanelTest, ClashCoverAndDefaultRulesTapByTap) {
    // Each step starts from the outfit the step before left, so the order of the table matters.
    // The map and shown lists name only the slots a step is about; -1 in the map is an empty slot.
    struct Step {
        const char* what;
        int id;  // > 0 wear, < 0 take off (both a tap on the cell)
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
        {"the tee back", 104001, {{104, 104001}}, {{"lsts_armR_up", 104001}}},
        {"a coat, then a new shirt under it stays covered", 105001, {{105, 105001}}, {}},
        {"the tee again under the coat", 104002, {{104, 104002}}, {{"lsts_armR_up", 0}}},
        {"coat off shows the new shirt's sleeves",
         -105001,
         {{105, -1}},
         {{"lsts_armR_up", 104002}, {"lsts_body", 104002}}},
        {"a dress takes the shirt and jeans off",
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
        {"the default hair taken off comes back",
         -100001,
         {{100, 100001}},
         {{"hair_front", 100001}}},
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
    // With ads on, a tap on a video-locked item would wait for a reward. Turning them off lets
    // every tap in the table take effect at once.
    SetMovie(false);
    PlayerData::Level = 2;  // small case 5: coat and head accessory tabs
    Open();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // The sign only tells the reader which way the step goes. The tap is the same, and whether
        // the item goes on or off depends on what is worn.
        const int id = std::abs(step.id);
        TapItem(id);
        RunFrames(1);
        for (const auto& [slot, item] : step.map) EXPECT_EQ(Worn(slot), item) << "slot " << slot;
        for (const auto& [slot, item] : step.shown) {
            if (item == 0) {
                EXPECT_EQ(Shown(*people, slot), "") << slot;
            } else {
                EXPECT_TRUE(ShowsItem(*people, slot, item)) << slot << ": " << Shown(*people, slot);
            }
        }
        // Only the worn cell of the open tab is checked.
        for (int shown : ShownCells()) {
            const DressItem* cell = Cell(shown);
            // Alpha gives -1 for a missing mark, so a cell without one fails here and does not
            // pass as unchecked.
            EXPECT_EQ(Alpha(cell->check), Worn(cell->dressData->SlotID) == shown ? 1 : 0) << shown;
        }
    }
}

TEST_F(DressPanelTest, RandomIsSeededFromShownUnlockedItemsAndKeepsTheColour) {
    Open();
    people->rigData->PutDressIDForType(1, 4);
    std::vector<DressDic> first;
    for (int run = 0; run < 2; ++run) {
        // Each run restarts the generator, and the second one starts from the outfit the first
        // left on. The six outfits must match all the same.
        eng::Random::Seed(2024);
        for (int i = 0; i < 6; ++i) {
            Tap("rightPanel/randomBtn");
            if (run == 0) {
                first.push_back(people->rigData->DressBodyDataDic);
            } else {
                EXPECT_EQ(people->rigData->DressBodyDataDic, first[i]) << i;
            }
        }
    }
    for (const auto& [slot, item] : people->rigData->DressBodyDataDic) {
        if (slot == 1) {
            EXPECT_EQ(item, 4);
        } else if (item != -1) {
            const auto* row = GlobalExcelData::dressUpExcelData.GetDressUpExcelItem(item);
            EXPECT_EQ(row->Show, 1);
            EXPECT_EQ(row->UnlockType, 0);
        }
    }
    // The pictures follow the map.
    EXPECT_TRUE(ShowsItem(*people, "head", Worn(99)));
    EXPECT_TRUE(ShowsItem(*people, "eyes", Worn(101)));
    EXPECT_TRUE(ShowsItem(*people, "mouth", Worn(102)));
}

TEST_F(DressPanelTest, VideoLockedItemUnlocksOnceAndIsWornEvenWhenTappedTwice) {
    Open();
    OpenTab(100);
    ASSERT_NE(Cell(100007), nullptr);
    EXPECT_TRUE(Cell(100007)->Locked());
    EXPECT_FALSE(Cell(100011)->Locked());  // diamond items are free in the wardrobe
    // Two taps before the reward: one video, the item worn once.
    DressPanel::_ins->OnItemTap(*Cell(100007));
    DressPanel::_ins->OnItemTap(*Cell(100007));
    EXPECT_EQ(Worn(100), 100001);  // nothing before the reward
    for (int i = 0; i < 10; ++i) RunFrames(1);
    // A tap on a worn item normally takes it off. That the hair is still on shows that the second
    // tap was dropped and not replayed after the reward.
    EXPECT_EQ(Worn(100), 100007);
    EXPECT_FALSE(Cell(100007)->Locked());
    EXPECT_EQ(Alpha(Cell(100007)->check), 1);
    EXPECT_EQ(DressData::Instance().UnlockList, (eng::IntList{100007}));
    // Written through: a new process reads it from the file.
    OpenStore();
    EXPECT_EQ(EaseUse::GetGlobleData(DressAssetsPath::UnlockDressList, eng::IntList{}),
              (eng::IntList{100007}));

    // A locked item already worn (a saved outfit) stays on after its video.
    OpenTab(103);
    people->TakeOn(103006, true);
    // TakeOn changes the character behind the panel's back, so the check marks have to be
    // refreshed by hand.
    DressData::Instance().UpdateDressItemSelect();
    ASSERT_TRUE(Cell(103006)->Locked());
    TapItem(103006);
    for (int i = 0; i < 10; ++i) RunFrames(1);
    EXPECT_EQ(Worn(103), 103006);
    EXPECT_TRUE(DressData::Instance().GetUnlockID(103006));
}

TEST_F(DressPanelTest, WithoutAdsNothingIsLocked) {
    SetMovie(false);
    Open();
    OpenTab(100);
    EXPECT_FALSE(Cell(100007)->Locked());
    // The same hair had to wait for its video in the test above; here the tap alone puts it on.
    TapItem(100007);
    EXPECT_EQ(Worn(100), 100007);
}

TEST_F(DressPanelTest, ALateRewardGrantsTheTappedItemAfterATabSwitchAndAfterThePanelWent) {
    Open();
    OpenTab(100);
    // The reward comes on a later frame; by then the player has switched tabs.
    DressPanel::_ins->OnItemTap(*Cell(100007));
    // The tab is clicked through its handler and no frame runs in between, so the switch surely
    // comes before the reward.
    for (const auto& tab : DressData::Instance().TypeList)
        if (tab->index == BigEquipType::Face) tab->OnClick();
    EXPECT_EQ(Cell(100007), nullptr);  // the cell shows a face now
    for (int i = 0; i < 10; ++i) RunFrames(1);
    // The grant has to go by the item id taken at the time of the tap. Going by the cell would
    // unlock the face it shows now.
    EXPECT_TRUE(DressData::Instance().GetUnlockID(100007));
    EXPECT_EQ(Worn(100), 100001);  // unlocked, not forced on
    EXPECT_EQ(Worn(101), 101001);

    // ... or has left the panel.
    WaitReady();
    OpenTab(103);
    ASSERT_TRUE(Cell(103006)->Locked());
    DressPanel::_ins->OnItemTap(*Cell(103006));
    DressPanel::_ins->Hide();
    for (int i = 0; i < 10; ++i) RunFrames(1);
    // With the panel gone its instance pointer is null, so the reward must reach the unlock list
    // without going through the panel.
    EXPECT_EQ(DressPanel::_ins.get(), nullptr);
    EXPECT_TRUE(DressData::Instance().GetUnlockID(103006));
    EXPECT_EQ(Worn(103), -1);
}

TEST_F(DressPanelTest, SaveThenRestartLoadsTheSameOutfitFromTheSaveFile) {
    int menus = 0;
    // The link keeps a reference to the local counter and must not be called after this test body;
    // TearDown clears the links.
    DressLinks::Get().showMainMenu = [&] { ++menus; };
    Open();
    TapItem(100003);
    TapItem(106002);
    const eng::IntMap worn = people->rigData->ToIntMap();
    Tap("rightPanel/saveBtn");
    Tap("rightPanel/saveBtn");  // a second press before the clouds cover: ignored
    EXPECT_EQ(PlayerData::dresssavenub, 1);
    // Three seconds cover the whole cloud transition, in which the panel is removed and the menu
    // shown. The single menu call shows that the second press started no transition of its own.
    RunFor(3.0f);
    EXPECT_EQ(DressPanel::_ins.get(), nullptr);
    EXPECT_EQ(manager->PanelDic.count(DressPanel::LoadPath), 0u);
    EXPECT_EQ(menus, 1);
    // The panel had moved and scaled the character for its zoom; leaving must put it back to y 0
    // and scale 1 for the menu.
    EXPECT_NEAR(eng::GetLocalPosition(*people->trans).y, 0, 0.01f);
    EXPECT_NEAR(people->trans->rect().localScale.x, 1, 1e-4f);
    // The fallback is false, so true can only come from a value that saving wrote.
    EXPECT_TRUE(EaseUse::GetGlobleData(DressAssetsPath::FirstInitDress, false));

    OpenStore();  // quit and start: what is on disk
    ResetWardrobe();
    DressData::Instance().Init();
    EXPECT_EQ(DressData::Instance().MainBodyDataDic, worn);
}

TEST_F(DressPanelTest, ResetGoesToTheInitialOutfitAndBackRestoresTheLastSave) {
    std::function<void()> leave;
    int tips = 0;
    DressLinks::Get().showTip = [&](const std::string& key, int type, std::function<void()> next) {
        EXPECT_EQ(key, "1026");
        EXPECT_EQ(type, 4);
        ++tips;
        // The callback is kept and not run, so the test decides when the player agrees to leave.
        // The first back press never uses it, which is the "Keep dressing" answer.
        leave = std::move(next);
    };
    // This has to happen before Open, which copies the dictionary into the character's rig data.
    DressData::Instance().MainBodyDataDic[100] = 100005;  // last saved: hair 100005
    Open();
    TapItem(101003);
    Tap("rightPanel/resetBtn");
    DressDic initial =
        RigItemData::ParseDressing(GlobalExcelData::peopleExcelData.GetInitialDressUp(10000));
    EXPECT_EQ(people->rigData->DressBodyDataDic, initial);
    EXPECT_TRUE(ShowsItem(*people, "hair_front", 100001));
    // A random outfit makes it likely that the character differs from the last save in many slots,
    // so the restore below has something to undo.
    Tap("rightPanel/randomBtn");

    Tap("leftPanel/backBtn");  // "Keep dressing": the tip just closes
    EXPECT_EQ(tips, 1);
    EXPECT_NE(DressPanel::_ins.get(), nullptr);
    Tap("leftPanel/backBtn");  // "Leave"
    ASSERT_TRUE(leave);
    // Running the callback twice imitates a double press on the tip; the second run must not
    // disturb the leaving already under way.
    leave();
    leave();
    RunFor(3.0f);
    EXPECT_EQ(DressPanel::_ins.get(), nullptr);
    EXPECT_EQ(people->rigData->ToIntMap(), DressData::Instance().MainBodyDataDic);
    EXPECT_TRUE(ShowsItem(*people, "hair_front", 100005));
}

TEST_F(DressPanelTest, DressScoreFollowsTheTaps) {
    Open();
    DressPanel& panel = *DressPanel::_ins;
    EXPECT_FALSE(panel.IsOneLiveEnd());
    EXPECT_EQ(DressData::Instance().score, 30);
    TapItem(100011);  // premium hair: 12 instead of 5
    // 30 - 5 + 12 = 37. IsOneLiveEnd is not called again, so the tap itself has to bring the score
    // up to date.
    EXPECT_EQ(DressData::Instance().score, 37);
}

TEST_F(DressPanelTest, ClosedPanelIsNeverBuiltByOthersAndHearsNoEvents) {
    RegisterDress();
    UiShop::Links& shop = UiShop::links();
    Open();
    EXPECT_TRUE(shop.dressPanelActive());
    DressPanel::_ins->Hide();
    RunFrames(1);
    // Everything in the panel that listened must have unsubscribed by now; otherwise the broadcast
    // below would call into objects that are gone.
    EXPECT_EQ(EventCenter::ListenerCount(DressEnumType::UpdateDressGroup), 0u);
    EventCenter::Broadcast(DressEnumType::UpdateDressGroup, BigEquipType::Hair);
    // The shop closing, and a popup closing, refresh the dress-up panel only when one is open.
    shop.updateDressItemSelect();
    shop.isOneLiveEnd();
    EXPECT_FALSE(shop.dressPanelActive());
    AffirmPanel* popup = AffirmPanel::Ins();
    ASSERT_NE(popup, nullptr);
    popup->SetShow(100011, people->rigData->ToIntMap());
    popup->OnClose();
    RunFor(0.6f);
    // Ins would build a panel when there is none, so the test looks at _ins and the manager's
    // dictionary, which only report what exists.
    EXPECT_EQ(DressPanel::_ins.get(), nullptr);
    EXPECT_EQ(manager->PanelDic.count(DressPanel::LoadPath), 0u);

    // The shop's suits: unlocked without their body pair, worn by the main character.
    DressData::Instance().SaveSuitID(20002);
    EXPECT_TRUE(DressData::Instance().GetUnlockID(103904));
    RigPeopleItem* main = DressData::Instance().GetRig();
    ASSERT_NE(main, nullptr);
    // Given a suit id, DressBody puts on the suit's pieces; the dress 103904 must then be both in
    // the map and on the skeleton.
    main->DressBody(20002);
    EXPECT_EQ(Worn(103), 103904);
    EXPECT_TRUE(ShowsItem(*people, "dress_body", 103904));
}

TEST_F(DressPanelTest, AffirmPanelSpendsOncePerOfferAndCloseRestoresTheDressing) {
    Open();
    // This copy is the outfit the popup goes back to when the offer is declined. It must be taken
    // before TakeOn puts the offered hair on as a preview.
    const eng::IntMap before = people->rigData->ToIntMap();
    AffirmPanel* popup = AffirmPanel::Ins();
    ASSERT_NE(popup, nullptr);
    const std::string at = "AffirmPanel/panel/ItemScroll/bg/";
    const auto gold = [&] {
        return manager->node().Find(at + "goldBtn")->GetComponent<eng::Button>();
    };

    // One diamond short of the price of 500: the button is disabled and carries the grey material.
    PlayerData::Diamond = 499;
    people->TakeOn(100011, false);
    popup->SetShow(100011, before);
    EXPECT_FALSE(gold()->interactable);
    EXPECT_NE(manager->node().Find(at + "goldBtn")->GetComponent<eng::Image>()->material, nullptr);
    EXPECT_EQ(manager->node().Find(at + "goldBtn/Text")->GetComponent<eng::Text>()->text, "500");
    popup->OnClose();
    RunFor(0.6f);
    EXPECT_EQ(people->rigData->ToIntMap(), before);
    EXPECT_FALSE(ShowsItem(*people, "hair_front", 100011));

    // Exactly the price is enough. The popup is hidden and reused, not rebuilt, so SetShow must
    // also undo the disabled state and the grey material of the first offer.
    PlayerData::Diamond = 500;
    people->TakeOn(100011, false);
    popup->SetShow(100011, before);
    RunFor(0.6f);
    EXPECT_TRUE(gold()->interactable);
    EXPECT_EQ(manager->node().Find(at + "goldBtn")->GetComponent<eng::Image>()->material, nullptr);
    // 1200 would pay for two purchases, so a double spend would show as 200 and could not be
    // hidden by a lack of diamonds. One purchase leaves 1200 - 500 = 700.
    PlayerData::Diamond = 1200;
    popup->OnGold();
    popup->OnGold();  // during the slide-out
    // Closing after the purchase must not bring back the earlier outfit: the hair is paid for and
    // stays on.
    popup->OnClose();
    RunFor(0.6f);
    EXPECT_EQ(PlayerData::Diamond, 700);
    EXPECT_EQ(Worn(100), 100011);
    EXPECT_TRUE(DressData::Instance().GetUnlockID(100011));
    EXPECT_FALSE(manager->node().Find("AffirmPanel")->activeSelf());
}

}  // namespace
