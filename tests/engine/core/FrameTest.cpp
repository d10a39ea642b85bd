/*
 * Checks what happens within one frame and in what order, along with the clock and the random
 * source that frame code relies on. Hooks, behaviours and routines all push labels into one
 * journal, so their relative order can be read from a single list. The Random tests need no world;
 * they seed the shared generator and compare runs.
 */
#include <gtest/gtest.h>

#include <random>
#include <thread>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "tests/support/WorldFixture.h"

namespace {

using Journal = std::vector<std::string>;

struct Phases : eng::Behaviour {
    // Has no initial value and is used unchecked by both overrides, so it must be set before the
    // first frame runs.
    Journal* j;
    void Update() override { j->push_back("Update"); }
    void LateUpdate() override { j->push_back("LateUpdate"); }
};

eng::Routine RoutineStep(Journal& j) {
    while (true) {
        // Waiting before the first push means that starting the routine writes nothing by itself.
        co_await eng::NextFrame();
        j.push_back("Routine");
    }
}

eng::Routine EndStep(Journal& j) {
    while (true) {
        co_await eng::EndOfFrame();
        j.push_back("RoutineEndOfFrame");
        // Puts a frame between two entries, so the journal gets one per frame.
        co_await eng::NextFrame();
    }
}

class FrameTest : public test::WorldTest {
  protected:
    Journal j;
};

TEST_F(FrameTest, PhasesRunInFrameOrder) {
    // The phases are registered out of their running order, so the expected list can't come from
    // the order of registration.
    for (auto [phase, name] : {std::pair{eng::FramePhase::Render, "Render"},
                               {eng::FramePhase::EndOfFrame, "EndOfFrame"},
                               {eng::FramePhase::Tweens, "Tweens"},
                               {eng::FramePhase::Pointer, "Pointer"},
                               {eng::FramePhase::Events, "Events"}}) {
        world().AddHook(phase, [this, n = std::string(name)] { j.push_back(n); });
    }
    auto& p = world().CreateNode("p").AddComponent<Phases>();
    p.j = &j;
    // This runs in the warm-up frame and its entry goes with the clear below, which is why it is
    // absent from the expected list.
    world().dispatcher()->Post([this] { j.push_back("Posted"); });
    RunFrames(1);  // Start, and the routines start after this frame
    p.StartRoutine(RoutineStep(j));
    p.StartRoutine(EndStep(j));
    j.clear();
    RunFrames(1);
    EXPECT_EQ(j, (Journal{"Events", "Update", "Pointer", "Routine", "Tweens", "LateUpdate",
                          "EndOfFrame", "RoutineEndOfFrame", "Render"}));
}

TEST_F(FrameTest, DispatcherRunsWorkPostedFromOtherThreads) {
    int ran = 0;
    // The worker only posts. The increments run on the main thread during the frame, so a plain
    // int is enough for the counter.
    std::thread worker([d = world().dispatcher(), &ran] {
        for (int i = 0; i < 100; ++i) d->Post([&ran] { ++ran; });
    });
    worker.join();
    EXPECT_EQ(ran, 0) << "only on the main thread, in the frame";
    RunFrames(1);
    EXPECT_EQ(ran, 100);
}

TEST_F(FrameTest, HookMayRemoveItselfWhileRunning) {
    int calls = 0;
    eng::World::HookId id = 0;
    // The hook captures id by reference and reads it when it runs, by which time the assignment is
    // done; a copy would still hold 0.
    id = world().AddHook(eng::FramePhase::EndOfFrame, [&] {
        ++calls;
        world().RemoveHook(id);
    });
    RunFrames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(FrameTest, ClockScalesDeltas) {
    eng::Time::SetTimeScale(0.5f);
    RunFrames(60);
    // Sixty steps make one unscaled second, so half scale gives 0.5.
    EXPECT_NEAR(eng::Time::time(), 0.5, 1e-5);
    EXPECT_NEAR(eng::Time::unscaledTime(), 1.0, 1e-5);
    EXPECT_FLOAT_EQ(eng::Time::deltaTime(), kStep * 0.5f);
    // A negative scale is clamped to zero, so time can stop but not run backwards.
    eng::Time::SetTimeScale(-1);
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
}

TEST(Random, SeededRunsRepeatAndRangesHold) {
    eng::Random::Seed(7);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(eng::Random::Range(0, 3));
    eng::Random::Seed(7);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(eng::Random::Range(0, 3), first[static_cast<size_t>(i)]);
    // The integer range leaves out its upper bound. An empty or reversed range returns the first
    // argument, as in Range(5, 2) giving 5.
    for (int v : first) EXPECT_TRUE(v >= 0 && v < 3);
    EXPECT_EQ(eng::Random::Range(5, 5), 5);
    EXPECT_EQ(eng::Random::Range(5, 2), 5);
    for (int i = 0; i < 200; ++i) {
        const float f = eng::Random::Range(1.0f, 2.0f);
        EXPECT_TRUE(f >= 1.0f && f <= 2.0f);
        const float v = eng::Random::Value();
        EXPECT_TRUE(v >= 0.0f && v < 1.0f);
    }
}

TEST(Random, ForkedGeneratorsRepeatWithTheSeed) {
    // Takes the generator by value, so drawing from it doesn't advance the caller's one.
    const auto draws = [](std::mt19937 gen) {
        std::vector<std::uint32_t> out;
        for (int i = 0; i < 20; ++i) out.push_back(gen());
        return out;
    };
    eng::Random::Seed(11);
    const auto a = draws(eng::Random::Fork());
    const auto b = draws(eng::Random::Fork());
    // Drawn after two forks. The replay below must also fork twice before this draw, since the
    // comparison depends on the source being at the same point.
    const int after = eng::Random::Range(0, 1000000);
    EXPECT_NE(a, b) << "each fork is a generator of its own";

    eng::Random::Seed(11);
    EXPECT_EQ(draws(eng::Random::Fork()), a);
    std::mt19937 busy = eng::Random::Fork();
    EXPECT_EQ(draws(busy), b);
    // Advances the fork itself, unlike draws, to show that the source's next number doesn't move.
    for (int i = 0; i < 1000; ++i) busy();
    EXPECT_EQ(eng::Random::Range(0, 1000000), after) << "a fork's draws leave the source alone";

    eng::Random::Seed(12);
    EXPECT_NE(draws(eng::Random::Fork()), a) << "another seed, another run";
}

}  // namespace
