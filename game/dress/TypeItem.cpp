/*
 * Builds one slot tab on its node and turns a tap into a change of the open slot. Create loads the
 * pictures and hooks the click; OnClick then stores the slot in DressData, has the tabs updated
 * and announces the change on the event bus. The open slot lives only in DressData: OnSelete
 * compares it with the tab's own index.
 */
#include "game/dress/TypeItem.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/config/GlobalExcelData.h"
#include "game/dress/DressAssetsPath.h"
#include "game/dress/DressData.h"
#include "game/dress/FitmentADData.h"
#include "game/foundation/EventCenter.h"
#include "game/ui/UiManager.h"

TypeItem& TypeItem::Create(eng::Node& node, BigEquipType slot) {
    TypeItem& tab = node.AddComponent<TypeItem>();
    tab.Init(node);
    tab.trans = &node;
    tab.index = slot;
    node.SetName(std::to_string(SlotOf(slot)));
    // An id of 3 with slot name X gives "DressType/3_X" below the thumb path; the highlight
    // picture adds "_sel" to that.
    const std::string picture = DressAssetsPath::thumb + "DressType/" +
                                std::to_string(SlotOf(slot)) + "_" +
                                GlobalExcelData::slotExcelData.GetSlotName(SlotOf(slot));
    UiManager* ui = UiManager::_instance.get();
    if (eng::Node* bg = node.Find("bg"); bg && ui) {
        if (auto* image = bg->GetComponent<eng::Image>())
            image->sprite = ui->LoadSprite("dressitem", picture);
    }
    if (eng::Node* sel = node.Find("check")) {
        tab.check = sel->GetComponent<eng::CanvasGroup>();
        if (auto* image = sel->GetComponent<eng::Image>(); image && ui)
            image->sprite = ui->LoadSprite("dressitem", picture + "_sel");
    }
    if (auto* button = node.GetComponent<eng::Button>()) {
        tab.clickBtn = &node;
        button->onClick.AddListener(&tab, &TypeItem::OnClick);
    }
    return tab;
}

void TypeItem::OnSelete() {
    if (eng::CanvasGroup* cg = check.get())
        cg->alpha = DressData::Instance().currentOpenGroup == index ? 1.0f : 0.0f;
}

void TypeItem::SetShow(bool isShow) {
    if (eng::Node* n = trans.get()) n->SetActive(isShow);
}

void TypeItem::OnClick() {
    DressData& data = DressData::Instance();
    if (data.currentOpenGroup == index) return;
    FitmentADData::Instance().PlayDressInterAD();
    // Stored before the two calls below, so code they reach already reads the new slot; listeners
    // run inside Broadcast, not later.
    data.currentOpenGroup = index;
    data.UpdateTypeItem();
    EventCenter::Broadcast(DressEnumType::UpdateDressGroup, index);
}
