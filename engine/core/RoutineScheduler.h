#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace eng {

// Runs the routines of one World. Routines are kept in start order; a routine stopped while it
// runs (its host deactivated from inside it, say) is ended once it has suspended.
class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Starts `routine` on `host` and runs it up to its first wait. Returns 0 when it already
    // finished (or threw) in that first run.
    RoutineId Start(Behaviour& host, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Behaviour& host);

    // The frame's routine step (every wait but EndOfFrame) and the end-of-frame step.
    void Step();
    void StepEndOfFrame();

    std::size_t Count() const;

  private:
    struct Entry {
        RoutineId id;
        Handle<Behaviour> host;
        const Behaviour* hostKey;
        Routine::HandleType root;
        bool stopped = false;
    };

    // Resumes the entry's innermost routine while its wait is over. Returns false when the
    // entry is finished. Takes an index: a resumed routine may start others, which moves entries.
    bool Advance(std::size_t index, bool endOfFrame);
    void Sweep();
    static void DestroyChain(Routine::HandleType root);

    std::vector<Entry> entries_;
    RoutineId nextId_ = 1;
    int depth_ = 0;  // > 0 while routines are being resumed
};

}  // namespace eng
