/*
 * Turns changes of a behaviour's enabled flag, its node's activity and its life into hook calls.
 * Refresh compares the wanted state with live_ and calls OnEnable or OnDisable only when they
 * differ. Routines are kept by the world, which starts and stops them on this behaviour's behalf.
 */
#include "engine/core/Behaviour.h"

#include <string>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"

namespace eng {

Behaviour::Behaviour() = default;

Behaviour::~Behaviour() {
    world().routines().StopAll(*this);
    world().Unregister(*this);
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Refresh();
}

void Behaviour::Refresh() {
    auto where = [this](const char* hook) {
        return [this, hook] {
            return std::string(hook) + " of a behaviour on '" + node().name() + "'";
        };
    };
    if (IsAlive() && node().activeInHierarchy() && !awoken_) {
        awoken_ = true;
        Guarded(where("Awake"), [this] { Awake(); });
    }
    // Worked out after Awake because that hook may call SetEnabled.
    const bool shouldLive = IsAlive() && enabled_ && node().activeInHierarchy();
    if (shouldLive == live_) return;
    // Set before the hook, so a Refresh made from inside it sees the new state and doesn't call
    // the same hook again.
    live_ = shouldLive;
    if (live_) {
        Guarded(where("OnEnable"), [this] { OnEnable(); });
    } else {
        Guarded(where("OnDisable"), [this] { OnDisable(); });
        // Disabling alone leaves the routines in place.
        if (!IsAlive() || !node().activeInHierarchy()) StopAllRoutines();
    }
}

void Behaviour::CallDestroy() {
    // A behaviour that never awoke gets no OnDestroy.
    if (destroyCalled_ || !awoken_) return;
    destroyCalled_ = true;
    Guarded([this] { return "OnDestroy of a behaviour on '" + node().name() + "'"; },
            [this] { OnDestroy(); });
}

RoutineId Behaviour::StartRoutine(Routine routine) {
    if (!IsAlive() || !node().activeInHierarchy()) {
        Log::Warning("A routine can't be started on '" + node().name() +
                     "': the object is inactive or destroyed.");
        return 0;
    }
    return world().routines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineId id) {
    world().routines().Stop(id);
}

void Behaviour::StopAllRoutines() {
    world().routines().StopAll(*this);
}

}  // namespace eng
