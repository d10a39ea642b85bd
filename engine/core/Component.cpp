/*
 * Takes a component's node from detail::ConstructingNode() and its world from that node.
 */
#include "engine/core/Component.h"

#include "engine/core/Node.h"

namespace eng {

Component::Component() : node_(detail::ConstructingNode()) {}

World& Component::world() const {
    return node_->world();
}

}  // namespace eng
