/*
 * Forwards panel operations to the root node held in a handle. Until Init stores that node, or
 * once it is gone, showing, hiding and reordering do nothing and both positions read as zero, so
 * an override of Init must call this one.
 */
#include "game/ui/UiBase.h"

#include "engine/core/Node.h"
#include "engine/ui/Layout.h"

void UiBase::Init(eng::Node& obj) {
    _obj = &obj;
}

void UiBase::Show() {
    if (eng::Node* obj = _obj.get()) obj->SetActive(true);
}

void UiBase::Hide() {
    if (eng::Node* obj = _obj.get()) obj->SetActive(false);
}

eng::Vec3 UiBase::GetLocolPos() const {
    const eng::Node* obj = _obj.get();
    return obj ? eng::GetLocalPosition(*obj) : eng::Vec3{0, 0, 0};
}

eng::Vec3 UiBase::GetWorldPos() const {
    const eng::Node* obj = _obj.get();
    return obj ? eng::GetWorldPosition(*obj) : eng::Vec3{0, 0, 0};
}

void UiBase::SetPanelFirst() {
    if (eng::Node* obj = _obj.get()) obj->SetAsLastSibling();
}

void UiBase::SetPanelByIndex() {
    if (eng::Node* obj = _obj.get()) obj->SetSiblingIndex(1000);
}
