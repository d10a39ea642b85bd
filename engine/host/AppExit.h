#pragma once

namespace eng {

class World;

// Catches SIGINT and SIGTERM while it lives, so that the process ends through its normal quit
// path instead of dying where it stands. The handler only records the signal (async-signal
// safe); the frame loop polls Received(). A second signal of the same kind ends the process at
// once, as an impatient user expects. One instance at a time; the previous handlers come back
// when it is destroyed.
class StopSignals {
  public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal that arrived (SIGINT or SIGTERM), or 0.
    static int Received();
};

// Ends a run the way the OS ends an app: a focus loss reaches every behaviour (also when focus
// was already lost, so the save path sees the latest state), then the World is asked to quit.
// The caller stops stepping the World afterwards.
void EndRun(World& world);

}  // namespace eng
