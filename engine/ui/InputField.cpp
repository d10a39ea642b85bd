/*
 * Edits a line of text at its end and mirrors it into a label. Being focused is recorded in
 * focused_, in the event system and in the input's text-input flag, which activation and
 * deactivation change together. While focused, Update applies the frame's edits through SetText,
 * Refresh updates label and placeholder, and LateUpdate places the blinking caret.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiSystem.h"

namespace eng {
namespace {

std::string WithoutLineBreaks(std::string s) {
    // Working byte by byte cannot split a character: in UTF-8 the bytes of multi-byte characters
    // are all 0x80 or above.
    std::erase_if(s, [](char c) { return c == '\n' || c == '\r'; });
    return s;
}

}  // namespace

void InputField::SetText(std::string value) {
    const std::string before = text_;
    SetTextWithoutNotify(std::move(value));
    // Compared after filtering and cutting, so typing into a full field raises no event.
    if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string value) {
    // Line breaks go first so that they do not use up the limit.
    value = WithoutLineBreaks(std::move(value));
    if (characterLimit > 0)
        value = TruncateCodePoints(value, static_cast<std::size_t>(characterLimit));
    text_ = std::move(value);
    Refresh();
}

void InputField::ActivateInputField() {
    if (focused_ || !interactable || !CanvasGroup::AllowsInteraction(node())) return;
    auto* ui = UiSystem::Current();
    if (!ui) return;
    focused_ = true;
    blink_ = 0;
    ui->events().SetFocus(this);
    // Must follow SetFocus: if another field held the focus, losing it turns text input off.
    ui->input().SetTextInputActive(true);
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared first because SetFocus(nullptr) below can come back here through OnFocusLost; the
    // check above ends that second call, so onEndEdit runs once.
    focused_ = false;
    if (auto* ui = UiSystem::Current()) {
        ui->input().SetComposition({});
        ui->input().SetTextInputActive(false);
        // When the focus has already moved to another component, it is left there.
        if (ui->events().focused() == this) ui->events().SetFocus(nullptr);
    }
    Refresh();
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(const PointerEventData&) {
    ActivateInputField();
}
void InputField::OnFocusLost() {
    DeactivateInputField();
}
void InputField::OnDisable() {
    DeactivateInputField();
}

void InputField::Start() {
    // The caret: a thin bar drawn after the text while focused.
    if (textComponent) {
        Node& caret = textComponent->node().AddChild("Caret");
        caret.rect().anchorMin = caret.rect().anchorMax = {0, 0};
        caret.rect().pivot = {0, 0};
        auto& image = caret.AddComponent<Image>();
        image.raycastTarget = false;
        image.color = caretColor;
        caret.SetActive(false);
        caret_ = caret;
    }
    Refresh();
}

void InputField::Update() {
    if (!focused_) return;
    auto* ui = UiSystem::Current();
    if (!ui) return;
    const Input& input = ui->input();
    std::string value = text_;
    bool submit = input.escapePressed();
    for (const TextEdit& edit : input.textEdits()) {
        if (edit.kind == TextEdit::Kind::Insert) {
            value += WithoutLineBreaks(edit.text);
            if (characterLimit > 0) {
                // Cut after each insert, not once at the end: with a limit of 3, "abc" plus "d"
                // and a Backspace gives "ab".
                value = TruncateCodePoints(value, static_cast<std::size_t>(characterLimit));
            }
        } else if (edit.kind == TextEdit::Kind::Backspace) {
            value = DropLastCodePoint(value);
        } else {
            submit = true;
        }
    }
    if (!input.textEdits().empty()) blink_ = 0;
    SetText(value);
    Refresh();
    // Comes after SetText so that onEndEdit receives this frame's typing.
    if (submit) DeactivateInputField();
}

void InputField::LateUpdate() {
    blink_ += Time::unscaledDeltaTime();
    Node* caret = caret_.get();
    if (!caret) return;
    // One blink lasts a second, lit for the first half: 2.3 is on, 2.7 is off.
    const bool on = focused_ && std::fmod(blink_, 1.0f) < 0.5f;
    caret->SetActive(on);
    if (!on || !textComponent) return;
    float height = 0;
    const Vec2 at = textComponent->CaretPosition(height);
    const RectF r = GetLocalRect(textComponent->node());
    caret->rect().sizeDelta = {std::max(3.0f, height * 0.06f), height};
    // The caret is anchored to the rect's bottom-left corner, so that corner is subtracted: a
    // caret at x = -40 in a rect starting at -100 gets 62.
    caret->rect().anchoredPosition = {at.x - r.x + 2, at.y - r.y};
}

void InputField::Refresh() {
    std::string shown = text_;
    if (focused_) {
        if (auto* ui = UiSystem::Current()) shown += ui->input().composition();
    }
    if (auto* t = textComponent.get()) t->text = shown;
    if (auto* p = placeholder.get()) p->SetEnabled(shown.empty() && !focused_);
}

}  // namespace eng
