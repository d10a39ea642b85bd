/*
 * Opens the outfit shop over its real panel and checks what each entry offers, what a purchase
 * changes and what wearing a suit does. Each entry depends on the diamonds and the list of owned
 * outfits in PlayerData, and is redrawn when the diamond event is broadcast. A purchase charges,
 * records and unlocks together or not at all. Wearing closes the shop, dresses the main character
 * if there is one and calls the dress-up link. PlayerData, DressData and the links are static, so
 * the fixture resets them around each test.
 */
#include "game/store/panels/UiShop.h"

#include <gtest/gtest.h>

#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerData.h"
#include "game/dress/DressData.h"
#include "game/dress/RigItemData.h"
#include "game/dress/RigPeopleItem.h"
#include "game/foundation/EventCenter.h"
#include "game/foundation/EventNames.h"
#include "game/photo/GrowCutPanel.h"
#include "tests/game/photo/PanelScene.h"

namespace {

// Node path up to the entries; an entry's index and then a child's name are appended.
constexpr const char* kEntry = "UiShop/UiRoot/ScrollView/Viewport/Content/";

class UiShopTest : public test::PanelScene {
  protected:
    void SetUp() override {
        PanelScene::SetUp();
        // Purchases and unlocks are static and would otherwise carry over from another test,
        // making entries look owned. They are cleared before the scene opens.
        PlayerData::hasshop.clear();
        DressData::Instance().UnlockList.clear();
        UiShop::links() = {};
        UiShop::links().dressPanelActive = [] { return false; };
        UiShop::links().clickDressUp = [this] { ++dressUps; };
        Open();
    }
    void TearDown() override {
        // The link captures this fixture, so it must be dropped before the fixture is destroyed.
        UiShop::links() = {};
        PlayerData::hasshop.clear();
        PanelScene::TearDown();
    }

    UiShop& OpenShop(int diamonds) {
        // The diamonds are set before the panel is shown, so its entries are first drawn against
        // this balance.
        PlayerData::Diamond = diamonds;
        UiShop* shop = UiShop::Ins();
        EXPECT_NE(shop, nullptr);
        shop->SetShow(-1);
        RunFor(0.6f);
        return *shop;
    }

    // Which of buy / no-buy / wear entry `i` offers.
    std::string Offer(int i) {
        const std::string e = kEntry + std::to_string(i) + "/";
        // Matching buttons are appended, not chosen, so an entry that wrongly showed two of them
        // would give a text such as "buynobuy" and fail the comparison.
        std::string offer;
        if (Active(e + "Bt_Buy")) offer += "buy";
        if (Active(e + "Bt_NoBuy")) offer += "nobuy";
        if (Active(e + "Bt_Dress")) offer += "wear";
        if (Active(e + "Mask") && Active(e + "geticon")) offer += "+owned";
        return offer;
    }

    // Whether every piece of suit `suit` but its body pair is unlocked.
    static bool SuitUnlocked(int suit) {
        // The suit must exist in the people table, because the row is used without a check.
        const auto* row = GlobalExcelData::peopleExcelData.GetPeopleExcelItem(suit);
        const DressDic pieces = RigItemData::ParseDressing(row->InitialDressUp);
        // Index 0 is the body pair and is skipped, as are slots whose item is not above 0. A suit
        // with nothing but a body pair does not count as unlocked.
        for (std::size_t i = 1; i < pieces.size(); ++i)
            if (pieces[i].second > 0 && !DressData::Instance().GetUnlockID(pieces[i].second))
                return false;
        return pieces.size() > 1;
    }

    int dressUps = 0;
};

TEST_F(UiShopTest, EntriesShowTheSheetsOutfitsAndWhatCanBePaid) {
    UiShop& shop = OpenShop(450);
    EXPECT_FLOAT_EQ(eng::GetLocalPosition(*shop.content).y, UiShop::kContentTop);
    const auto& rows = GlobalExcelData::dressShopExcelData.items;
    ASSERT_EQ(rows.size(), 8u);
    for (int i = 0; i < UiShop::kEntries; ++i) {
        SCOPED_TRACE(i);
        // Compares addresses: an entry points at its row in the shared table and holds no copy, so
        // the table must not be reallocated while the shop is in use.
        EXPECT_EQ(shop.shopItems[i]->m_DressShopExcelItem, &rows[i]) << "sheet order";
        EXPECT_EQ(shop.shopItems[i]->buynub->text, std::to_string(rows[i].Price));
        EXPECT_FALSE(shop.shopItems[i]->itemname->text.empty());
    }
    // With 450 diamonds the first entry costs less, the second exactly 450 and the third more.
    EXPECT_EQ(Offer(0), "buy");
    EXPECT_EQ(Offer(1), "buy") << "a price equal to the diamonds is affordable";
    EXPECT_EQ(Offer(2), "nobuy");

    PlayerData::Diamond = 449;
    // Assigning the field alone does not announce the change; the broadcast makes the entries
    // refresh.
    EventCenter::Broadcast(CommonEventName::UpdateDiamond);
    EXPECT_EQ(Offer(1), "nobuy") << "refreshed when the diamonds change";

    // Outfit ids start at 1 while entries start at 0, so id 3 is the entry with index 2.
    PlayerData::hasshop = {3};
    PlayerData::Diamond = 0;
    EventCenter::Broadcast(CommonEventName::UpdateDiamond);
    EXPECT_EQ(Offer(2), "wear+owned") << "owned whatever the diamonds";
}

TEST_F(UiShopTest, APurchaseChargesOnceRecordsAndCelebrates) {
    UiShop& shop = OpenShop(500);
    Press(std::string(kEntry) + "0/Bt_Buy");
    // The first outfit costs 300: 500 - 300 = 200, which no longer covers the second at 450.
    EXPECT_EQ(PlayerData::Diamond, 200);
    EXPECT_EQ(PlayerData::hasshop, eng::IntList{1});
    EXPECT_TRUE(SuitUnlocked(20001));
    EXPECT_FALSE(SuitUnlocked(20002));
    EXPECT_EQ(Offer(0), "wear+owned");
    EXPECT_EQ(Offer(1), "nobuy") << "every entry is refreshed after a buy";
    ASSERT_NE(GrowCutPanel::_ins.get(), nullptr);
    EXPECT_TRUE(GrowCutPanel::_ins->node().activeSelf()) << "the cut-in plays";

    // A second tap before the refresh, and a stale "buy" the diamonds no longer cover.
    const auto& rows = GlobalExcelData::dressShopExcelData.items;
    // Buy is called directly, past the buttons, so it has to repeat the checks itself: the first
    // row is already owned and the second costs more than the 200 left.
    EXPECT_FALSE(shop.Buy(rows[0]));
    EXPECT_FALSE(shop.Buy(rows[1]));
    EXPECT_EQ(PlayerData::Diamond, 200) << "charged once";
    EXPECT_EQ(PlayerData::hasshop, eng::IntList{1});
    EXPECT_FALSE(SuitUnlocked(20002)) << "nothing unlocked for free";

    // A row naming a suit that does not exist is not sold.
    DressShopExcelItem broken = rows[2];
    broken.PeopleID = 29999;
    PlayerData::Diamond = 5000;
    EXPECT_FALSE(shop.Buy(broken));
    EXPECT_EQ(PlayerData::Diamond, 5000);
    EXPECT_TRUE(Logged("names suit 29999, which has no people row", eng::LogLevel::Error));
    EXPECT_EQ(Toasts(), std::vector<std::string>{Term("9708")});
    RunFor(1.5f);
    // The cut-in ends by itself, without a press.
    EXPECT_FALSE(GrowCutPanel::_ins->node().activeSelf());
}

TEST_F(UiShopTest, WearDressesTheMainCharacterAndEntersDressUp) {
    PlayerData::hasshop = {2};
    UiShop& shop = OpenShop(0);
    ASSERT_TRUE(shop.shopItems[1]->people) << "each entry shows its suit";
    EXPECT_EQ(shop.shopItems[1]->people->rigData->dressStr,
              GlobalExcelData::peopleExcelData.GetPeopleExcelItem(20002)->InitialDressUp);

    // Without a main character the wear is skipped, and the shop still closes.
    Press(std::string(kEntry) + "1/Bt_Dress");
    RunFor(0.6f);
    EXPECT_FALSE(Active("UiShop"));
    EXPECT_TRUE(Logged("no main character to wear suit 20002", eng::LogLevel::Warning));

    eng::Node& menu = world().Find("Canvas")->AddChild("peopleroot");
    RigPeopleItem& main = RigPeopleItem::Create(menu);
    main.InitData(10000, -1);
    main.DressBody();
    DressData::Instance().SetMainRig(&main);
    OpenShop(0);
    Press(std::string(kEntry) + "1/Bt_Dress");
    // Taken right after the press and expected to differ later: the new clothes are put on after
    // the click, not inside it.
    const eng::IntMap before = main.rigData->ToIntMap();
    RunFor(0.6f);
    const auto* suit = GlobalExcelData::peopleExcelData.GetPeopleExcelItem(20002);
    EXPECT_NE(main.rigData->ToIntMap(), before);
    for (const auto& [slot, item] : RigItemData::ParseDressing(suit->InitialDressUp))
        EXPECT_EQ(main.rigData->GetDressItemID(slot), item) << "slot " << slot;
    // The wear without a main character counts too, so two presses give two openings.
    EXPECT_EQ(dressUps, 2) << "dress-up opens after each wear";
    // DressData holds a plain pointer to a rig owned by this test's world, so it is cleared before
    // that world goes.
    DressData::Instance().SetMainRig(nullptr);
}

}  // namespace
