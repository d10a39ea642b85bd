/*
 * Implements the shared lookup, text and picture helpers. Each one tolerates a missing target, so
 * panels can pass lookup results straight on without checking them.
 */
#include "game/ui/PanelWidgets.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameLocalization.h"
#include "game/core/GameOnlyTime.h"
#include "game/ui/UiManager.h"

namespace PanelWidgets {

eng::Node* Find(eng::Node& root, std::string_view path, std::string_view panel) {
    eng::Node* node = root.Find(std::string(path));
    if (!node)
        eng::Log::Error(std::string(panel) + ": no " + std::string(path) + " in its template");
    return node;
}

void SetActive(const eng::Handle<eng::Node>& node, bool on) {
    // The handle is resolved on each call, so a node destroyed since the lookup is simply skipped.
    if (eng::Node* n = node.get()) n->SetActive(on);
}

void PlayTime(int category) {
    if (GameOnlyTime* time = GameOnlyTime::_instance.get()) time->ChangeGameTypeId(category);
}

std::string Term(std::string_view key) {
    return GameLocalization::Instance().Term(key);
}

void SetTerm(eng::Text* text, std::string_view key) {
    if (text) text->text = Term(key);
}

void SetSprite(eng::Image* image, const std::string& spname, std::string_view panel) {
    UiManager* manager = UiManager::_instance.get();
    // Without an image or a manager nothing is loaded and the current picture stays.
    if (!image || !manager) return;
    image->sprite = manager->LoadSprite(std::string(panel), spname);
}

}  // namespace PanelWidgets
