#pragma once

#include <cstdint>

#include "engine/core/World.h"

namespace eng::detail {

// Remembers the frame a request was made in. Requests report done on a later frame at the
// earliest, as callers polling once per frame expect; with no World running (tools, plain
// tests) they report done as soon as their work is.
class FrameGate {
  public:
    FrameGate() : world_(World::Current()), frame_(world_ ? world_->clock().frameCount : 0) {}

    bool Passed() const {
        const World* now = World::Current();
        return !world_ || now != world_ || now->clock().frameCount != frame_;
    }

  private:
    const World* world_;
    std::uint64_t frame_;
};

}  // namespace eng::detail
