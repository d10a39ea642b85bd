#pragma once

#include "engine/core/Behaviour.h"

// Placed on effect templates: when its node is created, every particle emitter on the node and
// below it (inactive ones included) stops taking pointer hits, so effects never block taps on
// what lies beneath them.
class ConvertParticlesForUi : public eng::Behaviour {
  protected:
    void Awake() override;
};
