/*
 * Checks animation playback by advancing an AnimationState, applying it to a Skeleton and
 * comparing the pose with values worked out by hand or by a separate bezier evaluator. Small JSON
 * rigs serve the transform and curve checks, and the sample rig serves attachment keys and
 * completion listeners. Update moves time on and reports completions, Apply writes the local pose
 * and switches attachments, and UpdateWorldTransform must follow before a world position is read.
 * Listener tests therefore mostly run Update alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/rig/AnimationState.h"
#include "engine/rig/Skeleton.h"
#include "tests/engine/rig/TestAssets.h"

namespace {

using eng::AnimationState;
using eng::Skeleton;
using eng::TrackEntry;

// Advances `state` in steps of `step` seconds for `seconds`, posing `skeleton` after each.
void Play(AnimationState& state, Skeleton& skeleton, float seconds, float step = 1.0f / 60) {
    // Rounding to the nearest count keeps a quotient just under a whole number from losing a step:
    // 0.35 s at 1/60 is meant to be 21 steps, and truncating 20.9999 would give 20.
    for (int i = 0, n = static_cast<int>(std::lround(seconds / step)); i < n; ++i) {
        state.Update(step);
        state.Apply(skeleton);
    }
    // World transforms are refreshed once, for the last pose; the steps before it need only local
    // values.
    skeleton.UpdateWorldTransform();
}

// root -> upper -> lower -> tip. Over 2 s the root slides 20 to the right, upper turns to 90
// degrees and doubles its length in the first second (animated scale times the setup scale
// 0.5), lower bends to -90.
constexpr const char* kChain = R"({
  "bones": [{"name": "root"},
            {"name": "upper", "parent": "root", "y": 100, "scaleX": 0.5},
            {"name": "lower", "parent": "upper", "x": 50},
            {"name": "tip", "parent": "lower", "x": 30}],
  "slots": [],
  "animations": {"bend": {"duration": 2, "bones": {
    "root": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 2, "x": 20, "y": 0}]},
    "upper": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 90}],
              "scale": [{"time": 0, "x": 2, "y": 1}, {"time": 1, "x": 4, "y": 1}]},
    "lower": {"rotate": [{"time": 0, "value": 0}, {"time": 2, "value": -90}]}}}}
})";

// At 0.5 s the root is at x 5 and upper has turned 45 degrees with scale 3 * 0.5 = 1.5. Lower thus
// sits 50 * 1.5 = 75 along the diagonal, 53.033 on each axis, at (58.033, 153.033). Tip also shows
// that a parent's scale stretches a child's turned offset: (27.716, -11.481) becomes (41.574,
// -11.481) before the 45 degree turn.
TEST(SkeletonTest, ChainWorldTransformsAtKeyTimes) {
    struct Case {
        float time;
        bool loop;
        eng::Vec2 lower, tip;
    };
    const Case cases[] = {
        {0, false, {50, 100}, {80, 100}},
        {0.5f, false, {58.033f, 153.033f}, {95.549f, 174.313f}},
        {1, false, {10, 200}, {31.213f, 242.426f}},
        {1.5f, false, {15, 200}, {42.716f, 222.961f}},
        {2, false, {20, 200}, {50, 200}},
        {3, false, {20, 200}, {50, 200}},  // a finished one-shot holds its last pose
        {2.5f, true, {58.033f, 153.033f}, {95.549f, 174.313f}},  // a loop starts over
    };
    test::TestAssets assets;
    const auto rig = test::ParseRig(kChain, assets);
    ASSERT_TRUE(rig);
    for (const Case& c : cases) {
        // A new skeleton and state for each case mean that its time is reached from 0 in one
        // update, with no pose left over from the case before.
        Skeleton skeleton(rig);
        AnimationState state(rig);
        ASSERT_TRUE(state.SetAnimation("bend", c.loop));
        state.Update(c.time);
        state.Apply(skeleton);
        skeleton.UpdateWorldTransform();
        const eng::Vec2 lower = skeleton.FindBone("lower")->WorldPosition();
        const eng::Vec2 tip = skeleton.FindBone("tip")->WorldPosition();
        SCOPED_TRACE("time " + std::to_string(c.time) + (c.loop ? " looping" : ""));
        EXPECT_NEAR(lower.x, c.lower.x, 1e-3);
        EXPECT_NEAR(lower.y, c.lower.y, 1e-3);
        EXPECT_NEAR(tip.x, c.tip.x, 1e-3);
        EXPECT_NEAR(tip.y, c.tip.y, 1e-3);
    }
}

// The bezier's value at normalised time x, found independently by sampling the parametric
// curve densely and interpolating between the samples around x.
float ReferenceBezier(float x1, float y1, float x2, float y2, float x) {
    // Cubic Bernstein form with the end points fixed at 0 and 1: the start's term vanishes and the
    // end's is just s cubed.
    const auto at = [](double p1, double p2, double s) {
        return 3 * (1 - s) * (1 - s) * s * p1 + 3 * (1 - s) * s * s * p2 + s * s * s;
    };
    double prevX = 0, prevY = 0;
    for (int i = 1; i <= 200000; ++i) {
        const double s = i / 200000.0;
        const double cx = at(x1, x2, s), cy = at(y1, y2, s);
        // The first sample at or past x closes the interval. This needs x to rise with s, which
        // holds while x1 and x2 lie in 0..1. The divisor cannot be zero for a positive x, because
        // prevX is still below x here.
        if (cx >= x) return static_cast<float>(prevY + (cy - prevY) * (x - prevX) / (cx - prevX));
        prevX = cx;
        prevY = cy;
    }
    // The last sample has an x of exactly 1, so only an x above 1 gets this far.
    return 1;
}

// Gives the root's local rotation at `time`, between a key of 10 at 1 s and one of 50 at 3 s.
// `curve` is pasted in as raw JSON, so a named curve must bring its own quotes and a bezier its
// brackets. No world update is needed, since the local field is read.
float RotationAt(const std::string& curve, float time) {
    test::TestAssets assets;
    const auto rig = test::ParseRig(R"({"bones": [{"name": "root"}], "slots": [],
        "animations": {"a": {"bones": {"root": {"rotate": [
          {"time": 1, "value": 10, "curve": )" +
                                        curve + R"(},
          {"time": 3, "value": 50}]}}}}})",
                                    assets);
    Skeleton skeleton(rig);
    AnimationState state(rig);
    state.SetAnimation("a", false);
    state.Update(time);
    state.Apply(skeleton);
    return skeleton.bones()[0].rotation;
}

TEST(SkeletonTest, SteppedKeyHoldsAndBezierKeyMatchesReference) {
    EXPECT_FLOAT_EQ(RotationAt("\"stepped\"", 0.5f), 10) << "before the first key";
    EXPECT_FLOAT_EQ(RotationAt("\"stepped\"", 1), 10);
    EXPECT_FLOAT_EQ(RotationAt("\"stepped\"", 2.99f), 10) << "held up to the next key";
    EXPECT_FLOAT_EQ(RotationAt("\"stepped\"", 3), 50);
    // 2.5 s is (2.5 - 1) / 2 = 0.75 of the way, so 10 + 40 * 0.75 = 40.
    EXPECT_FLOAT_EQ(RotationAt("\"linear\"", 2.5f), 40);

    struct Bezier {
        float x1, y1, x2, y2;
    };
    // The set includes a straight line (0, 0, 1, 1), a curve whose value overshoots 0..1 (y of
    // -0.5 and 1.5), and (1, 0, 0, 1), whose x momentarily stops advancing at its middle, making
    // the curve vertical at x = 0.5.
    const Bezier curves[] = {{0.25f, 0, 0.75f, 1},  {0.42f, 0, 0.58f, 1},      {0, 0, 1, 1},
                             {0.1f, 0.9f, 0.2f, 1}, {0.6f, -0.5f, 0.4f, 1.5f}, {1, 0, 0, 1}};
    for (const Bezier& b : curves) {
        const std::string text = "[" + std::to_string(b.x1) + ", " + std::to_string(b.y1) + ", " +
                                 std::to_string(b.x2) + ", " + std::to_string(b.y2) + "]";
        for (float x : {0.05f, 0.25f, 0.5f, 0.8f, 0.97f}) {
            // x maps to time 1 + 2x and the value to 10 + 40y, so the middle of the first curve is
            // 30 at 2 s. The tolerance of 2e-3 is 0.00005 of the 40 degree span.
            const float expected = 10 + 40 * ReferenceBezier(b.x1, b.y1, b.x2, b.y2, x);
            EXPECT_NEAR(RotationAt(text, 1 + 2 * x), expected, 2e-3) << text << " at " << x;
        }
    }
}

// Attachment keys act when playback passes them and are not reapplied each frame, so the game can
// change a slot between keys. Clearing the slot before a step shows whether a key really acted in
// it.
TEST(SkeletonTest, AttachmentKeysActOnceWhenReached) {
    test::TestAssets assets;
    const auto rig = assets.Rig("sample");
    ASSERT_TRUE(rig);
    Skeleton skeleton(rig);
    AnimationState state(rig);
    eng::Slot& eyes = *skeleton.FindSlot("eyes");
    const auto name = [&] { return eyes.attachment() ? eyes.attachment()->name : "(none)"; };

    state.SetAnimation("idle", true);  // keys: open at 0, closed at 1.8, open at 1.9; 2 s loop
    Play(state, skeleton, 0.5f);
    EXPECT_EQ(name(), "eyes_open");
    eyes.SetAttachment(nullptr);
    Play(state, skeleton, 1.0f);
    EXPECT_EQ(name(), "(none)") << "between keys the slot keeps what the game put there";
    Play(state, skeleton, 0.35f);  // 1.85 s
    EXPECT_EQ(name(), "eyes_closed");
    eyes.SetAttachment(nullptr);
    Play(state, skeleton, 0.3f);  // 2.15 s: open at 1.9 and again at the loop's start
    EXPECT_EQ(name(), "eyes_open");

    // One update over several keys and a loop end: the last key reached wins.
    eyes.SetAttachment(nullptr);
    state.Update(1.7f);  // 0.15 -> 1.85
    state.Apply(skeleton);
    EXPECT_EQ(name(), "eyes_closed");
    // Passes open at 1.9, open at the loop's start and then closed at 1.8, so time order has to
    // decide which one stays.
    state.Update(2.0f);  // 1.85 -> 3.85 (1.85 of the next loop)
    state.Apply(skeleton);
    EXPECT_EQ(name(), "eyes_closed");
    state.Update(4.1f);  // two loops later at 1.95
    state.Apply(skeleton);
    EXPECT_EQ(name(), "eyes_open");

    // A new animation applies its keys at time 0 on its first frame.
    state.SetAnimation("jump", false);  // closed at 0, open at 0.2
    // No time passes, yet the key at 0 must count as reached. The eyes were open just before, so
    // closed can only come from the new animation.
    state.Update(0);
    state.Apply(skeleton);
    EXPECT_EQ(name(), "eyes_closed");
}

// ---- completion listeners ----

class CompletionTest : public ::testing::Test {
  protected:
    CompletionTest() { eng::Log::SetStderr(false); }
    ~CompletionTest() override { eng::Log::SetStderr(true); }

    // Leaves the skeleton out, because completions are delivered by Update and need no pose.
    void Run(float seconds, float step = 1.0f / 60) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / step)); i < n; ++i) {
            state.Update(step);
        }
    }

    test::TestAssets assets;
    // Members are initialised in the order declared: the assets must exist before the rig, and the
    // rig before the state.
    std::shared_ptr<const eng::RigData> rig = assets.Rig("sample");
    AnimationState state{rig};
    std::vector<std::string> calls;
    // The tag is captured by value, so the listener can outlive this call; a loop of idle recorded
    // with tag a adds "a:idle".
    TrackEntry::Listener Record(std::string tag) {
        return [this, tag](TrackEntry& e) { calls.push_back(tag + ":" + e.animationName()); };
    }
};

TEST_F(CompletionTest, LoopingEntryCompletesOncePerLoop) {
    auto entry = state.SetAnimation("idle", true);  // 2 s
    ASSERT_TRUE(entry);
    entry->AddCompleteListener(Record("a"));
    Run(6.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:idle", "a:idle", "a:idle"}));
    EXPECT_EQ(state.current(), entry);
    EXPECT_NEAR(entry->trackTime(), 0.5f, 1e-3);

    calls.clear();
    state.SetTimeScale(2);
    Run(2.0f);
    EXPECT_EQ(calls.size(), 2u) << "time scale 2 plays two loops in 2 s";
    state.SetTimeScale(0);
    Run(5.0f);
    EXPECT_EQ(calls.size(), 2u) << "time scale 0 pauses";
    state.SetTimeScale(1);
    state.Update(5.0f);
    EXPECT_EQ(calls.size(), 4u) << "one long update completes every loop it passes";
}

TEST_F(CompletionTest, OneShotCompletesOnceAndHoldsItsLastPose) {
    auto entry = state.SetAnimation("jump", false);  // 0.8 s; root rises and lands at 0
    entry->AddCompleteListener(Record("a"));
    eng::Skeleton skeleton(rig);
    Run(0.4f);
    state.Apply(skeleton);
    EXPECT_NEAR(skeleton.FindBone("root")->y, 140, 1e-3);
    // Ends at 2.4 s, three times the length of the animation, so a one-shot that wrongly repeated
    // would add more calls.
    Run(2.0f);
    state.Apply(skeleton);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:jump"}));
    EXPECT_EQ(state.current(), entry);
    EXPECT_NEAR(skeleton.FindBone("root")->y, 0, 1e-3);
    EXPECT_FLOAT_EQ(skeleton.FindBone("armL_up")->rotation, -6) << "the last key's pose";
}

// 4.1 s passes two loop ends. In the first delivery the remover runs before removedLater's turn,
// so that listener must be skipped at once. In the second it removes a listener that is already
// gone, which must do no harm.
TEST_F(CompletionTest, RemovedListenerNeverFires) {
    auto entry = state.SetAnimation("idle", true);
    const TrackEntry::Listener removed = Record("removed");
    const TrackEntry::Listener removedLater = Record("later");
    entry->AddCompleteListener(removed);
    entry->AddCompleteListener([&](TrackEntry& e) {
        calls.push_back("remover");
        e.RemoveCompleteListener(removedLater);  // during the same delivery
    });
    entry->AddCompleteListener(removedLater);
    entry->AddCompleteListener(Record("kept"));
    entry->RemoveCompleteListener(removed);
    Run(4.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"remover", "kept:idle", "remover", "kept:idle"}));
}

TEST_F(CompletionTest, ListenerCanSetTheNextAnimation) {
    auto wave = state.SetAnimation("wave", false);  // 1.2 s
    std::shared_ptr<TrackEntry> idle;
    wave->AddCompleteListener([&](TrackEntry& e) {
        calls.push_back("done:" + e.animationName());
        idle = state.SetAnimation("idle", true);
        idle->AddCompleteListener(Record("idle"));
    });
    // Added after the listener that replaces wave, so its logged error shows that delivery carries
    // on for an entry no longer current, and that an exception does not escape from Update.
    wave->AddCompleteListener([](TrackEntry&) { throw std::runtime_error("listener failed"); });
    eng::LogCapture log;
    Run(1.25f);
    ASSERT_TRUE(idle);
    EXPECT_EQ(state.current(), idle);
    EXPECT_EQ(state.current()->animationName(), "idle");
    EXPECT_TRUE(log.Contains("listener failed", eng::LogLevel::Error));
    // Idle began when wave ended at about 1.2 s, so this takes it to about 2.05 s and past one
    // loop end.
    Run(2.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"done:wave", "idle:idle"}));
    // A failed call returns an empty entry and leaves the current animation playing.
    EXPECT_FALSE(state.SetAnimation("fly", true)) << "unknown animation";
    EXPECT_TRUE(log.Contains("no animation named \"fly\"", eng::LogLevel::Error));
    EXPECT_EQ(state.current(), idle);
}

}  // namespace
