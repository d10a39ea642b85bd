/*
 * Climbs from the node to the root and stops at the first group that forbids interaction; without
 * groups the answer is yes.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Node.h"

namespace eng {

bool CanvasGroup::AllowsInteraction(const Node& node) {
    for (const Node* n = &node; n; n = n->parent()) {
        for (const auto* g : n->GetComponents<CanvasGroup>()) {
            if (!g->interactable) return false;
        }
    }
    return true;
}

}  // namespace eng
