/*
 * Keeps a toggle's state, its mark and its group in step. A click passes through OnPointerClick to
 * SetIsOn, which updates the mark, has the group switch the others off, and then tells the
 * listeners. Toggle and group refer to each other by handles, which SetGroup and the destructor
 * keep matched.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/CanvasGroup.h"

namespace eng {

Toggle::~Toggle() {
    if (auto* g = group_.get()) g->Remove(*this);
}

void Toggle::SetIsOn(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    // State and mark change before any listener runs, and the others' listeners run before this
    // toggle's own.
    ShowGraphic();
    if (on) {
        if (auto* g = group_.get()) g->TurnOthersOff(*this, notify);
    }
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetGraphic(Graphic* mark) {
    graphic = mark;
    ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (auto* old = group_.get()) old->Remove(*this);
    group_ = group;
    if (group) {
        group->Add(*this);
        // Joining while on always notifies the toggles it turns off.
        if (isOn_) group->TurnOthersOff(*this, true);
    }
}

bool Toggle::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(node());
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable() || !isActiveAndEnabled()) return;
    // Binds clicks only; SetIsOn(false) can still leave the group with none on.
    if (isOn_ && group_ && !group_->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

void Toggle::ShowGraphic() {
    if (auto* g = graphic.get()) g->SetEnabled(isOn_);
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (const auto& t : toggles_) {
        if (t && t->isOn()) return t.get();
    }
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    // A copy, because listeners run by SetIsOn may change toggles_.
    const std::vector<Handle<Toggle>> snapshot = toggles_;
    for (const auto& t : snapshot) {
        if (t) t->SetIsOn(false, notify);
    }
}

void ToggleGroup::Add(Toggle& t) {
    if (std::find(toggles_.begin(), toggles_.end(), Handle<Toggle>(t)) == toggles_.end()) {
        toggles_.push_back(Handle<Toggle>(t));
    }
}

void ToggleGroup::Remove(Toggle& t) {
    // Drops dead handles as well.
    std::erase_if(toggles_, [&](const Handle<Toggle>& h) { return !h || h.get() == &t; });
}

void ToggleGroup::TurnOthersOff(Toggle& on, bool notify) {
    const std::vector<Handle<Toggle>> snapshot = toggles_;
    for (const auto& t : snapshot) {
        if (t && t.get() != &on) t->SetIsOn(false, notify);
    }
}

}  // namespace eng
