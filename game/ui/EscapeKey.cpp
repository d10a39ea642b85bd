/*
 * Turns the escape key into a press on a close or back button. Each frame with the key pressed,
 * Update walks the canvases and their panels from the top down, and CloseButtonOf searches each
 * panel level by level until one yields a button.
 */
#include "game/ui/EscapeKey.h"

#include <algorithm>
#include <array>
#include <deque>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLocate.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiWalk.h"

namespace {

constexpr std::array<std::string_view, 9> kCloseNames{"Bt_Close", "bt_close", "closeBtn",
                                                      "Bt_Back",  "bt_back",  "backBtn",
                                                      "Bt_Home",  "bt_home",  "homeBtn"};

// The shallowest active close or back button in `panel`, or null.
eng::Button* CloseButtonOf(eng::Node& panel) {
    // A queue makes the search breadth-first, so a button near the panel's root wins over one
    // nested in its content. An inactive child is skipped with its whole subtree.
    std::deque<eng::Node*> open{&panel};
    while (!open.empty()) {
        eng::Node* n = open.front();
        open.pop_front();
        for (const auto& child : n->children()) {
            if (!child->IsAlive() || !child->activeInHierarchy()) continue;
            if (EscapeKey::IsCloseName(child->name()))
                if (auto* button = child->GetComponent<eng::Button>();
                    button && button->interactable)
                    return button;
            open.push_back(child.get());
        }
    }
    return nullptr;
}

}  // namespace

bool EscapeKey::IsCloseName(std::string_view name) {
    return std::find(kCloseNames.begin(), kCloseNames.end(), name) != kCloseNames.end();
}

void EscapeKey::Update() {
    eng::UiSystem* ui = eng::UiSystem::Current();
    if (!ui || !ui->input().escapePressed() || ui->events().focused()) return;
    // Panels top-most first: the upper canvases first, later siblings before earlier ones.
    const std::vector<eng::Canvas*> canvases = eng::CanvasesInDrawOrder(world());
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        const auto& panels = (*c)->node().children();
        for (auto p = panels.rbegin(); p != panels.rend(); ++p) {
            if (!(*p)->IsAlive() || !(*p)->activeInHierarchy()) continue;
            eng::Button* button = CloseButtonOf(**p);
            // A panel without such a button lets the key through to the one below.
            if (!button) continue;
            if (eng::CheckPress(world(), button->node()) == eng::PressBlock::None)
                button->onClick.Invoke();
            // Stops here even when the press was blocked; otherwise the key would close a panel
            // underneath the covered one.
            return;
        }
    }
}
