/*
 * Plays tween sequences in a test world and checks where nodes are and which callbacks ran at
 * chosen times. Tests build a sequence from moves, intervals and callbacks, advance the clock with
 * RunFor, RunFrames or a single Step, then compare positions and a journal of notes. The journal
 * keeps order as well as number, so a callback that runs late, twice or out of turn shows up.
 * Later tests cover nesting, looping, killing, linked or destroyed nodes, time scale and refused
 * items.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "tests/support/WorldFixture.h"

namespace {

using eng::Ease;
using eng::LoopType;
using eng::Sequence;
using eng::Tween;
using eng::Vec3;
using Journal = std::vector<std::string>;

class SequenceTest : public test::WorldTest {
  protected:
    // The base fixture is constructed before these members, so world() can be used in their
    // initialisers.
    eng::Node& a = world().CreateNode("a");
    eng::Node& b = world().CreateNode("b");
    eng::Node& c = world().CreateNode("c");
    Journal journal;
    // The text is copied into the callback, which runs long after this call returns. It also keeps
    // the fixture's address, so it must not run after the test has ended.
    std::function<void()> Note(std::string what) {
        return [this, what] { journal.push_back(what); };
    }
    static Tween MoveX(eng::Node& n, float to, float seconds) {
        // A linear ease makes position proportional to time, so the expected numbers can be worked
        // out by hand.
        return eng::DOAnchorPosX(n, to, seconds).SetEase(Ease::Linear);
    }
    static float X(const eng::Node& n) { return n.rect().anchoredPosition.x; }
};

TEST_F(SequenceTest, AppendJoinInsertAndIntervalPlaceTheItems) {
    // Append goes at the end, Join starts with the last appended item, and Insert takes an
    // absolute time. So a moves from 0 to 0.5 and 0.5 to 1, b from 0 to 0.5, c from 0.25 to 0.75,
    // the interval runs from 1 to 1.5, and the callback sits at 1.5.
    Sequence s = eng::NewSequence()
                     .Append(MoveX(a, 100, 0.5f))
                     .Join(MoveX(b, 100, 0.5f))
                     .Append(MoveX(a, 200, 0.5f))
                     .Insert(0.25f, MoveX(c, 100, 0.5f))
                     .AppendInterval(0.5f)
                     .AppendCallback(Note("end"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
    RunFor(0.25f);
    EXPECT_NEAR(X(a), 50, 0.1);
    EXPECT_NEAR(X(b), 50, 0.1);
    EXPECT_NEAR(X(c), 0, 0.1);
    RunFor(0.25f);
    EXPECT_NEAR(X(a), 100, 0.1);
    EXPECT_NEAR(X(b), 100, 0.1);
    EXPECT_NEAR(X(c), 50, 0.1);
    RunFor(0.25f);
    EXPECT_NEAR(X(a), 150, 0.1) << "the second move of a starts from where the first ended";
    EXPECT_NEAR(X(c), 100, 0.1);
    // The clock is now at 1.25: the second move has ended at 1, but the interval lasts until 1.5.
    RunFor(0.5f);
    EXPECT_EQ(X(a), 200);
    EXPECT_TRUE(journal.empty()) << "the interval still runs";
    RunFor(0.3f);
    EXPECT_EQ(journal, (Journal{"end"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, CallbacksRunOnceInTimeOrderHoweverLongTheFrames) {
    auto build = [this](eng::Node& n) {
        // The node is put back to its origin so that both builds start alike.
        n.rect().anchoredPosition = {};
        // The timeline: a move to 0.2, a callback at 0.3, two loops from 0.3 to 0.5 and 0.5 to
        // 0.7, the joined move from 0.3 to 0.35, and the last callback at 0.7. The callback at 0
        // is added third but must run first, so time decides and not the order of the calls.
        return eng::NewSequence()
            .Append(MoveX(n, 10, 0.2f).OnComplete(Note("move 0.2")))
            .InsertCallback(0.3f, Note("call 0.3"))
            .InsertCallback(0, Note("call 0"))
            .Append(MoveX(n, 20, 0.2f).SetLoops(2).OnStepComplete(Note("loop")))
            .Join(MoveX(c, 5, 0.05f).OnComplete(Note("joined 0.35")))
            .AppendCallback(Note("call 0.7"))
            .OnComplete(Note("sequence"));
    };
    // The callback inserted at 0.3 extends the sequence, so the next Append starts there.
    const Journal expected{"call 0", "move 0.2", "call 0.3", "joined 0.35",
                           "loop",   "loop",     "call 0.7", "sequence"};
    build(a);
    RunFor(2);
    EXPECT_EQ(journal, expected);
    journal.clear();
    build(b);
    // A frame of 3 seconds jumps over the whole timeline, so the items have to be replayed in time
    // order within it and not just moved to their ends.
    world().Step(3.0f);  // one frame past everything
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(X(b), 20);
    RunFor(1);
    EXPECT_EQ(journal, expected) << "nothing runs twice";
}

TEST_F(SequenceTest, ACallbackPreparesTheTweenThatStartsWithIt) {
    // Both items sit at time 0, so the callback must run first and the tween must take its start
    // value only when it starts. It then goes from 0 to 1 and is at 0.5 half way; a start value
    // taken while building would be 1, and nothing would move.
    eng::NewSequence()
        .AppendCallback([this] {
            a.rect().localScale = {0, 0, 0};
        })
        .Append(eng::DOScale(a, 1, 0.2f).SetEase(Ease::Linear));
    RunFor(0.1f);
    EXPECT_NEAR(a.rect().localScale.x, 0.5f, 1e-3);
}

TEST_F(SequenceTest, RestartLoopsReplayAndYoyoLoopsReturn) {
    eng::NewSequence()
        .Append(eng::DOScaleX(a, 2, 0.2f))
        .InsertCallback(0, Note("start"))
        .InsertCallback(0.1f, Note("mid"))
        .SetLoops(3)
        .OnStepComplete(Note("step"));
    RunFor(0.3f);  // halfway into the second loop, which starts from scale 1 again
    EXPECT_LT(a.rect().localScale.x, 2);
    EXPECT_EQ(journal, (Journal{"start", "mid", "step", "start", "mid"}));
    RunFor(1);
    EXPECT_EQ(a.rect().localScale.x, 2);
    // With three restart loops each callback runs three times, and the step note closes each loop,
    // including the last.
    EXPECT_EQ(journal,
              (Journal{"start", "mid", "step", "start", "mid", "step", "start", "mid", "step"}));

    journal.clear();
    eng::NewSequence()
        .Append(eng::DOScaleX(b, 2, 0.2f).SetEase(Ease::Linear))
        .Join(eng::DOAnchorPosX(b, 50, 0.2f).SetEase(Ease::Linear))
        .InsertCallback(0.1f, Note("mid"))
        .SetLoops(4, LoopType::Yoyo);
    // At 0.3 the second loop is 0.1 into its way back from 2 to 1, which gives 1.5.
    RunFor(0.3f);
    EXPECT_NEAR(b.rect().localScale.x, 1.5f, 1e-3) << "the second loop plays backwards";
    RunFor(1);
    // Four is an even number of loops, so the last one runs backwards and leaves the node at its
    // start values. The first and third go forward, hence two notes.
    EXPECT_EQ(b.rect().localScale.x, 1);
    EXPECT_EQ(X(b), 0);
    EXPECT_EQ(journal, (Journal{"mid", "mid"})) << "forward halves only";
}

TEST_F(SequenceTest, ANestedSequencePlaysInItsPlace) {
    Sequence inner = eng::NewSequence()
                         .Append(MoveX(b, 10, 0.2f))
                         .Append(MoveX(b, 0, 0.2f))
                         .OnComplete(Note("inner"));
    // The inner sequence occupies 0.2 to 0.6 of the outer one, with b going out until 0.4 and
    // returning after it. So b is at 5 both at 0.3 and at 0.5, and back at 0 by 0.6.
    eng::NewSequence().Append(MoveX(a, 10, 0.2f)).Append(inner).AppendCallback(Note("outer"));
    RunFor(0.3f);
    EXPECT_EQ(X(a), 10);
    EXPECT_NEAR(X(b), 5, 0.1);
    RunFor(0.2f);
    EXPECT_NEAR(X(b), 5, 0.1);
    RunFor(0.2f);
    EXPECT_EQ(X(b), 0);
    EXPECT_EQ(journal, (Journal{"inner", "outer"}));
}

TEST_F(SequenceTest, NestedItemsOccupyTheirDelayAndAllTheirLoops) {
    int nestedDone = 0;
    int outerSteps = 0;
    const Sequence yoyo =
        eng::NewSequence().Append(MoveX(a, 10, 0.1f)).SetLoops(2, LoopType::Yoyo).OnComplete([&] {
            ++nestedDone;
        });
    const Tween delayed = eng::DOScaleX(a, 3, 0.1f)
                              .SetEase(Ease::Linear)
                              .SetDelay(0.1f)
                              .SetLoops(2, LoopType::Yoyo)
                              .OnComplete([&] { ++nestedDone; });
    const Sequence s = eng::NewSequence().Append(yoyo).Append(delayed).SetLoops(3).OnStepComplete(
        [&] { ++outerSteps; });
    // The yoyo takes 2 x 0.1 = 0.2 and the delayed tween 0.1 + 2 x 0.1 = 0.3. The delay counts
    // once, not per loop; counting it twice would give 0.6.
    EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
    RunFor(0.15f);
    EXPECT_NEAR(X(a), 5, 0.1) << "on its way back";
    // The clock reaches 0.35: the delayed tween began at 0.2, waited until 0.3, and is now half
    // way from 1 to 3.
    RunFor(0.2f);
    EXPECT_NEAR(a.rect().localScale.x, 2, 0.01) << "half way, after its delay";
    RunFor(2);
    // Two nested items times three loops of the outer sequence makes six completions.
    EXPECT_EQ(nestedDone, 6) << "each nested item completes once per loop of the sequence";
    EXPECT_EQ(outerSteps, 3);
    EXPECT_NEAR(a.rect().localScale.x, 1, 1e-4);
    EXPECT_NEAR(X(a), 0, 1e-4);
}

TEST_F(SequenceTest, ZeroLengthSequenceLoopingForeverPlaysOncePerFrame) {
    int calls = 0;
    // A loop that takes no time would repeat without end inside one frame, so the sequence plays
    // once per frame instead.
    eng::NewSequence().AppendCallback([&] { ++calls; }).SetLoops(-1);
    RunFrames(10);
    EXPECT_EQ(calls, 10);
}

TEST_F(SequenceTest, KillFromItsOwnCallbackStopsAtOnce) {
    int after = 0;
    // Declared before it is assigned so that the callback, which captures it by reference, can
    // kill the very sequence it belongs to.
    Sequence s;
    s = eng::NewSequence()
            .AppendCallback([&] { s.Kill(); })
            .AppendCallback([&] { ++after; })
            .Append(eng::DOScale(a, 5, 1));
    eng::NewSequence()
        .AppendInterval(0.1f)
        .AppendCallback([&] {
            // The rest of this callback still runs, which accounts for the single count; the
            // callback after it must not, although it is due at the same time.
            eng::TweenManager::Of(world()).KillAll();
            ++after;
        })
        .AppendCallback([&] { ++after; });
    eng::DOScale(b, 7, 0.5f);
    RunFor(1);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(a.rect().localScale.x, 1);
    // The kill comes at about 0.1 of a 0.5 second tween, so b has begun to grow but cannot have
    // arrived.
    EXPECT_LT(b.rect().localScale.x, 7);
}

TEST_F(SequenceTest, KillTweensOfANestedTargetLetsTheRestPlay) {
    eng::NewSequence().Append(MoveX(a, 100, 1)).Join(MoveX(b, 100, 1)).OnComplete(Note("done"));
    RunFor(0.5f);
    // The target is matched inside the sequence too, and the result counts one tween. The sequence
    // itself keeps running: b arrives and the completion callback still fires.
    EXPECT_EQ(eng::KillTweensOf(a), 1);
    RunFor(1);
    EXPECT_NEAR(X(a), 50, 0.1);
    EXPECT_EQ(X(b), 100);
    EXPECT_EQ(journal, (Journal{"done"}));
}

TEST_F(SequenceTest, SequenceLinkedToAPanelEndsWhenThePanelHides) {
    eng::Node& panel = world().CreateNode("panel");
    eng::Node& icon = panel.AddChild("icon");
    const Sequence s = eng::NewSequence()
                           .Append(MoveX(icon, 100, 1))
                           .AppendCallback(Note("late"))
                           .SetLink(panel)
                           .OnComplete(Note("done"));
    RunFor(0.5f);
    // Hiding ends the sequence for good and is no pause: showing the panel again leaves the icon
    // at 50, and neither callback runs.
    panel.SetActive(false);
    RunFor(0.1f);
    EXPECT_FALSE(s.IsActive());
    panel.SetActive(true);
    RunFor(1);
    EXPECT_NEAR(X(icon), 50, 0.1);
    EXPECT_TRUE(journal.empty());
}

TEST_F(SequenceTest, DestroyedNestedTargetIsSkipped) {
    eng::Node& doomed = world().CreateNode("doomed");
    eng::NewSequence()
        .Append(MoveX(doomed, 100, 0.5f).OnComplete(Note("doomed")))
        .Join(MoveX(a, 100, 0.5f))
        .Append(MoveX(doomed, 0, 0.5f))
        .OnComplete(Note("done"));
    RunFor(0.25f);
    // Tweens on the destroyed node are skipped together with their callback, but the sequence
    // still reaches its end, so only "done" is noted.
    eng::Destroy(doomed);
    RunFor(1.5f);  // ASan reports any touch of the freed node
    EXPECT_EQ(X(a), 100);
    EXPECT_EQ(journal, (Journal{"done"}));
}

TEST_F(SequenceTest, CompleteRunsWhatIsLeftAndKillRunsNothing) {
    const Sequence s = eng::NewSequence()
                           .Append(MoveX(a, 100, 1))
                           .AppendCallback(Note("call"))
                           .Append(MoveX(a, 30, 1))
                           .OnComplete(Note("done"));
    RunFor(0.5f);
    // Finishes the timeline at once: the pending callback runs, the second move goes to its end
    // value of 30, and the completion callback comes last.
    s.Complete();
    EXPECT_EQ(X(a), 30);
    EXPECT_EQ(journal, (Journal{"call", "done"}));

    journal.clear();
    const Sequence k = eng::NewSequence().Append(MoveX(b, 100, 1)).AppendCallback(Note("call"));
    RunFor(0.5f);
    // Kill leaves the node where it is, half way at 50, and runs neither the pending callback nor
    // a completion.
    k.Kill();
    RunFor(1);
    EXPECT_NEAR(X(b), 50, 0.1);
    EXPECT_TRUE(journal.empty());
}

TEST_F(SequenceTest, PausedOrUnscaledSequencesFollowTheirOwnClock) {
    const Sequence paused = eng::NewSequence().Append(MoveX(a, 100, 1));
    eng::NewSequence().Append(MoveX(b, 100, 1)).SetUnscaledTime();
    // At half speed, RunFor(0.5) advances the first sequence by 0.25, so a reaches 25 before the
    // pause. The unscaled one ignores the factor and covers its full second in the two calls.
    eng::Time::SetTimeScale(0.5f);
    RunFor(0.5f);
    paused.Pause();
    RunFor(0.5f);
    EXPECT_NEAR(X(a), 25, 0.1);
    EXPECT_NEAR(X(b), 100, 0.1);
    paused.Play();
    // The time spent paused is not caught up: another 0.25 of scaled time brings a from 25 to 50.
    RunFor(0.5f);
    EXPECT_NEAR(X(a), 50, 0.1);
}

TEST_F(SequenceTest, RefusesItemsThatCannotBelongToIt) {
    const Sequence running = eng::NewSequence().AppendInterval(10);
    const Tween started = MoveX(a, 1, 1);
    const Tween nested = MoveX(b, 1, 1);
    eng::NewSequence().Append(nested);
    const Tween stale = MoveX(c, 1, 0.01f);
    // These frames start the running items and let the very short tween finish, which gives the
    // checks below a started sequence, a started tween and an ended one.
    RunFrames(2);
    EXPECT_THROW(running.AppendInterval(1), std::logic_error) << "has started";
    const Sequence fresh = eng::NewSequence();
    EXPECT_THROW(fresh.Append(started), std::invalid_argument) << "has started";
    EXPECT_THROW(fresh.Append(nested), std::invalid_argument) << "belongs to another";
    EXPECT_THROW(fresh.Append(fresh), std::invalid_argument) << "itself";
    const Sequence outer = eng::NewSequence();
    outer.Append(fresh);
    // Adding the parent to its own child would close a circle, in which neither sequence could
    // have a duration.
    EXPECT_THROW(fresh.Append(outer), std::invalid_argument) << "its own parent";
    fresh.Append(stale);  // killed already: not added
    // A tween that has ended is ignored without an exception, unlike a started one, so the
    // sequence is still empty.
    EXPECT_EQ(fresh.Duration(), 0);
}

}  // namespace
