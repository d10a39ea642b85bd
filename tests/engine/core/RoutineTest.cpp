/*
 * Checks coroutines that a behaviour hosts: what each kind of wait reacts to, how routines nest
 * and what ends them. StartRoutine runs the body up to its first wait inside the call, and frames
 * resume it from there. The routines report through references to the test's locals, which must
 * therefore outlive them. Count on the world's routines shows whether finished ones have been let
 * go.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "tests/support/WorldFixture.h"

namespace {

struct Host : eng::Behaviour {};

class RoutineTest : public test::WorldTest {
  protected:
    // The initialiser runs during construction, before SetUp, so the world must exist as soon as
    // the base class is built.
    Host& host = world().CreateNode("host").AddComponent<Host>();
};

eng::Routine WaitThenMark(float seconds, double& markedAt) {
    co_await eng::Wait(seconds);
    markedAt = eng::Time::unscaledTime();
}

TEST_F(RoutineTest, WaitCountsScaledTime) {
    struct Case {
        float scale, wait;
        double unscaledExpected;
    };
    // The unscaled time is the wait divided by the scale: 1 / 0.5 = 2 and 1 / 2 = 0.5. Running for
    // 3 seconds covers the longest case.
    for (const Case c : {Case{1.0f, 1.0f, 1.0}, Case{0.5f, 1.0f, 2.0}, Case{2.0f, 1.0f, 0.5}}) {
        eng::Time::SetTimeScale(c.scale);
        double markedAt = -1;
        // The clock carries on from one case to the next, so each is measured from its own start.
        const double start = eng::Time::unscaledTime();
        host.StartRoutine(WaitThenMark(c.wait, markedAt));
        RunFor(3);
        EXPECT_NEAR(markedAt - start, c.unscaledExpected, 1e-6) << "scale " << c.scale;
    }
}

eng::Routine Realtime(double& at) {
    co_await eng::WaitRealtime(1.0f);
    at = eng::Time::unscaledTime();
}

TEST_F(RoutineTest, WaitRealtimeIgnoresTimeScale) {
    // At this scale a scaled wait of one second would take four real ones and leave the mark at -1
    // after the two that are run.
    eng::Time::SetTimeScale(0.25f);
    double at = -1;
    host.StartRoutine(Realtime(at));
    RunFor(2);
    EXPECT_NEAR(at, 1.0, 1e-6);
}

eng::Routine Frames(std::vector<std::uint64_t>& seen) {
    seen.push_back(eng::Time::frameCount());
    co_await eng::NextFrame();
    seen.push_back(eng::Time::frameCount());
    co_await eng::NextFrame();
    seen.push_back(eng::Time::frameCount());
}

TEST_F(RoutineTest, RunsToFirstWaitThenOncePerFrame) {
    std::vector<std::uint64_t> seen;
    host.StartRoutine(Frames(seen));
    // Frame 0 is recorded before any frame has run, since the body starts inside StartRoutine.
    EXPECT_EQ(seen, (std::vector<std::uint64_t>{0}));
    RunFrames(1);
    EXPECT_EQ(seen, (std::vector<std::uint64_t>{0, 1}));
    // One frame would finish it; the others show that a finished routine isn't resumed.
    RunFrames(3);
    EXPECT_EQ(seen, (std::vector<std::uint64_t>{0, 1, 2}));
    EXPECT_EQ(world().routines().Count(), 0u);
}

eng::Routine Inner(std::vector<std::string>& log) {
    log.push_back("inner start");
    co_await eng::NextFrame();
    log.push_back("inner end");
}

eng::Routine Outer(std::vector<std::string>& log, bool& flag) {
    log.push_back("outer start");
    // The inner routine starts at once, and the outer one goes on in the same frame in which the
    // inner one ends.
    co_await Inner(log);
    log.push_back("outer after inner");
    // Captures the flag by reference, so a later change made by the test is seen when the
    // condition is checked again.
    co_await eng::Until([&] { return flag; });
    log.push_back("outer after until");
    co_await eng::EndOfFrame();
    log.push_back("outer end");
}

TEST_F(RoutineTest, NestedRoutinesUntilAndEndOfFrame) {
    std::vector<std::string> log;
    bool flag = false;
    host.StartRoutine(Outer(log, flag));
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start"}));
    RunFrames(1);
    EXPECT_EQ(log.back(), "outer after inner");
    RunFrames(2);
    EXPECT_EQ(log.back(), "outer after inner");
    flag = true;
    RunFrames(1);
    EXPECT_EQ(log.back(), "outer end") << "end-of-frame resumes in the same frame";
}

eng::Routine Forever(int& ticks) {
    while (true) {
        ++ticks;
        co_await eng::NextFrame();
    }
}

TEST_F(RoutineTest, EndsWithItsHost) {
    int ticks = 0;
    host.StartRoutine(Forever(ticks));
    RunFrames(2);
    // One tick comes from the start and one from each of the two frames.
    EXPECT_EQ(ticks, 3);
    host.node().SetActive(false);
    RunFrames(2);
    EXPECT_EQ(ticks, 3) << "deactivation ends it";
    host.node().SetActive(true);
    RunFrames(1);
    EXPECT_EQ(ticks, 3) << "and it does not come back";

    host.StartRoutine(Forever(ticks));
    eng::Destroy(host.node());
    RunFrames(3);
    // The new start adds the fourth tick at once; its host is destroyed before a frame can add a
    // fifth.
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(world().routines().Count(), 0u);
}

eng::Routine SelfDeactivating(Host& h, int& after) {
    co_await eng::NextFrame();
    h.node().SetActive(false);
    ++after;  // still runs to the next suspension point
    co_await eng::NextFrame();
    ++after;
}

TEST_F(RoutineTest, HostDeactivatedFromInsideTheRoutine) {
    int after = 0;
    host.StartRoutine(SelfDeactivating(host, after));
    RunFrames(3);
    // The second increment lies behind a wait that is never resumed, because the host is already
    // inactive.
    EXPECT_EQ(after, 1);
}

eng::Routine Throws() {
    // Suspending first makes the exception surface during a frame and not inside StartRoutine.
    co_await eng::NextFrame();
    throw std::runtime_error("routine failed");
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineAndIsLogged) {
    host.StartRoutine(Throws());
    RunFrames(2);
    EXPECT_TRUE(Logged("routine failed", eng::LogLevel::Error));
    EXPECT_EQ(world().routines().Count(), 0u);
}

TEST_F(RoutineTest, InactiveHostRefusesToStart) {
    int ticks = 0;
    host.node().SetActive(false);
    // A refused start returns 0, and the tick count shows that the body never began.
    EXPECT_EQ(host.StartRoutine(Forever(ticks)), 0u);
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(Logged("can't be started", eng::LogLevel::Warning));
}

}  // namespace
