#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace eng {
class Button;
class Image;
}  // namespace eng

// Widget look-ups and small jobs the show's panels share. A child path missing from a template
// is logged with the panel and the path, and the caller gets null (every use tolerates it).
namespace LiveWidgets {

eng::Node* Child(eng::Node& root, std::string_view path, std::string_view panel);

template <class T>
T* Get(eng::Node& root, std::string_view path, std::string_view panel) {
    eng::Node* node = path.empty() ? &root : Child(root, path, panel);
    if (!node) return nullptr;
    T* component = node->GetComponent<T>();
    if (!component) {
        eng::Log::Error(std::string(panel) + ": no such widget at \"" + std::string(path) + "\"");
    }
    return component;
}

// Binds `onClick` of the button at `path` (the node's own Button, or one added to it).
eng::Button* BindButton(eng::Node& root, std::string_view path, std::string_view panel,
                        eng::Object* owner, std::function<void()> onClick);

// Plays a sound through the sound player (type 1 music, 2 effect); nothing without a player.
void PlaySound(const std::string& name, int type, float volume);

// The localised text of a term key.
std::string Term(std::string_view key);
// Sets the text of the Text at `path`; nothing when it is missing.
void SetText(eng::Node& root, std::string_view path, const std::string& text);

// The picture `Assets/Vorella/DynamicUI/<folder>/<name>` (sprite cache) on `image`.
void SetPicture(eng::Image* image, std::string_view folder, std::string_view name);

void SetActive(eng::Node* node, bool active);
void SetScale(eng::Node* node, float scale);

}  // namespace LiveWidgets
