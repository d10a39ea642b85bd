/*
 * Measures two per-frame costs of the engine core: stepping a whole world of nodes, and resuming
 * waiting routines. Each benchmark builds its own world outside the timed loop, and the loop then
 * repeats one frame's work at a 1/60 s step. The first goes through the full world step, while the
 * second drives only the clock and the routine scheduler.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

namespace {

struct Empty : eng::Behaviour {
    void Update() override {}
};

// One frame of a scene of state.range(0) nodes, one in ten carrying a behaviour.
void BM_FrameLoop(benchmark::State& state) {
    eng::World world(eng::WorldConfig{1.0f / 60.0f});
    const int nodes = static_cast<int>(state.range(0));
    eng::Node* parent = &world.CreateNode("root");
    for (int i = 0; i < nodes; ++i) {
        // At i = 0 the group replaces "root" before it gets a child; 10000 nodes make 100 groups
        // of 100.
        if (i % 100 == 0) parent = &world.CreateNode("group" + std::to_string(i));
        eng::Node& n = parent->AddChild("n" + std::to_string(i));
        if (i % 10 == 0) n.AddComponent<Empty>();
    }
    world.Step();
    for (auto _ : state) world.Step();
    state.counters["behaviours"] = static_cast<double>(world.BehaviourCount());
}
BENCHMARK(BM_FrameLoop)->Arg(10000)->Unit(benchmark::kMicrosecond);

struct Host : eng::Behaviour {};

// The coroutine holds a reference, so the counter must outlive every resume.
eng::Routine Spin(std::uint64_t& resumes) {
    while (true) {
        ++resumes;
        co_await eng::NextFrame();
    }
}

// The cost of resuming one waiting routine: 1,000 routines resumed per frame step.
void BM_RoutineResume(benchmark::State& state) {
    eng::World world(eng::WorldConfig{1.0f / 60.0f});
    auto& host = world.CreateNode("host").AddComponent<Host>();
    std::uint64_t resumes = 0;
    constexpr int kRoutines = 1000;
    for (int i = 0; i < kRoutines; ++i) host.StartRoutine(Spin(resumes));
    for (auto _ : state) {
        world.clock().Advance(1.0f / 60.0f);
        world.routines().Step();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kRoutines);
    // Inverted rate, in seconds: 20 us per iteration over 1000 routines gives 2e-8, or 20 ns.
    state.counters["ns_per_resume"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kRoutines,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResume)->Unit(benchmark::kMicrosecond);

}  // namespace
