/*
 * Runs the outfit shop from the table rows to the dressed character. Init builds the entries and
 * listens for diamond changes; SetShow then fills entry i from row i and scales the frame in. An
 * entry's buttons hand its row back to Buy or Wear on the shop. Buy changes PlayerData and
 * refreshes the entries, while Wear lets the closing animation finish before it dresses the
 * character. Entries do not store whether they are owned or affordable: each refresh reads that
 * from PlayerData, so a refresh has to follow a change there.
 */
#include "game/store/panels/UiShop.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/Ease.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "game/config/GlobalExcelData.h"
#include "game/core/GameLocalization.h"
#include "game/core/PlayerData.h"
#include "game/dress/DressData.h"
#include "game/dress/DressPanel.h"
#include "game/dress/DressTools.h"
#include "game/dress/RigPeopleItem.h"
#include "game/foundation/EventCenter.h"
#include "game/foundation/EventNames.h"
#include "game/live/UiBubble.h"
#include "game/photo/GrowCutPanel.h"
#include "game/ui/ClickPar.h"
#include "game/ui/PanelWidgets.h"
#include "game/ui/UiMain.h"

namespace {

constexpr const char* kContent = "UiRoot/ScrollView/Viewport/Content";
constexpr const char* kNoBuyBubble = "555";
constexpr const char* kUnavailableTerm = "9708";
// The suit's character in an entry's preview: its size and where its feet stand.
constexpr float kPreviewScale = 0.22f;
constexpr float kPreviewFeet = -165;

// Looks for the shop row's own id, not for the suit id in PeopleID.
bool Owned(int rowId) {
    const eng::IntList& owned = PlayerData::hasshop;
    return std::find(owned.begin(), owned.end(), rowId) != owned.end();
}

void SetActive(eng::Handle<eng::Node>& node, bool active) {
    if (eng::Node* n = node.get()) n->SetActive(active);
}

void SetText(eng::Handle<eng::Text>& text, const std::string& value) {
    if (eng::Text* t = text.get()) t->text = value;
}

}  // namespace

void UiShop::ShopItem::Init(eng::Node& obj, UiShop& shop) {
    UiItemBase::Init(obj);
    // A plain pointer is enough because the shop owns its entries through shopItems.
    shop_ = &shop;
    const std::string& url = UiShop::LoadPath;
    mask = PanelWidgets::Find(obj, "Mask", url);
    geticon = PanelWidgets::Find(obj, "geticon", url);
    bt_buy = PanelWidgets::Find(obj, "Bt_Buy", url);
    bt_nobuy = PanelWidgets::Find(obj, "Bt_NoBuy", url);
    bt_dress = PanelWidgets::Find(obj, "Bt_Dress", url);
    preview = PanelWidgets::Find(obj, "preview", url);
    itemname = PanelWidgets::Get<eng::Text>(obj, "text", url);
    buynub = PanelWidgets::Get<eng::Text>(obj, "Bt_Buy/text", url);
    nobuynub = PanelWidgets::Get<eng::Text>(obj, "Bt_NoBuy/text", url);
    dresstext = PanelWidgets::Get<eng::Text>(obj, "Bt_Dress/text", url);
    if (auto* button = PanelWidgets::Get<eng::Button>(obj, "Bt_Buy", url))
        button->onClick.AddListener(this, &ShopItem::ClickBuy);
    if (auto* button = PanelWidgets::Get<eng::Button>(obj, "Bt_NoBuy", url))
        button->onClick.AddListener(this, &ShopItem::ClickNoBuy);
    if (auto* button = PanelWidgets::Get<eng::Button>(obj, "Bt_Dress", url))
        button->onClick.AddListener(this, &ShopItem::ClickDress);
}

bool UiShop::ShopItem::SetShow(const DressShopExcelItem& row) {
    // Points into the caller's table, so the row must stay in place until the next SetShow: the
    // click handlers use it later.
    m_DressShopExcelItem = &row;
    Show();
    eng::Localization& terms = GameLocalization::Instance();
    SetText(buynub, std::to_string(row.Price));
    SetText(nobuynub, std::to_string(row.Price));
    SetText(dresstext, terms.Term("1012"));
    SetText(itemname, terms.Term(std::to_string(row.NameID)));
    if (eng::Node* stage = preview.get(); stage && row.PeopleID > 0) {
        RigPeopleItem* suit = people.get();
        if (!suit) {
            suit = &RigPeopleItem::Create(*stage);
            suit->node().rect().localScale = {kPreviewScale, kPreviewScale, 1};
            eng::SetLocalPosition(suit->node(), {0, kPreviewFeet, 0});
            people = suit;
        }
        // Refreshes also come with diamond changes, so the suit is loaded again only when the row
        // names a different one.
        if (suit->roleid != row.PeopleID) {
            suit->InitData(row.PeopleID, -1);
            suit->DressBody();
        }
    }
    const bool owned = Owned(row.id);
    SetActive(mask, owned);
    SetActive(geticon, owned);
    SetActive(bt_dress, owned);
    // Exactly one of the three buttons is switched on. With 100 diamonds, an unowned row priced
    // 100 shows Bt_Buy and one priced 101 shows Bt_NoBuy; an owned row shows Bt_Dress whatever its
    // price.
    const bool affordable = PlayerData::Diamond >= row.Price;
    SetActive(bt_buy, !owned && affordable);
    SetActive(bt_nobuy, !owned && !affordable);
    return owned;
}

void UiShop::ShopItem::ClickBuy() {
    if (shop_ && m_DressShopExcelItem) shop_->Buy(*m_DressShopExcelItem);
}

void UiShop::ShopItem::ClickNoBuy() {
    eng::Node* at = bt_nobuy.get();
    UiBubble* bubble = at ? UiBubble::Ins() : nullptr;
    eng::Node* marker = bubble ? bubble->checkpos.get() : nullptr;
    if (!marker) return;
    // Placing the marker on the button in world space and then reading its local position converts
    // the button's place into the coordinates of the marker's parent. The bubble gets that point
    // with 200 added to y.
    eng::SetWorldPosition(*marker, eng::GetWorldPosition(*at));
    const eng::Vec3 point = eng::GetLocalPosition(*marker);
    bubble->PlayBubble(kNoBuyBubble, {point.x, point.y + 200}, 1, 3, 0, 2);
}

void UiShop::ShopItem::ClickDress() {
    if (shop_ && m_DressShopExcelItem) shop_->Wear(*m_DressShopExcelItem);
}

void UiShop::Init(eng::Node& obj) {
    UiBase::Init(obj);
    border = PanelWidgets::Find(obj, "UiRoot", LoadPath);
    bt_close = PanelWidgets::Find(obj, "UiRoot/Bt_Close", LoadPath);
    content = PanelWidgets::Find(obj, kContent, LoadPath);
    texthead = PanelWidgets::Get<eng::Text>(obj, "UiRoot/headText", LoadPath);
    if (auto* button = PanelWidgets::Get<eng::Button>(obj, "UiRoot/Bt_Close", LoadPath))
        button->onClick.AddListener(this, &UiShop::ClickClose);
    for (int i = 0; i < kEntries; ++i) {
        // The item is made even when its node is missing; Init is then skipped and its handles
        // stay empty.
        shopItems[i] = std::make_unique<ShopItem>();
        if (eng::Node* entry =
                content ? PanelWidgets::Find(*content, std::to_string(i), LoadPath) : nullptr)
            shopItems[i]->Init(*entry, *this);
    }
    EventCenter::AddListener(CommonEventName::UpdateDiamond, this, &UiShop::OnDiamondChanged);
}

void UiShop::OnDestroy() {
    EventCenter::RemoveListener(CommonEventName::UpdateDiamond, this, &UiShop::OnDiamondChanged);
}

void UiShop::SetShow(int needsetid) {
    (void)needsetid;
    Show();
    SetPanelFirst();
    SetText(texthead, GameLocalization::Instance().Term("1031"));
    if (eng::Node* list = content.get()) {
        // Only y is reset, so the list opens at its start while x and z stay as they were.
        eng::Vec3 at = eng::GetLocalPosition(*list);
        at.y = kContentTop;
        eng::SetLocalPosition(*list, at);
    }
    RefreshItems();
    UiAni(true);
}

void UiShop::RefreshItems() {
    const std::vector<DressShopExcelItem>& rows = GlobalExcelData::dressShopExcelData.items;
    if (rows.size() < kEntries)
        eng::Log::Warning("UiShop: the shop table has " + std::to_string(rows.size()) +
                          " rows for " + std::to_string(kEntries) + " entries");
    // Six rows fill entries 0 to 5 and hide 6 and 7; with ten rows, rows 8 and 9 are not shown.
    for (int i = 0; i < kEntries; ++i) {
        ShopItem* item = shopItems[i].get();
        if (!item) continue;
        if (i < static_cast<int>(rows.size()))
            item->SetShow(rows[i]);
        else
            item->Hide();
    }
}

void UiShop::UiAni(bool uitype, std::function<void()> action) {
    eng::Node* frame = border.get();
    if (!frame) {
        // With no frame to scale, the action still has to run, since closing and wearing do their
        // work in it.
        if (action) action();
        return;
    }
    // The running tween is stopped first so that two never scale the frame together. The scale
    // then jumps to its starting end: a close pressed while the frame is at 0.4 shrinks from 1.
    ani_.Kill();
    frame->rect().localScale = uitype ? eng::Vec3{0, 0, 0} : eng::Vec3{1, 1, 1};
    ani_ = eng::DOScale(*frame, uitype ? 1.0f : 0.0f, 0.5f).SetLink(*frame);
    if (action) ani_.OnComplete(std::move(action));
}

void UiShop::ClickClose() {
    // Hide waits for the end of the shrink, because it unloads the frame being animated.
    UiAni(false, [this] { Hide(); });
}

void UiShop::Hide() {
    if (UiBubble* bubble = UiBubble::_ins.get()) bubble->Hide();
    if (DressPanel* dress = DressPanel::_ins.get()) {
        DressData::Instance().UpdateDressItemSelect();
        dress->IsOneLiveEnd();
    }
    // Its pictures are large and the shop is seldom open: it is built anew the next time.
    HideAndUnload();
}

void UiShop::OnDiamondChanged() {
    // A hidden shop skips this, as SetShow refreshes the entries anyway.
    if (GetNode() && GetNode()->activeInHierarchy()) RefreshItems();
}

bool UiShop::Buy(const DressShopExcelItem& row) {
    if (Owned(row.id)) {
        eng::Log::Warning("UiShop: outfit " + std::to_string(row.id) + " is already owned");
        RefreshItems();
        return false;
    }
    // Checked before the charge, so no diamonds are spent on a suit without a people row.
    if (!GlobalExcelData::peopleExcelData.GetPeopleExcelItem(row.PeopleID)) {
        eng::Log::Error("UiShop: outfit " + std::to_string(row.id) + " names suit " +
                        std::to_string(row.PeopleID) + ", which has no people row; not sold");
        DressTools::Instance().ShowToastTip(ToastType::LangID, kUnavailableTerm);
        return false;
    }
    // The order of the two tests matters: a negative price is refused before CostDiamond is
    // called, and once that returns true the diamonds are spent.
    if (row.Price < 0 || !PlayerData::CostDiamond(row.Price)) {
        RefreshItems();
        return false;
    }
    // Recorded before SaveSuitID, which writes the save, so that the save can include the new row.
    PlayerData::hasshop.push_back(row.id);
    DressData::Instance().SaveSuitID(row.PeopleID);
    // Any refresh set off by the charge itself came before the row was recorded, so the entries
    // are filled again to show it as owned.
    RefreshItems();
    if (GrowCutPanel* cut = GrowCutPanel::Ins()) cut->SetShow(row.PeopleID);
    return true;
}

void UiShop::Wear(const DressShopExcelItem& row) {
    // The id is copied because the callback usually runs only after the 0.5 s close. Bind ties
    // that callback to the shop, which may be gone by then.
    const int suit = row.PeopleID;
    UiAni(
        false, eng::Delegate<void()>::Bind(this, [this, suit] {
            if (RigPeopleItem* main = DressData::Instance().GetRig())
                main->DressBody(suit);
            else
                eng::Log::Warning("UiShop: no main character to wear suit " + std::to_string(suit));
            if (ClickPar* par = ClickPar::Ins()) par->ShowYun({0, 0, 0});
            // Nothing after this call touches the shop, which Hide unloads.
            Hide();
            DressPanel* dress = DressPanel::_ins.get();
            // A dress-up panel already on screen is enough; otherwise the menu is asked to open
            // it.
            if (dress && dress->node().activeInHierarchy()) return;
            if (UiMain* menu = UiMain::Ins()) menu->ClickDressUp();
        }));
}
