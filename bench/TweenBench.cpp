#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/tween/MemberTweens.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"

// Every allocation of the benchmark program is counted here, so a benchmark can report how many
// happened inside its timed loop. (GCC cannot see that these replacements pair malloc with free.)
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
namespace {
std::atomic<std::uint64_t> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return ::operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

struct Tinted : eng::Behaviour {
    eng::Color color = eng::Color::White();
};

// `count` running tweens on as many nodes: anchored moves, scales, rotations and colour tweens
// in turn, lengths from 0.5 s to 2 s, Yoyo loops forever (so some cross a loop end in any
// frame). With `everyEase` the tweens take all the curves in turn, else the default one.
void Populate(eng::World& world, int count, bool everyEase) {
    eng::Node* parent = nullptr;
    for (int i = 0; i < count; ++i) {
        if (i % 100 == 0) parent = &world.CreateNode("group" + std::to_string(i));
        eng::Node& n = parent->AddChild("n" + std::to_string(i));
        const float seconds = 0.5f + static_cast<float>(i % 7) * 0.25f;
        eng::Tween t;
        switch (i % 4) {
            case 0:
                t = eng::DOAnchorPos(n, {300, -200}, seconds);
                break;
            case 1:
                t = eng::DOScale(n, 1.2f, seconds);
                break;
            case 2:
                t = eng::DORotate(n, {0, 0, 90}, seconds);
                break;
            default:
                t = eng::DOColor(n.AddComponent<Tinted>(), eng::Color::Clear(), seconds);
                break;
        }
        t.SetLoops(-1, eng::LoopType::Yoyo);
        if (everyEase) t.SetEase(static_cast<eng::Ease>(i % eng::kEaseCount));
    }
}

void Run(benchmark::State& state, bool everyEase) {
    eng::World world(eng::WorldConfig{1.0f / 60.0f});
    eng::TweenManager& tweens = eng::TweenManager::Of(world);
    const int count = static_cast<int>(state.range(0));
    Populate(world, count, everyEase);
    for (int i = 0; i < 120; ++i) tweens.Advance(1.0f / 60.0f, 1.0f / 60.0f);  // warm-up

    const std::uint64_t before = g_allocations.load(std::memory_order_relaxed);
    for (auto _ : state) tweens.Advance(1.0f / 60.0f, 1.0f / 60.0f);
    const std::uint64_t allocations = g_allocations.load(std::memory_order_relaxed) - before;

    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * count);
    state.counters["running"] = static_cast<double>(tweens.ActiveCount());
    state.counters["allocs_per_advance"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One frame's advance of 10,000 running tweens with the default curve.
void BM_TweenAdvance(benchmark::State& state) {
    Run(state, false);
}
BENCHMARK(BM_TweenAdvance)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same with every curve in turn: the worst case for the processor's branch prediction.
void BM_TweenAdvanceEveryEase(benchmark::State& state) {
    Run(state, true);
}
BENCHMARK(BM_TweenAdvanceEveryEase)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
