#pragma once

#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

#include "engine/ui/Button.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

// Lookups and bindings the shell panels share. A missing widget is an authoring error of the
// template: it is logged with the panel and the path, and the panel works on without it.
namespace PanelWidgets {

// The node at `path` below `root`; null (logged) when absent.
eng::Node* Find(eng::Node& root, std::string_view path, std::string_view panel);

// The component T of the node at `path`; null (logged) when either is absent.
template <class T>
T* Get(eng::Node& root, std::string_view path, std::string_view panel) {
    eng::Node* node = Find(root, path, panel);
    T* found = node ? node->GetComponent<T>() : nullptr;
    if (node && !found)
        eng::Log::Error(std::string(panel) + ": " + std::string(path) + " lacks its widget");
    return found;
}

// Binds the click of the button at `path`, owned by `owner` (never called once it is gone).
// Returns the button's node, or null when it is missing.
template <class T>
eng::Node* Bind(eng::Node& root, std::string_view path, std::string_view panel, T* owner,
                void (T::*onClick)()) {
    eng::Button* button = Get<eng::Button>(root, path, panel);
    if (!button) return nullptr;
    button->onClick.AddListener(owner, onClick);
    return &button->node();
}

// Sets the node's own active flag when it is still there.
void SetActive(const eng::Handle<eng::Node>& node, bool on);
// Moves the play-time counter to `category` when it exists.
void PlayTime(int category);

// The localised text of term `key` in the current language.
std::string Term(std::string_view key);
// Sets the text at `text` (when present) to term `key`.
void SetTerm(eng::Text* text, std::string_view key);
// Shows picture `spname` (no extension) on `image`, loaded through the panel framework's sprite
// cache; a missing picture leaves the image empty (logged by the loader).
void SetSprite(eng::Image* image, const std::string& spname, std::string_view panel);

}  // namespace PanelWidgets
