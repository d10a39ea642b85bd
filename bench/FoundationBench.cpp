/*
 * Times one event broadcast reaching ten registered listeners, with registration and removal kept
 * outside the timed loop.
 */
#include <benchmark/benchmark.h>

#include "game/foundation/EventCenter.h"

namespace {

struct Listener {
    int hits = 0;
    void Hit() { ++hits; }
};

// A broadcast to 10 listeners of a no-argument event.
void BM_EventBroadcast(benchmark::State& state) {
    Listener listeners[10];
    for (auto& l : listeners)
        EventCenter::AddListener(CommonEventName::UpdateFans, &l, &Listener::Hit);
    for (auto _ : state) EventCenter::Broadcast(CommonEventName::UpdateFans);
    // The listeners live on this stack frame, so they must be unregistered before it returns.
    for (auto& l : listeners) {
        EventCenter::RemoveListener(CommonEventName::UpdateFans, &l, &Listener::Hit);
    }
    benchmark::DoNotOptimize(listeners[0].hits);
}
BENCHMARK(BM_EventBroadcast);

}  // namespace
