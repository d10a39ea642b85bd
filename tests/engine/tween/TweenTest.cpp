/*
 * Exercises tweens from the outside: the tests create them on nodes, widgets or plain setters, run
 * a counted number of frames, then compare values, callbacks and handle state. A frame is a
 * sixtieth of a second, so 30 frames are half a second, and runs to the end of a tween usually
 * have a frame to spare so that rounding in the summed steps cannot leave it short. A new tween
 * belongs to its world's manager, which advances it until it completes, is killed or loses its
 * target. The returned Tween is only a handle, so it may be dropped at once or kept after the
 * tween has gone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/MemberTweens.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "tests/support/WorldFixture.h"

namespace {

using eng::Color;
using eng::Ease;
using eng::LoopType;
using eng::Tween;
using eng::Vec2;
using eng::Vec3;

class TweenTest : public test::WorldTest {
  protected:
    // The base fixture is constructed before this member, so world() is ready when the initialiser
    // runs.
    eng::Node& node = world().CreateNode("node");
    std::vector<std::string> journal;
    // Returns a callback that appends its word to the journal, so a test can compare which
    // callbacks ran and in what order. The word is copied into the lambda because the callback
    // runs long after the argument is gone.
    std::function<void()> Note(std::string what) {
        return [this, what] { journal.push_back(what); };
    }
};

TEST_F(TweenTest, ReadsItsStartWhenItStartsAndEndsExactlyAtItsEnd) {
    // The start is read in the first frame, not here. Halfway from {20, 10} to {100, -50} is {60,
    // -20}; a start captured at creation would not give these values.
    const Tween t = eng::DOAnchorPos(node, {100, -50}, 1).SetEase(Ease::Linear);
    node.rect().anchoredPosition = {20, 10};  // after creation, before the first frame
    RunFrames(30);
    EXPECT_NEAR(node.rect().anchoredPosition.x, 60, 0.01);
    EXPECT_NEAR(node.rect().anchoredPosition.y, -20, 0.01);
    EXPECT_TRUE(t.IsPlaying());
    RunFrames(31);
    // Compared exactly: the last frame must write the end value itself, not an interpolation that
    // comes close to it.
    EXPECT_EQ(node.rect().anchoredPosition, (Vec2{100, -50}));
    EXPECT_FALSE(t.IsActive()) << "auto-killed";
    EXPECT_EQ(eng::TweenManager::Of(world()).ActiveCount(), 0u);
}

TEST_F(TweenTest, PositionTweensMoveThePivotInWorldOrLocalSpace) {
    eng::Screen::SetSize(1080, 1920);
    eng::Node& canvas = world().CreateNode("Canvas");
    canvas.AddComponent<eng::Canvas>();
    canvas.AddComponent<eng::CanvasScaler>();
    eng::Node& panel = canvas.AddChild("panel");
    panel.rect().anchoredPosition = {192, -192};  // one world unit right and down
    // The doubled parent scale makes world and local distances differ, so a world tween that
    // skipped the conversion to the parent's space would miss its target.
    panel.rect().localScale = {2, 2, 1};
    eng::Node& icon = panel.AddChild("icon");
    icon.rect().anchoredPosition = {10, 20};
    const Vec3 start = eng::GetWorldPosition(icon);

    eng::DOMove(icon, {-1, 2, 0}, 1).SetEase(Ease::Linear);
    RunFrames(30);
    const Vec3 half = eng::GetWorldPosition(icon);
    // At half time a linear tween is at the mean of start and target: (start.x + -1) / 2, and
    // likewise (start.y + 2) / 2.
    EXPECT_NEAR(half.x, (start.x - 1) / 2, 1e-3);
    EXPECT_NEAR(half.y, (start.y + 2) / 2, 1e-3);
    RunFrames(31);
    EXPECT_NEAR(eng::GetWorldPosition(icon).x, -1, 1e-4);
    EXPECT_NEAR(eng::GetWorldPosition(icon).y, 2, 1e-4);

    eng::DOMoveX(icon, 0.5f, 0.2f);
    // 0.2 s is 12 frames; the thirteenth is the spare one.
    RunFrames(13);
    EXPECT_NEAR(eng::GetWorldPosition(icon).x, 0.5f, 1e-4);
    EXPECT_NEAR(eng::GetWorldPosition(icon).y, 2, 1e-4) << "only x moves";

    const Vec3 local = eng::GetLocalPosition(icon);
    eng::DOLocalMoveY(icon, 300, 0.2f);
    RunFrames(13);
    EXPECT_NEAR(eng::GetLocalPosition(icon).x, local.x, 1e-3);
    EXPECT_NEAR(eng::GetLocalPosition(icon).y, 300, 1e-3);
    // Parent and child move together here. The child's local position is relative to the panel, so
    // the panel's own move must not disturb it, while its world position changes with both.
    eng::DOLocalMove(icon, {-460, 0, 5}, 0.2f);
    eng::DOLocalMoveX(panel, 0, 0.2f);
    RunFrames(13);
    const Vec3 end = eng::GetLocalPosition(icon);
    EXPECT_NEAR(end.x, -460, 1e-3);
    EXPECT_NEAR(end.y, 0, 1e-3);
    EXPECT_NEAR(end.z, 5, 1e-4);
    EXPECT_NEAR(eng::GetLocalPosition(panel).x, 0, 1e-3);
}

// Runs one shortcut per table row on a fresh node, so the rows cannot affect each other. Each
// check compares the whole vector, which also catches a single-axis tween that writes its
// neighbours.
TEST_F(TweenTest, NodeShortcutsTouchOnlyTheirOwnData) {
    struct Case {
        const char* name;
        std::function<Tween(eng::Node&)> make;
        std::function<void(const eng::RectTransform&)> check;
    };
    const Case cases[] = {
        {"DOAnchorPosX", [](eng::Node& n) { return eng::DOAnchorPosX(n, 7, 0.2f); },
         [](const eng::RectTransform& r) {
             EXPECT_EQ(r.anchoredPosition, (Vec2{7, 2}));
         }},
        {"DOAnchorPosY", [](eng::Node& n) { return eng::DOAnchorPosY(n, 7, 0.2f); },
         [](const eng::RectTransform& r) {
             EXPECT_EQ(r.anchoredPosition, (Vec2{1, 7}));
         }},
        {"DOScale", [](eng::Node& n) { return eng::DOScale(n, 2, 0.2f); },
         [](const eng::RectTransform& r) {
             EXPECT_EQ(r.localScale, (Vec3{2, 2, 2}));
         }},
        {"DOScale3",
         [](eng::Node& n) {
             return eng::DOScale(n, Vec3{2, 3, 4}, 0.2f);
         },
         [](const eng::RectTransform& r) {
             EXPECT_EQ(r.localScale, (Vec3{2, 3, 4}));
         }},
        {"DOScaleX", [](eng::Node& n) { return eng::DOScaleX(n, 0, 0.2f); },
         [](const eng::RectTransform& r) {
             EXPECT_EQ(r.localScale, (Vec3{0, 1, 1}));
         }},
        {"DOScaleY", [](eng::Node& n) { return eng::DOScaleY(n, 0, 0.2f); },
         [](const eng::RectTransform& r) {
             EXPECT_EQ(r.localScale, (Vec3{1, 0, 1}));
         }},
        {"DOScaleZ", [](eng::Node& n) { return eng::DOScaleZ(n, 0, 0.2f); },
         [](const eng::RectTransform& r) {
             EXPECT_EQ(r.localScale, (Vec3{1, 1, 0}));
         }},
        {"DOSizeDelta",
         [](eng::Node& n) {
             return eng::DOSizeDelta(n, {23, 400}, 0.2f);
         },
         [](const eng::RectTransform& r) {
             EXPECT_EQ(r.sizeDelta, (Vec2{23, 400}));
         }},
        {"DORotateFree",
         [](eng::Node& n) {
             return eng::DORotate(n, {0, 0, -150}, 0.2f, eng::RotateMode::Free);
         },
         [](const eng::RectTransform& r) {
             EXPECT_EQ(r.localEulerAngles, (Vec3{0, 0, -150}));
         }},
    };
    for (const Case& c : cases) {
        eng::Node& n = world().CreateNode(c.name);
        // A start with two different nonzero parts shows which axis was written: DOAnchorPosX to 7
        // must give {7, 2}, and DOAnchorPosY {1, 7}.
        n.rect().anchoredPosition = {1, 2};
        const eng::RectTransform before = n.rect();
        // The handle is dropped at once; the tween still plays, since the manager keeps it.
        c.make(n);
        RunFrames(13);
        SCOPED_TRACE(c.name);
        c.check(n.rect());
        eng::RectTransform r = n.rect();
        r.anchoredPosition = before.anchoredPosition;
        r.localScale = before.localScale;
        r.sizeDelta = before.sizeDelta;
        r.localEulerAngles = before.localEulerAngles;
        // No row animates these fields, so they must equal the copy taken before the tween,
        // whichever shortcut ran.
        EXPECT_EQ(r.anchorMin, before.anchorMin);
        EXPECT_EQ(r.pivot, before.pivot);
        EXPECT_EQ(r.z, before.z);
    }
}

TEST_F(TweenTest, RotationTurnsTheShortWayOrFreely) {
    node.rect().localEulerAngles = {0, 0, 170};
    // From 170 to -170 the short way is 20 degrees forward, so the tween runs to 190 and passes
    // 180 at half time. The stored angle is not wrapped back to -170.
    eng::DORotate(node, {0, 0, -170}, 1).SetEase(Ease::Linear);
    RunFrames(30);
    EXPECT_NEAR(node.rect().localEulerAngles.z, 180, 0.05) << "through 180, not through 0";
    RunFrames(31);
    EXPECT_NEAR(node.rect().localEulerAngles.z, 190, 0.01) << "equal to -170";

    eng::Node& spinner = world().CreateNode("spinner");
    // 720 is the same orientation as 0, so the short way would be no turn at all. Free mode
    // interpolates the raw numbers and is at 360 after half the time.
    eng::DORotate(spinner, {0, 0, 720}, 1, eng::RotateMode::Free).SetEase(Ease::Linear);
    RunFrames(30);
    EXPECT_NEAR(spinner.rect().localEulerAngles.z, 360, 0.1);
}

// A loop is 12 frames, and four take 48 of the 55 run here. An even number of yoyo loops ends on a
// backward one, hence at the start value.
TEST_F(TweenTest, YoyoLoopOfFourEndsWhereItStarted) {
    int steps = 0;
    const Tween t = eng::DOScale(node, 1.1f, 0.2f)
                        .SetLoops(4, LoopType::Yoyo)
                        .SetEase(Ease::InQuad)
                        .OnStepComplete([&] { ++steps; });
    RunFrames(12);  // the end of the first loop
    EXPECT_NEAR(node.rect().localScale.x, 1.1f, 1e-4);
    RunFrames(3);  // a quarter into the second loop, which plays backwards
    // The backward loop mirrors the position before easing: a quarter in, it stands at 0.75, and
    // InQuad gives 0.5625, so the scale is 1.05625. Easing the loop's own 0.25 and then inverting
    // would give 1.09375.
    EXPECT_NEAR(node.rect().localScale.x, 1 + 0.1f * eng::Evaluate(Ease::InQuad, 0.75f), 1e-4);
    RunFrames(40);
    EXPECT_EQ(node.rect().localScale, (Vec3{1, 1, 1}));
    EXPECT_EQ(steps, 4);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, RestartLoopsRunEveryCallbackOnceInOrder) {
    eng::DOAnchorPosX(node, 10, 0.1f)
        .SetLoops(3)
        .SetEase(Ease::Linear)
        .OnStepComplete(Note("step"))
        .OnComplete(Note("complete"));
    RunFrames(7);  // 0.1167 s: a sixth into the second loop, which starts from 0 again
    EXPECT_NEAR(node.rect().anchoredPosition.x, 1.667f, 0.01);
    EXPECT_EQ(journal, (std::vector<std::string>{"step"}));
    RunFrames(30);
    // The last loop end counts as a step too, and its step callback runs before the completion
    // callback.
    EXPECT_EQ(journal, (std::vector<std::string>{"step", "step", "step", "complete"}));
    EXPECT_EQ(node.rect().anchoredPosition.x, 10);
}

// One frame may span several loops. Every loop end inside it must be reported, not just the last,
// and an oversized frame must not report more loops than were set.
TEST_F(TweenTest, ALongFrameCrossesEveryLoopEnd) {
    int steps = 0;
    int completes = 0;
    eng::DOScaleX(node, 2, 0.1f)
        .SetLoops(5, LoopType::Yoyo)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    world().Step(0.33f);  // three whole loops and a bit
    EXPECT_EQ(steps, 3);
    // Five seconds would hold fifty more loops, but only two of the five are left, so the count
    // stops at 5. An odd number of yoyo loops finishes going forward, at 2.
    world().Step(5.0f);
    EXPECT_EQ(steps, 5);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(node.rect().localScale.x, 2) << "five yoyo loops end at the end";
}

// With a length of 0 there is no elapsed-over-length fraction to compute, so all three loop ends
// and the completion have to come in the first frame, with the end value written.
TEST_F(TweenTest, ZeroLengthTweenEndsInItsFirstFrame) {
    int steps = 0;
    int completes = 0;
    eng::DOScale(node, 2, 0).SetLoops(3).OnStepComplete([&] { ++steps; }).OnComplete([&] {
        ++completes;
    });
    RunFrames(1);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(node.rect().localScale, (Vec3{2, 2, 2}));
}

TEST_F(TweenTest, DelayWaitsBeforeReadingTheStart) {
    eng::DOAnchorPosY(node, 100, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    RunFrames(15);
    EXPECT_EQ(node.rect().anchoredPosition.y, 0);
    node.rect().anchoredPosition.y = 50;  // moved during the delay: the tween starts from here
    RunFrames(30);
    // 45 frames less the 30 of delay leave 15 of the tween's 30, so y is halfway from 50 to 100.
    // The tolerance of 0.5 is less than the 1.67 covered in one frame, so starting a frame early
    // or late would fail.
    EXPECT_NEAR(node.rect().anchoredPosition.y, 75, 0.5);
}

// Loops and delay decide when a tween ends, so they are locked from its first frame on, and
// setting them later throws. An unknown ease name throws at the call that passes it, not when the
// curve is first used.
TEST_F(TweenTest, TimingIsFixedOnceItPlaysAndEaseNamesAreChecked) {
    Tween t = eng::DOScale(node, 2, 1).SetEase("InOutBack");
    EXPECT_THROW(t.SetEase("InOutBounceX"), std::invalid_argument);
    RunFrames(1);
    EXPECT_THROW(t.SetLoops(2), std::logic_error);
    EXPECT_THROW(t.SetDelay(1), std::logic_error);
    t.SetEase(Ease::Linear);  // the curve may change while it plays
}

// A plain Kill leaves the value where it is, here 50, and skips OnComplete. Kill(true) first jumps
// to the end value and runs the callback, which is why only "b" is in the journal.
TEST_F(TweenTest, KillStopsWhereItIsOrCompletes) {
    const Tween a = eng::DOAnchorPosX(node, 100, 1).SetEase(Ease::Linear).OnComplete(Note("a"));
    eng::Node& other = world().CreateNode("other");
    const Tween b = eng::DOAnchorPosX(other, 100, 1).OnComplete(Note("b"));
    RunFrames(30);
    a.Kill();
    b.Kill(true);
    RunFrames(30);
    EXPECT_NEAR(node.rect().anchoredPosition.x, 50, 0.01) << "frozen where it was killed";
    EXPECT_EQ(other.rect().anchoredPosition.x, 100);
    EXPECT_EQ(journal, (std::vector<std::string>{"b"}));
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
}

TEST_F(TweenTest, CompleteWithoutAutoKillStaysUntilKilled) {
    const Tween t = eng::DOScale(node, 3, 1).SetAutoKill(false).OnComplete(Note("done"));
    // No frame has run yet, so Complete has to start the tween itself before it can end it.
    t.Complete();
    EXPECT_EQ(node.rect().localScale, (Vec3{3, 3, 3})) << "at once, not at the next frame";
    EXPECT_EQ(journal, (std::vector<std::string>{"done"}));
    RunFrames(5);
    // Without auto-kill a finished tween stays active and complete, and a second Complete changes
    // nothing; it goes only when killed.
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    t.Complete();
    EXPECT_EQ(journal.size(), 1u) << "completes once";
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

// An endless tween has no last loop, so Complete finishes the loop being played. That loop runs
// backwards here, so the scale ends at 1, not at 2.
TEST_F(TweenTest, CompletingAForeverLoopEndsTheCurrentLoop) {
    const Tween t =
        eng::DOScaleX(node, 2, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete(Note("done"));
    RunFrames(40);  // a third into the second loop, going back
    // 40 frames are one loop of 30 plus 10, which mirrors to position 2/3. No ease was set, so the
    // default OutQuad applies: 8/9, a scale of about 1.889.
    EXPECT_NEAR(node.rect().localScale.x, 1 + eng::Evaluate(Ease::OutQuad, 2.0f / 3), 1e-4);
    t.Complete();
    EXPECT_EQ(node.rect().localScale.x, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"done"}));
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillTweensOfFindsOnlyThatTarget) {
    auto& image = node.AddComponent<eng::Image>();
    eng::Node& other = world().CreateNode("other");
    eng::DOScale(node, 2, 1);
    eng::DOAnchorPos(node, {5, 5}, 1);
    eng::DOScale(other, 2, 1);
    eng::DOFade(image, 0, 1);
    RunFrames(1);
    // Tweens are matched by their exact target. The fade targets the Image component, so it is not
    // counted although that component sits on this node.
    EXPECT_EQ(eng::KillTweensOf(node), 2);
    EXPECT_EQ(eng::KillTweensOf(node), 0);
    const Vec3 frozen = node.rect().localScale;
    RunFrames(70);
    EXPECT_EQ(node.rect().localScale, frozen);
    EXPECT_EQ(other.rect().localScale, (Vec3{2, 2, 2}));
    EXPECT_EQ(image.color.a, 0) << "the widget's own tween is not the node's";

    eng::DOScale(other, 5, 1).OnComplete(Note("done"));
    // The first scale of this node ended and was removed during the 70 frames, so only the new one
    // counts. It completes without having had a frame.
    EXPECT_EQ(eng::KillTweensOf(other, true), 1);
    EXPECT_EQ(other.rect().localScale, (Vec3{5, 5, 5}));
    EXPECT_EQ(journal, (std::vector<std::string>{"done"}));
}

// The tween moves one unit per frame, so x equals the number of frames played: 15, then 15 more,
// then 10 more, with none for the paused stretches. Pausing and resuming by target return how many
// tweens they changed.
TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
    const Tween t = eng::DOAnchorPosX(node, 60, 1).SetEase(Ease::Linear);
    RunFrames(15);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    RunFrames(30);
    EXPECT_NEAR(node.rect().anchoredPosition.x, 15, 0.01);
    t.Play();
    RunFrames(15);
    EXPECT_NEAR(node.rect().anchoredPosition.x, 30, 0.01);
    EXPECT_EQ(eng::PauseTweensOf(node), 1);
    RunFrames(10);
    EXPECT_NEAR(node.rect().anchoredPosition.x, 30, 0.01);
    EXPECT_EQ(eng::PlayTweensOf(node), 1);
    RunFrames(10);
    EXPECT_NEAR(node.rect().anchoredPosition.x, 40, 0.01);
}

// The link is to the panel, not to the scaled icon, so a tween can depend on an object other than
// its target. The kill is final: activating the panel again does not revive it.
TEST_F(TweenTest, LinkedNodeGoingInactiveKillsIt) {
    eng::Node& panel = world().CreateNode("panel");
    eng::Node& icon = panel.AddChild("icon");
    const Tween t = eng::DOScale(icon, 1.1f, 1)
                        .SetLoops(-1, LoopType::Yoyo)
                        .SetLink(panel)
                        .OnComplete(Note("done"));
    RunFrames(10);
    panel.SetActive(false);
    RunFrames(1);
    EXPECT_FALSE(t.IsActive());
    const Vec3 frozen = icon.rect().localScale;
    panel.SetActive(true);
    RunFrames(10);
    EXPECT_EQ(icon.rect().localScale, frozen);
    EXPECT_TRUE(journal.empty()) << "killed without completing";
}

// Covers a destroyed node, a destroyed component and a node destroyed from its own tween's
// callback. Their handles must then read as inactive and ignore Complete and Kill, and no
// completion may be reported.
TEST_F(TweenTest, DestroyedTargetIsNeverTouchedAgain) {
    eng::Node& doomed = world().CreateNode("doomed");
    auto& image = node.AddComponent<eng::Image>();
    const Tween a = eng::DOScale(doomed, 2, 1).OnComplete(Note("a"));
    const Tween b = eng::DOColor(image, Color::Black(), 1).OnComplete(Note("b"));
    int steps = 0;
    eng::Node& selfDestroying = world().CreateNode("self");
    // A loop is only 3 frames, so the first ten frames would hold three loop ends. Destroying the
    // node in the first must suppress the rest, which leaves steps at 1.
    eng::DOAnchorPosX(selfDestroying, 10, 0.05f).SetLoops(10).OnStepComplete([&] {
        ++steps;
        eng::Destroy(selfDestroying);
    });
    RunFrames(10);
    eng::Destroy(doomed);
    eng::Destroy(image);
    RunFrames(80);  // freed at the end of the frame; ASan reports any later touch
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    a.Complete();
    b.Kill(true);
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(eng::TweenManager::Of(world()).ActiveCount(), 0u);
}

TEST_F(TweenTest, TargetKilledDuringTheAdvanceIsNotWrittenLaterInIt) {
    struct Faded : eng::Object {
        float alpha = 1;
    } late;  // outlives its death, so a late write would show
    // Starts below the range of alpha, so the ASSERT_GT on it also proves that the callback ran.
    float atDeath = -1;
    eng::DOScale(node, 2, 0.1f).OnComplete([&] {
        atDeath = late.alpha;
        // Marks the object dead without freeing it, in the middle of the manager's pass. The fade
        // comes later in the same pass, so it must check its target right before writing, not once
        // at the start of the frame.
        late.Kill();
    });
    const Tween fade = eng::DOFade(late, 0, 1);  // advanced after the scale in every frame
    RunFrames(20);
    ASSERT_GT(atDeath, 0);
    EXPECT_EQ(late.alpha, atDeath);
    EXPECT_FALSE(fade.IsActive());
}

// At half time scale, 30 frames are 0.25 s for the scaled tween (x = 15) and 0.5 s for the
// unscaled one (x = 30). At scale 0 the first stands still and the second still finishes.
TEST_F(TweenTest, UnscaledTimeIgnoresTheTimeScale) {
    eng::Node& other = world().CreateNode("other");
    eng::DOAnchorPosX(node, 60, 1).SetEase(Ease::Linear);
    eng::DOAnchorPosX(other, 60, 1).SetEase(Ease::Linear).SetUnscaledTime();
    eng::Time::SetTimeScale(0.5f);
    RunFrames(30);
    EXPECT_NEAR(node.rect().anchoredPosition.x, 15, 0.01);
    EXPECT_NEAR(other.rect().anchoredPosition.x, 30, 0.01);
    eng::Time::SetTimeScale(0);
    RunFrames(31);
    EXPECT_NEAR(node.rect().anchoredPosition.x, 15, 0.01);
    EXPECT_EQ(other.rect().anchoredPosition.x, 60);
}

TEST_F(TweenTest, StaleValuesDoNothingToTheTweenThatReusedTheRecord) {
    const Tween old = eng::DOScale(node, 2, 0.1f);
    RunFrames(10);
    ASSERT_FALSE(old.IsActive());
    const Tween fresh = eng::DOScale(node, 3, 1);  // takes the recycled record
    // Records are reused, so a handle must know which tween it was made for, not just which
    // record. Calls through an old handle must not reach the new occupant, and the two handles
    // must not compare equal.
    old.Kill();
    old.Pause();
    Tween(old).SetEase(Ease::InBack).OnComplete(Note("stale"));
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_FALSE(old == fresh);
    RunFrames(61);
    EXPECT_EQ(node.rect().localScale, (Vec3{3, 3, 3}));
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(Tween().IsActive());
}

// An exception from a callback is caught and logged, not passed out of the frame. The throwing
// tween still plays its second loop, and the other tween still advances.
TEST_F(TweenTest, FailingCallbackIsLoggedAndPlayGoesOn) {
    eng::Node& other = world().CreateNode("other");
    eng::DOScale(node, 2, 0.1f).SetLoops(2).OnStepComplete([] {
        throw std::runtime_error("step broke");
    });
    eng::DOScale(other, 2, 0.1f).OnComplete(Note("other done"));
    RunFrames(20);
    EXPECT_TRUE(Logged("step broke", eng::LogLevel::Error));
    EXPECT_EQ(node.rect().localScale, (Vec3{2, 2, 2}));
    EXPECT_EQ(journal, (std::vector<std::string>{"other done"}));
}

TEST_F(TweenTest, CallbacksMayChainKillAndCompleteTweens) {
    // A pulse that, at its first loop end, completes itself and starts the next tween.
    Tween pulse;
    pulse = eng::DOScale(node, 2, 0.1f).SetLoops(-1).OnStepComplete([&] {
        journal.push_back("step");
        // Completing from inside the step callback must not report the same loop end again, so
        // "step" appears once. The tween created on the next line joins the manager while it is in
        // the middle of advancing this one.
        pulse.Complete();
        eng::DOAnchorPosX(node, 50, 0.1f).OnComplete(Note("next"));
    });
    pulse.OnComplete(Note("pulse done"));
    RunFrames(20);
    EXPECT_EQ(journal, (std::vector<std::string>{"step", "pulse done", "next"}));
    EXPECT_FALSE(pulse.IsActive());
    EXPECT_EQ(node.rect().localScale, (Vec3{2, 2, 2})) << "stopped at the end of its first loop";
    EXPECT_EQ(node.rect().anchoredPosition.x, 50);

    const Tween t = eng::DOScale(node, 1, 0.1f).SetLoops(3);
    // The handle is captured by value, so the callback needs no outside variable. Kill(true) here
    // ends the very tween whose callback is running and must still leave the scale at its end
    // value, 1.
    t.OnStepComplete([t, this] {
        journal.push_back("killing");
        eng::Tween(t).Kill(true);
    });
    RunFrames(10);
    EXPECT_EQ(node.rect().localScale, (Vec3{1, 1, 1}));
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, MemberTweensOfWidgets) {
    auto& image = node.AddComponent<eng::Image>();
    auto& group = node.AddComponent<eng::CanvasGroup>();
    eng::Node& other = world().CreateNode("other");
    auto& faded = other.AddComponent<eng::Text>();
    faded.color = {0.2f, 0.4f, 0.6f, 1};
    eng::DOColor(image, {0, 0, 0, 0.5f}, 1).SetEase(Ease::Linear);
    eng::DOFade(faded, 0, 1).SetEase(Ease::Linear);
    eng::DOFade(group, 0.25f, 1).SetEase(Ease::Linear);
    // Two tweens run on one image at once without conflict, since one writes the colour and the
    // other the fill amount.
    eng::DOFillAmount(image, 0, 1).SetEase(Ease::Linear);
    RunFrames(30);
    // Half of a linear second from the defaults of 1: red to 0 gives 0.5, alpha to 0.5 gives 0.75,
    // and group alpha to 0.25 gives 0.625.
    EXPECT_NEAR(image.color.r, 0.5f, 1e-3);
    EXPECT_NEAR(image.color.a, 0.75f, 1e-3);
    EXPECT_NEAR(image.fillAmount, 0.5f, 1e-3);
    EXPECT_NEAR(group.alpha, 0.625f, 1e-3);
    EXPECT_NEAR(faded.color.a, 0.5f, 1e-3);
    RunFrames(31);
    EXPECT_EQ(image.color, (Color{0, 0, 0, 0.5f}));
    EXPECT_EQ(faded.color, (Color{0.2f, 0.4f, 0.6f, 0})) << "fading keeps the colour";
    EXPECT_EQ(group.alpha, 0.25f);
    EXPECT_EQ(image.fillAmount, 0);
}

TEST_F(TweenTest, ValueTweensFeedTheirSetterAndDieWithTheirTarget) {
    std::vector<float> seen;
    eng::DOValue(0.0f, 100.0f, 0.5f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
    Color colour;
    eng::DOValue(Color::White(), Color::Clear(), 0.5f, [&](Color c) { colour = c; });
    RunFrames(31);
    // The setter runs once per frame played: 30 calls for 0.5 s, none for the start value and none
    // in frame 31. Index 14 is the fifteenth call, hence 50. The assertion comes first because the
    // indexing below relies on the size.
    ASSERT_EQ(seen.size(), 30u);
    EXPECT_NEAR(seen[14], 50, 0.01);
    EXPECT_EQ(seen.back(), 100);
    EXPECT_EQ(colour, Color::Clear());

    eng::Node& owner = world().CreateNode("owner");
    int calls = 0;
    // A value tween has no object of its own, so SetTarget ties its life to one. After five frames
    // the owner is destroyed, and no further call may follow although the tween has most of its
    // second left.
    eng::DOValue(0.0f, 1.0f, 1, [&](float) { ++calls; }).SetTarget(owner);
    RunFrames(5);
    eng::Destroy(owner);
    RunFrames(5);
    EXPECT_EQ(calls, 5);
    EXPECT_THROW(eng::DOValue(0.0f, 1.0f, 1, nullptr), std::invalid_argument);
}

// Uses no fixture because it needs two worlds, one after the other. A handle kept from the first
// must neither reach a tween of the second nor fail because its own world is gone.
TEST(TweenWorlds, HandlesOfAnEndedWorldDoNothingInTheNext) {
    eng::Log::SetStderr(false);
    Tween kept;
    {
        eng::World first(eng::WorldConfig{1.0f / 60});
        eng::Node& n = first.CreateNode("n");
        kept = eng::DOScale(n, 2, 10).OnComplete([] { FAIL() << "never completes"; });
        // One frame, so that the tween is already playing when its world is destroyed; ending the
        // world must not run OnComplete.
        first.Step();
    }
    eng::World second(eng::WorldConfig{1.0f / 60});
    eng::Node& n = second.CreateNode("n");
    const Tween fresh = eng::DOScale(n, 3, 1);
    EXPECT_FALSE(kept.IsActive());
    kept.Complete();
    kept.Kill();
    EXPECT_TRUE(fresh.IsPlaying());
    eng::Log::SetStderr(true);
}

}  // namespace
