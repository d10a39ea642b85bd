/*
 * Wires one pose button and draws its state. Init has to come before SetItem, since it stores the
 * number and finds the widgets that SetItem uses.
 */
#include "game/ui/PoseItem.h"

#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "game/ui/FlipButton.h"
#include "game/ui/PanelWidgets.h"

namespace {
constexpr const char* kPanel = "PoseItem";
}

void PoseItem::Init(eng::Node& obj, int index, std::function<void(int)> onChoose) {
    UiItemBase::Init(obj);
    CurIndex = index;
    Selobj = PanelWidgets::Find(obj, "Select", kPanel);
    unslcikobj = PanelWidgets::Find(obj, "Unselect", kPanel);
    icon = PanelWidgets::Get<eng::Image>(obj, "icon", kPanel);
    if (auto* click = obj.GetComponent<FlipButton>()) {
        // Captures the number and the callback but not the item, so a click reports the index
        // given here even if CurIndex changes later.
        click->OnPointUp = [index, onChoose = std::move(onChoose)](eng::Node&) {
            if (onChoose) onChoose(index);
        };
    } else {
        eng::Log::Error("PoseItem: " + obj.name() + " has no FlipButton");
    }
}

void PoseItem::SetItem(bool selected) {
    // CurIndex 3 loads ".../action3".
    PanelWidgets::SetSprite(
        icon.get(), "Assets/Vorella/DynamicUI/uichooseaction/action" + std::to_string(CurIndex),
        kPanel);
    if (eng::Node* on = Selobj.get()) on->SetActive(selected);
    if (eng::Node* off = unslcikobj.get()) off->SetActive(!selected);
}
