/*
 * Reaches the node through its weak handle on every call, so once the node is gone the setters do
 * nothing and the position getters answer the origin, which a caller cannot tell from a real zero.
 */
#include "game/ui/UiItemBase.h"

#include "engine/core/Node.h"
#include "engine/ui/Layout.h"

void UiItemBase::Init(eng::Node& obj) {
    _obj = &obj;
}

void UiItemBase::Show() {
    if (eng::Node* obj = _obj.get()) obj->SetActive(true);
}

void UiItemBase::Hide() {
    if (eng::Node* obj = _obj.get()) obj->SetActive(false);
}

eng::Vec3 UiItemBase::GetLocolPos() const {
    const eng::Node* obj = _obj.get();
    return obj ? eng::GetLocalPosition(*obj) : eng::Vec3{0, 0, 0};
}

eng::Vec3 UiItemBase::GetWorldPos() const {
    const eng::Node* obj = _obj.get();
    return obj ? eng::GetWorldPosition(*obj) : eng::Vec3{0, 0, 0};
}

eng::RectTransform* UiItemBase::GetRect() const {
    eng::Node* obj = _obj.get();
    return obj ? &obj->rect() : nullptr;
}

// First here means last in sibling order.
void UiItemBase::SetPanelFirst() {
    if (eng::Node* obj = _obj.get()) obj->SetAsLastSibling();
}
