#pragma once

#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/ui/ParticleEmitter.h"

// Replays the bursts a template's emitters fired when it was built: take it right after the
// instance is made, Play each time the effect should fire again.
class BurstReplay {
  public:
    BurstReplay() = default;
    explicit BurstReplay(eng::Node& effect) : effect_(&effect) {
        for (eng::ParticleEmitter* e : effect.GetComponentsInChildren<eng::ParticleEmitter>(true))
            bursts_.emplace_back(e, static_cast<int>(e->aliveCount()));
    }

    // Shows the effect and fires every burst anew.
    void Play() {
        eng::Node* node = effect_.get();
        if (!node) return;
        node->SetActive(true);
        for (auto& [emitter, count] : bursts_) {
            if (eng::ParticleEmitter* e = emitter.get()) {
                e->Clear();
                e->Burst(count);
            }
        }
    }
    eng::Node* node() const { return effect_.get(); }

  private:
    eng::Handle<eng::Node> effect_;
    std::vector<std::pair<eng::Handle<eng::ParticleEmitter>, int>> bursts_;
};
