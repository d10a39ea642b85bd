#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Node.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

// Small helpers the career screens share to find their widgets and fill them. Every one
// tolerates a missing node or widget: a template without a child the code names logs the path
// once, and the screen goes on without it.
namespace CareerUi {

// The node at `path` under `root`; null and an error naming `panel` and the path when absent.
eng::Node* Child(const eng::Node& root, std::string_view path, std::string_view panel);

// The component T on the node at `path`; null (logged) when the node or the component is absent.
template <class T>
T* Widget(const eng::Node& root, std::string_view path, std::string_view panel) {
    eng::Node* node = Child(root, path, panel);
    return node ? node->GetComponent<T>() : nullptr;
}

void SetActive(eng::Node* node, bool active);
void SetActive(const eng::Handle<eng::Node>& node, bool active);

// Puts the picture `folder`/`name` of the dynamic UI folder on `image` through the sprite cache
// under `panelKey`; a missing picture keeps the template's look and is logged by the cache.
void SetPicture(eng::Image* image, const std::string& panelKey, std::string_view folder,
                std::string_view name);

// Plays `name` (SoundHelper::kMusic or kEffect) when the sound player exists.
void PlaySound(const std::string& name, int type);

// The full-screen cloud transition: `center` once the screen is covered, `end` once it has
// cleared. Without the effects object (tools, tests) both run at once, in that order.
void Cloud(std::function<void()> center, std::function<void()> end = {});

// The localised text of term `key`.
std::string Term(std::string_view key);
void SetText(eng::Text* text, std::string value);

}  // namespace CareerUi
