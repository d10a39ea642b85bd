/*
 * Fills one copy of the background cell and reports a tap as the cell's index rather than its
 * picture. CutPanel::ChooseBg compares that index with the current one, then redraws the
 * highlights through SetSelected.
 */
#include "game/photo/CutBgItem.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/photo/CutPanel.h"
#include "game/ui/PanelWidgets.h"

void CutBgItem::Init(eng::Node& obj, CutPanel& owner, int index, std::string pictureUrl) {
    UiItemBase::Init(obj);
    owner_ = &owner;
    bgID = index;
    picture = std::move(pictureUrl);
    spr = PanelWidgets::Get<eng::Image>(obj, "spr", CutPanel::cutBgItem);
    check = PanelWidgets::Get<eng::Image>(obj, "check", CutPanel::cutBgItem);
    bg = PanelWidgets::Find(obj, "bg", CutPanel::cutBgItem);
    // Here the button is on the "bg" child; a pose cell has it on its root node.
    if (auto* button = PanelWidgets::Get<eng::Button>(obj, "bg", CutPanel::cutBgItem))
        button->onClick.AddListener(this, &CutBgItem::Click);
    UiManager* manager = UiManager::_instance.get();
    if (eng::Image* image = spr.get(); image && manager) {
        if (auto sprite = manager->LoadSprite(CutPanel::LoadPath, picture)) {
            image->sprite = std::move(sprite);
            image->color = eng::Color::White();
        }
    }
}

void CutBgItem::SetSelected(bool selected) {
    // Only the alpha changes, so the highlight keeps its colour and its node stays active.
    if (eng::Image* image = check.get()) image->color.a = selected ? 1.0f : 0.0f;
}

void CutBgItem::Click() {
    if (owner_) owner_->ChooseBg(bgID);
}
