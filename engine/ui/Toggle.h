#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class ToggleGroup;

// An on/off widget: a click flips it; `graphic` (the check mark) is shown only while on.
// In a group, turning one toggle on turns the others off, and a click on the toggle that is on
// does nothing unless the group allows switching off.
class Toggle : public Behaviour, public PointerClickHandler {
  public:
    bool interactable = true;
    Handle<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    ~Toggle() override;

    bool isOn() const { return isOn_; }
    // Changes the state; listeners are told when it changed and `notify` is set.
    void SetIsOn(bool on, bool notify = true);

    // Sets the check mark and shows or hides it at once to match the state.
    void SetGraphic(Graphic* mark);
    // Joins `group` (null: leaves the current one).
    void SetGroup(ToggleGroup* group);
    ToggleGroup* group() const { return group_.get(); }

    bool IsInteractable() const;
    void OnPointerClick(const PointerEventData& e) override;

  protected:
    void Start() override { ShowGraphic(); }

  private:
    void ShowGraphic();

    bool isOn_ = false;
    Handle<ToggleGroup> group_;
};

class ToggleGroup : public Component {
  public:
    bool allowSwitchOff = false;

    // The first toggle of the group that is on, or null.
    Toggle* ActiveToggle() const;
    bool AnyTogglesOn() const { return ActiveToggle() != nullptr; }
    void SetAllTogglesOff(bool notify = true);

  private:
    friend class Toggle;
    void Add(Toggle& t);
    void Remove(Toggle& t);
    void TurnOthersOff(Toggle& on, bool notify);

    std::vector<Handle<Toggle>> toggles_;
};

}  // namespace eng
