/*
 * Changes the emitters once, in Awake; emitters added below the node later keep their setting.
 */
#include "game/foundation/ConvertParticlesForUi.h"

#include "engine/core/Node.h"
#include "engine/ui/ParticleEmitter.h"

void ConvertParticlesForUi::Awake() {
    for (eng::ParticleEmitter* emitter :
         node().GetComponentsInChildren<eng::ParticleEmitter>(true)) {
        emitter->raycastTarget = false;
    }
}
