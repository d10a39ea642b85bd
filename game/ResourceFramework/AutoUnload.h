#pragma once

#include <memory>

#include "engine/core/Behaviour.h"

namespace ResourceFramework {

class IResource;

// Holds one reference of `resource` for its node and gives it back to the resource manager
// when the node is destroyed and freed (whether or not the node was ever active).
class AutoUnload final : public eng::Behaviour {
  public:
    AutoUnload() = default;
    ~AutoUnload() override;

    std::shared_ptr<IResource> resource;
};

}  // namespace ResourceFramework
