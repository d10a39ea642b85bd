/*
 * Fills a pose cell from nodes found under the given object and hands a tap back to the studio as
 * the move animation id. The cell keeps no selection state: CutPanel decides which pose is current
 * and calls SetSelected.
 */
#include "game/photo/CutActionItem.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/config/GlobalExcelData.h"
#include "game/photo/CutPanel.h"
#include "game/ui/PanelWidgets.h"

void CutActionItem::Init(eng::Node& obj, CutPanel& owner, int actionId) {
    UiItemBase::Init(obj);
    owner_ = &owner;
    action = actionId;
    spr = PanelWidgets::Get<eng::Image>(obj, "spr", CutPanel::LoadPath);
    check = PanelWidgets::Get<eng::Image>(obj, "check", CutPanel::LoadPath);
    if (auto* button = obj.GetComponent<eng::Button>())
        button->onClick.AddListener(this, &CutActionItem::Click);
    // The file name uses the table's image id for the action, not the action id itself. If the
    // sprite does not load, the image stays as the layout has it.
    const int picture = GlobalExcelData::moveAnimeExcelData.GetImgID(action);
    UiManager* manager = UiManager::_instance.get();
    if (eng::Image* image = spr.get(); image && manager) {
        if (auto sprite = manager->LoadSprite(CutPanel::LoadPath,
                                              CutPanel::kPoseFolder + std::to_string(picture))) {
            image->sprite = std::move(sprite);
            image->color = eng::Color::White();
        }
    }
}

void CutActionItem::SetSelected(bool selected) {
    if (eng::Image* image = check.get()) image->color.a = selected ? 1.0f : 0.0f;
}

void CutActionItem::Click() {
    if (owner_) owner_->ChooseAction(action);
}
