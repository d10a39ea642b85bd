#pragma once

#include <cstddef>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace eng {

// A component with the frame lifecycle:
//   Awake       once, when created on an active node or when its node first becomes active
//   OnEnable    each time it becomes active and enabled; OnDisable when that ends
//   Start       once, before its first Update
//   Update, LateUpdate   every frame while active and enabled, in creation order
//   OnApplicationFocus   when the application gains or loses focus
//   OnDestroy   once, when its node (or itself) is freed at the end of the frame
// Each hook runs behind the exception barrier.
class Behaviour : public Component {
  public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on a node that is active in the hierarchy.
    bool isActiveAndEnabled() const { return live_; }

    // Routines run on this behaviour end when its node goes inactive or is destroyed.
    // Starting one on an inactive behaviour logs a warning and drops it (returns 0).
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

  protected:
    Behaviour();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

  private:
    friend class Node;
    friend class World;
    friend void Destroy(Component& component);

    // Brings the live state in line with the node's activity and the enabled flag.
    void Refresh();
    void CallDestroy();

    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;
    bool destroyCalled_ = false;
    std::size_t registryIndex_ = 0;
};

}  // namespace eng
