#pragma once

#include "engine/core/Handle.h"

namespace eng {

class Node;
class World;

// Something attached to a node. Owned by its node; killed with it. The node is already known
// while the constructor runs, so constructors may use node().
class Component : public Object {
  public:
    ~Component() override = default;

    Node& node() const { return *node_; }
    World& world() const;

  protected:
    Component();

  private:
    friend class Node;
    Node* node_;
};

}  // namespace eng
