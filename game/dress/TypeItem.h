#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "game/dress/BigEquipType.h"
#include "game/ui/UiItemBase.h"

// A slot tab of the dress-up panel, living on its tab node (named by the slot id).
class TypeItem : public eng::Behaviour, public UiItemBase {
  public:
    eng::Handle<eng::Node> trans;
    eng::Handle<eng::CanvasGroup> check;
    eng::Handle<eng::Node> clickBtn;
    BigEquipType index = BigEquipType::Body;

    // Binds the tab to `node` for slot `slot`: its pictures and its click.
    static TypeItem& Create(eng::Node& node, BigEquipType slot);

    // The highlight shows exactly while this tab's slot is open.
    void OnSelete();
    void SetShow(bool isShow);
    // What a tap does: opens this tab's slot (nothing when it is open already).
    void OnClick();
};
