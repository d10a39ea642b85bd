/*
 * Turns an item id into a thumbnail path through the slot tables and puts the sprite on its node's
 * Image; before Init has found that Image, SetItem and Clear do nothing.
 */
#include "game/dress/ImageItem.h"

#include "engine/core/Node.h"
#include "game/config/GlobalExcelData.h"
#include "game/dress/DressAssetsPath.h"
#include "game/ui/UiManager.h"

void ImageItem::Init(eng::Node& obj) {
    UiItemBase::Init(obj);
    icon = obj.GetComponent<eng::Image>();
}

void ImageItem::SetItem(int id) {
    eng::Image* image = icon.get();
    UiManager* ui = UiManager::_instance.get();
    if (!image || !ui) return;
    const int slot = GlobalExcelData::dressUpExcelData.GetSlotID(id);
    // The folder joins slot id and slot name: an item 1203 in a slot 12 named "hair" loads
    // "12_hair/1203" under the thumb path.
    const std::string name =
        std::to_string(slot) + "_" + GlobalExcelData::slotExcelData.GetSlotName(slot);
    image->sprite =
        ui->LoadSprite("dressitem", DressAssetsPath::thumb + name + "/" + std::to_string(id));
    if (image->sprite) image->SetNativeSize();
}

void ImageItem::Clear() {
    if (eng::Image* image = icon.get()) image->sprite = nullptr;
}
