/*
 * Drives the timer service by running frames and recording the game time at which callbacks fire.
 * The cases cover one-shot and repeating timers, the next-frame call, the ways to cancel, and what
 * happens when a callback throws or schedules another timer. Delays are measured in scaled game
 * time, and a timer fires on a frame, so expected times carry a tolerance of one frame at 60 per
 * second.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/foundation/Timer.h"
#include "tests/support/WorldFixture.h"

namespace {

class TimerTest : public test::WorldTest {
  protected:
    void TearDown() override {
        // Recorder callbacks hold a pointer to this fixture, so pending timers are dropped before
        // the fixture goes away.
        Timer::ClearTimers();
        WorldTest::TearDown();
    }
    std::vector<double> runs;
    Timer::Callback Recorder() {
        return Timer::Callback([this] { runs.push_back(eng::Time::time()); });
    }
};

// The nested type has its own Hit, which lets the cancel test check how far cancelling by owner
// reaches.
struct Owner {
    int hits = 0;
    void Hit() { ++hits; }
    struct Inner {
        void Hit() {}
    };
};
struct Other {
    void Hit() {}
};

TEST_F(TimerTest, TagsTimeoutsAndIntervals) {
    const int first = Timer::SetTimeout(0.5f, Recorder());
    EXPECT_GT(first, 1000);
    // A null callback is accepted and still uses up a tag.
    EXPECT_EQ(Timer::SetTimeout(10, nullptr), first + 1);
    RunFor(1);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_NEAR(runs[0], 0.5, 1.0 / 60 + 1e-6);
    EXPECT_FALSE(Timer::GetTimer(first)) << "a finished timer is gone";

    runs.clear();
    Timer::SetInterval(1, Recorder(), true, 1);
    EXPECT_EQ(runs.size(), 1u) << "immediate run, nothing scheduled";
    // The immediate run counts as one of the three: one now, then one after 1 s and one after 2 s.
    // With the single run above that makes 4, although 3.5 s would leave room for another.
    Timer::SetInterval(1, Recorder(), true, 3);
    RunFor(3.5f);
    EXPECT_EQ(runs.size(), 4u);
    EXPECT_NEAR(runs[3] - runs[2], 1.0, 1.0 / 60 + 1e-6);

    runs.clear();
    // A count of 0 repeats until cancelled.
    const int forever = Timer::SetInterval(1, Recorder(), false, 0);
    RunFor(5.1f);
    EXPECT_EQ(runs.size(), 5u);
    Timer::ClearTimer(forever);
    RunFor(2);
    EXPECT_EQ(runs.size(), 5u);
}

TEST_F(TimerTest, SlowedGameTimeStretchesTimers) {
    eng::Time::SetTimeScale(0.5f);
    Timer::SetTimeout(1, Recorder());
    // At half speed 1.9 s of real time is 0.95 s of game time, just short of the delay; the next
    // 0.2 s brings it to 1.05 s.
    RunFor(1.9f);
    EXPECT_TRUE(runs.empty());
    RunFor(0.2f);
    EXPECT_EQ(runs.size(), 1u);
}

TEST_F(TimerTest, CallerLateRunsOnceUntilItHasRun) {
    auto f = Recorder();
    Timer::CallerLate(f);
    // The same callback is already waiting, so this adds nothing. Once it has run it can be queued
    // again.
    Timer::CallerLate(f);
    RunFrames(2);
    EXPECT_EQ(runs.size(), 1u);
    Timer::CallerLate(f);
    RunFrames(1);
    EXPECT_EQ(runs.size(), 2u);
}

TEST_F(TimerTest, CancelFormsAndStaleTags) {
    Owner a, b;
    Other o;
    const int old = Timer::SetTimeout(0.1f, Timer::Callback(&a, &Owner::Hit));
    RunFor(0.2f);
    const int reused = Timer::SetTimeout(1, Timer::Callback(&a, &Owner::Hit));
    EXPECT_NE(reused, old);
    Timer::ClearTimer(old);  // the task object was reused; the new timer keeps running
    EXPECT_TRUE(Timer::GetTimer(reused));
    // Lookup by callback matches an equal object and method, so a freshly built callback finds the
    // running timer.
    EXPECT_EQ(Timer::GetTimer(Timer::Callback(&a, &Owner::Hit))->tag, reused);

    Timer::SetTimeout(1, Timer::Callback(&b, &Owner::Hit));
    Owner::Inner inner;
    Timer::SetTimeout(1, Timer::Callback(&inner, &Owner::Inner::Hit));
    Timer::SetTimeout(1, Timer::Callback(&o, &Other::Hit));
    Timer::SetTimeout(1, Recorder());
    Timer::ClearTimer(&b);  // every Owner (and nested class) timer goes, not only b's
    // Five timers were running. Those of a, b and the nested object are gone; the ones for the
    // other type and the recorder remain.
    EXPECT_EQ(Timer::ActiveCount(), 2u);
    Timer::ClearTimer(Timer::Callback(&o, &Other::Hit));
    EXPECT_EQ(Timer::ActiveCount(), 1u);
}

TEST_F(TimerTest, FailingCallbackIsLoggedAndThePassGoesOn) {
    // The failing timer is scheduled first, so the recorder behind it proves that the rest of the
    // pass still runs. In 0.55 s each is due five times.
    Timer::SetInterval(0.1f, Timer::Callback([] { throw std::runtime_error("timer boom"); }), false,
                       0);
    Timer::SetInterval(0.1f, Recorder(), false, 0);
    RunFor(0.55f);
    EXPECT_TRUE(Logged("timer boom", eng::LogLevel::Error));
    EXPECT_EQ(runs.size(), 5u);
}

TEST_F(TimerTest, ZeroDelayFromACallbackRunsInTheSamePass) {
    std::uint64_t scheduledIn = 0, ranIn = 0;
    Timer::SetTimeout(0.1f, Timer::Callback([&] {
                          scheduledIn = eng::Time::frameCount();
                          Timer::SetTimeout(
                              0, Timer::Callback([&] { ranIn = eng::Time::frameCount(); }));
                      }));
    RunFor(0.3f);
    // Without this check the comparison below would also hold if neither callback ran, as both
    // start at 0.
    EXPECT_NE(scheduledIn, 0u);
    EXPECT_EQ(ranIn, scheduledIn);
}

}  // namespace
