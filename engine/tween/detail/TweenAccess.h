#pragma once

#include <cstdint>

#include "engine/tween/TweenManager.h"

namespace eng::detail {

// The manager and slot a handle names; `slot` is kNoSlot when the handle is stale.
struct Resolved {
    TweenManager* manager = nullptr;
    std::uint32_t slot = kNoSlot;
    explicit operator bool() const { return slot != kNoSlot; }
};

// The handles' way into the manager's slots.
struct TweenAccess {
    static Resolved Find(const TweenId& id) {
        TweenManager* m = TweenManager::Current();
        if (!m) return {};
        return {m, m->Resolve(id)};
    }
    static TweenClock& Clock(const Resolved& r) { return r.manager->Clock(r.slot); }
    static TweenTiming& Timing(const Resolved& r) { return r.manager->Timing(r.slot); }
    static TweenSlotRef Get(const Resolved& r) { return r.manager->Get(r.slot); }
    static TweenCold& Cold(const Resolved& r) { return r.manager->Cold(r.slot); }
    static float Layout(const Resolved& r) { return r.manager->Layout(r.slot, false); }
    static void Complete(const Resolved& r) { r.manager->CompleteSlot(r.slot); }
    static void Kill(const Resolved& r, bool complete) { r.manager->KillSlot(r.slot, complete); }
};

}  // namespace eng::detail
