/*
 * Fills one role row with a name, a fan count and a head picture. Init finds the widgets first;
 * SetItem then stores the values and shows them.
 */
#include "game/ui/RoleItem.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/PanelWidgets.h"

namespace {
constexpr const char* kPanel = "RoleItem";
}

void RoleItem::Init(eng::Node& obj) {
    UiItemBase::Init(obj);
    head = PanelWidgets::Get<eng::Image>(obj, "head", kPanel);
    txt_name = PanelWidgets::Get<eng::Text>(obj, "textname", kPanel);
    // Without this node `fanitem` stays null and SetItem leaves the fan count out.
    if (eng::Node* coin = PanelWidgets::Find(obj, "CoinItem", kPanel)) {
        fanitem = std::make_unique<CoinItem>();
        fanitem->Init(*coin);
    }
}

void RoleItem::SetItem(const std::string& newName, int newFans, int iconid) {
    name = newName;
    fans = newFans;
    // Keeps the number as given; only the picture path falls back.
    iconindex = iconid;
    if (eng::Text* text = txt_name.get()) text->text = name;
    if (fanitem) fanitem->SetItem(1, false, fans);
    PanelWidgets::SetSprite(head.get(), HeadPicture(iconid), kPanel);
}

std::string RoleItem::HeadPicture(int iconid) {
    // Numbers outside 1..kHeadCount use head 1, so 0 gives ".../head1".
    if (iconid < 1 || iconid > kHeadCount) iconid = 1;
    return "Assets/Vorella/DynamicUI/headicon/head" + std::to_string(iconid);
}
