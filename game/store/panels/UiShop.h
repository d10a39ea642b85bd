#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "game/ui/UiItemBase.h"
#include "game/ui/UiPanel.h"

namespace eng {
class Node;
class Text;
}  // namespace eng

struct DressShopExcelItem;
class RigPeopleItem;

// The outfit shop: eight entries, the rows of the DressShop table in sheet order, each a suit
// bought once with diamonds and then worn. An entry shows "wear" with the owned mask and badge
// when its row id is in PlayerData::hasshop, else "buy" when the price is affordable and the
// greyed price otherwise. Every entry is refreshed when the shop opens, after every purchase and
// whenever the diamonds change while it is shown, so no entry offers what cannot be paid.
//
// A purchase charges through PlayerData::CostDiamond and is refused (nothing recorded, no
// celebration) when that fails or the row is already owned; a successful one records the row,
// unlocks the suit's items (which writes the save) and plays the growth cut-in. "Wear" dresses
// the wardrobe's main character (DressData::GetRig) in the suit, skipped when there is none.
// Each entry shows its suit on a character. Kept between openings.
class UiShop : public UiPanel<UiShop> {
  public:
    static inline const std::string LoadPath = PanelUrl("UiShop");
    static constexpr int kEntries = 8;
    static constexpr float kContentTop = -730;

    // What the shop uses of the dress-up panel, the speech bubble and the older main menu; their
    // owners fill these in, an empty link is skipped.
    struct Links {
        // The wardrobe's selection marks are refreshed.
        std::function<void()> updateDressItemSelect;
        // The live dress-up panel re-checks its one-live state (nothing when it is not live).
        std::function<void()> isOneLiveEnd;
        // Whether the dress-up panel is live and shown.
        std::function<bool()> dressPanelActive;
        // Enters the dress-up panel through the older main menu.
        std::function<void()> clickDressUp;
        // Speech bubble `id` over `at` (the no-buy button); and hiding the bubble panel.
        std::function<void(int id, eng::Node& at)> playBubble;
        std::function<void()> hideBubble;
    };
    static Links& links();

    // One outfit offer over its entry node.
    class ShopItem : public UiItemBase {
      public:
        eng::Handle<eng::Node> mask, geticon, bt_buy, bt_nobuy, bt_dress, preview;
        // The suit on a character, made when the entry first shows its row.
        eng::Handle<RigPeopleItem> people;
        eng::Handle<eng::Text> itemname, buynub, nobuynub, dresstext;
        const DressShopExcelItem* m_DressShopExcelItem = nullptr;

        void Init(eng::Node& obj, UiShop& shop);
        // Shows `row` and returns whether it is owned.
        bool SetShow(const DressShopExcelItem& row);

      private:
        void ClickBuy();
        void ClickNoBuy();
        void ClickDress();
        UiShop* shop_ = nullptr;
    };

    eng::Handle<eng::Node> border, bt_close, content;
    eng::Handle<eng::Text> texthead;
    std::array<std::unique_ptr<ShopItem>, kEntries> shopItems;

    void Init(eng::Node& obj) override;
    // `needsetid` (a suit id or -1) is accepted and not used.
    void SetShow(int needsetid = -1);
    // Scales the frame in (true) or out over 0.5 s, then runs `action`.
    void UiAni(bool uitype, std::function<void()> action = {});
    void Hide() override;
    void UpdateItem() {}
    // Fills every entry from its row again.
    void RefreshItems();

    // The entry operations (public for the entries).
    bool Buy(const DressShopExcelItem& row);
    void Wear(const DressShopExcelItem& row);

  protected:
    void OnDestroy() override;

  private:
    void ClickClose();
    void OnDiamondChanged();

    eng::Tween ani_;
};
