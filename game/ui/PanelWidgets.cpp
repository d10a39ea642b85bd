#include "game/ui/PanelWidgets.h"

#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/GameLocalization.h"
#include "game/ui/UiManager.h"

namespace PanelWidgets {

eng::Node* Find(eng::Node& root, std::string_view path, std::string_view panel) {
    eng::Node* node = root.Find(std::string(path));
    if (!node)
        eng::Log::Error(std::string(panel) + ": no " + std::string(path) + " in its template");
    return node;
}

eng::InputField* Field(eng::Node& root, std::string_view path, std::string_view panel) {
    eng::InputField* field = Get<eng::InputField>(root, path, panel);
    if (!field) return nullptr;
    eng::Node& node = field->node();
    if (!field->textComponent)
        if (eng::Node* text = node.Find("Text"))
            field->textComponent = text->GetComponent<eng::Text>();
    if (!field->placeholder)
        if (eng::Node* hint = node.Find("Placeholder"))
            field->placeholder = hint->GetComponent<eng::Text>();
    field->SetTextWithoutNotify(field->text());
    return field;
}

eng::Toggle* Toggle(eng::Node& root, std::string_view path, std::string_view panel) {
    eng::Toggle* toggle = Get<eng::Toggle>(root, path, panel);
    if (toggle && !toggle->graphic)
        if (eng::Node* check = toggle->node().Find("Check")) {
            toggle->graphic = check->GetComponent<eng::Image>();
            toggle->SetIsOn(toggle->isOn(), false);
        }
    return toggle;
}

std::string Term(std::string_view key) {
    return GameLocalization::Instance().Term(key);
}

void SetTerm(eng::Text* text, std::string_view key) {
    if (text) text->text = Term(key);
}

void SetSprite(eng::Image* image, const std::string& spname, std::string_view panel) {
    UiManager* manager = UiManager::_instance.get();
    if (!image || !manager) return;
    image->sprite = manager->LoadSprite(std::string(panel), spname);
}

}  // namespace PanelWidgets
