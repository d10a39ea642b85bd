#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class Node;
class Text;

// A one-line text entry. A tap focuses it (turning on the platform's text input and IME);
// typed and committed IME text is inserted at the end, Backspace removes the last character,
// Return, Escape or a tap elsewhere ends the edit. `characterLimit` counts code points (0: no
// limit); new lines are never inserted. `textComponent` shows the value (plus the IME's
// uncommitted composition while focused); `placeholder` shows while the value is empty.
class InputField : public Behaviour, public PointerClickHandler, public FocusHandler {
  public:
    bool interactable = true;
    int characterLimit = 0;
    Handle<Text> textComponent;
    Handle<Graphic> placeholder;
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;
    Color caretColor{0.2f, 0.2f, 0.25f, 1};

    const std::string& text() const { return text_; }
    // Sets the value (cut to the limit); onValueChanged runs when it changed.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(const PointerEventData& e) override;
    void OnFocusLost() override;

  protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

  private:
    void Refresh();

    std::string text_;
    bool focused_ = false;
    float blink_ = 0;
    Handle<Node> caret_;
};

}  // namespace eng
