/*
 * Plays live shows frame by frame through their panels and checks scores, time scale, diamonds,
 * stored progress and which panel is open. PlayShow stands in for the player: it waits for each
 * choice row, picks by a Play mode and returns one TurnRecord per turn once UiLiveEnd exists.
 * ShowFromStage skips the case choice and opens UiLive directly, on a config row that a test may
 * alter first. PlayerData, GlobalExcelData and the panels' _ins pointers are global, so a panel
 * that may have closed has to be read again from _ins.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/live/LiveRules.h"
#include "game/live/LiveWidgets.h"
#include "game/live/UiChooseCase.h"
#include "game/live/UiChooseStep.h"
#include "game/live/UiGetCoin.h"
#include "game/live/UiLive.h"
#include "game/live/UiLiveBgin.h"
#include "game/live/UiLiveEnd.h"
#include "game/live/UiSpeakToast.h"
#include "tests/game/live/LiveFixture.h"

namespace {

// Best and Worst compare the offered scores. Idle presses nothing and leaves the pick to the
// show's deadline. NewOptionsTwice presses the re-draw button twice in the first turn and
// otherwise picks like Best.
enum class Play { Best, Worst, Idle, NewOptionsTwice };

// One turn as seen from outside the show. The gains are differences of the running totals, so they
// stay 0 until the next turn opens or the show ends.
struct TurnRecord {
    // Stays -1 under Play::Idle, so it must not be used as an index into scores there.
    int choice = -1;
    int ownGain = 0;
    int aiGain = 0;
    // Copied when the turn's row opens and replaced after a re-draw, so it matches the pieces that
    // were finally offered.
    PkData::Turn scores{};
    float scaleWhileOpen = 0;
};

class LiveShowTest : public test::LiveTest {
  protected:
    // The cast is unchecked: pass only panels that derive from UiBase. Null gives null.
    eng::Node* Root(eng::Object* panel) {
        if (!panel) return nullptr;
        return static_cast<UiBase*>(panel)->GetNode();
    }

    // Plays every turn of the open show with `play` and returns when the result panel is open.
    std::vector<TurnRecord> PlayShow(Play play) {
        std::vector<TurnRecord> turns;
        UiLive* live = UiLive::_ins.get();
        EXPECT_NE(live, nullptr);
        // -1 means no turn has been recorded yet, which keeps the first turn from settling the
        // gains of a turn before it.
        int lastTurn = -1;
        // Both totals as they stood when the current turn opened, the base for that turn's gains.
        int own = 0, ai = 0;
        bool acted = false;
        double openedAt = 0;
        int newOptions = 0;
        bool wasOpen = false;
        while (!UiLiveEnd::_ins.get()) {
            RunFrames(1);
            live = UiLive::_ins.get();
            if (!live) break;
            // The wait before acting restarts whenever the row goes from closed to open, even if
            // the turn index is still the same.
            if (live->RowOpen() && !wasOpen) openedAt = eng::Time::time();
            wasOpen = live->RowOpen();
            // A new index with the row open marks the start of a turn, and only now are the
            // previous turn's points complete. If own was 0 and OwnSource now reads 24, the
            // previous ownGain becomes 24 and own moves on to 24.
            if (live->RowOpen() && live->CurPkDataUseIndex != lastTurn) {
                if (lastTurn >= 0) {
                    turns.back().ownGain = live->OwnSource - own;
                    turns.back().aiGain = live->AiSource - ai;
                }
                own = live->OwnSource;
                ai = live->AiSource;
                lastTurn = live->CurPkDataUseIndex;
                turns.push_back({});
                turns.back().scores = live->CurSource;
                acted = false;
                openedAt = eng::Time::time();
            }
            // Acts once per turn, and only when the row has been open for 0.6 s. The time scale is
            // sampled after that wait and before any press, because confirming a choice changes
            // it.
            if (!live->RowOpen() || acted || eng::Time::time() < openedAt + 0.6) continue;
            turns.back().scaleWhileOpen = eng::Time::timeScale();
            if (play == Play::Idle) {
                acted = true;
                continue;
            }
            // newOptions limits this to one pair of presses in the whole show. Both press results
            // are ignored on purpose, as the second may be refused. One frame later the scores are
            // copied again, and acted stays false so that a later pass still makes the pick.
            if (play == Play::NewOptionsTwice && newOptions == 0 && live->CurPkDataUseIndex == 0) {
                Press(Root(live), "ChooseRoot/Bt_NewChoose");
                Press(Root(live), "ChooseRoot/Bt_NewChoose");
                newOptions = 2;
                RunFrames(1);
                turns.back().scores = live->CurSource;
                continue;
            }
            // Pieces flagged m_isad are skipped, but the search starts at 0 even if that piece is
            // flagged, so the first unflagged piece replaces it whatever its score. With scores
            // 30, 10, 20 and piece 0 flagged, Best moves to 1, then to 2 because 20 > 10. Equal
            // scores keep the lower index.
            int pick = 0;
            for (int k = 0; k < 3; ++k) {
                if (live->ChooseDress[k]->m_isad) continue;
                const bool better = play == Play::Worst
                                        ? live->CurSource[k] < live->CurSource[pick]
                                        : live->CurSource[k] > live->CurSource[pick];
                if (live->ChooseDress[pick]->m_isad || better) pick = k;
            }
            // A choice takes two presses, the piece and then the Bt_Apple below it. No frame runs
            // between them and the time scale check, so normal speed has to return within the
            // press itself.
            EXPECT_TRUE(Press(Root(live), "ChooseRoot/Choose" + std::to_string(pick)));
            EXPECT_TRUE(
                Press(Root(live), "ChooseRoot/Choose" + std::to_string(pick) + "/Bt_Apple"));
            EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1) << "a confirmed choice runs at normal speed";
            turns.back().choice = pick;
            acted = true;
        }
        // No further turn opens to settle the last one, so its gains come from the final totals.
        // If the show vanished, live is null and they stay 0.
        if (live && !turns.empty()) {
            turns.back().ownGain = live->OwnSource - own;
            turns.back().aiGain = live->AiSource - ai;
        }
        return turns;
    }
};

// Follows one won case from the choice panel to storage. The waits build on each other, so a
// change to the length of one phase shifts the windows checked after it.
TEST_F(LiveShowTest, AWholeShowRunsFromTheCaseChoiceToTheSavedResult) {
    PlayerData::Fans = 40;
    const int liveCase = 2;
    const PKLevelExcelItem* row = GlobalExcelData::pKLevelExcelData.GetPKLevelExcelItem(liveCase);
    ASSERT_NE(row, nullptr);
    UiChooseCase* choose = UiChooseCase::Ins();
    ASSERT_NE(choose, nullptr);
    choose->SetShow(liveCase);
    EXPECT_EQ(PlayerData::CurPlayCase, liveCase);
    EXPECT_TRUE(UiManager::_instance->NotClick->activeSelf())
        << "input is blocked during the reveal";
    // Brackets the end of the spin: input is still blocked at 6.15 s and free at 6.25 s.
    RunScaled(6.15);
    EXPECT_TRUE(UiManager::_instance->NotClick->activeSelf());
    RunScaled(0.1);
    EXPECT_FALSE(UiManager::_instance->NotClick->activeSelf()) << "released when the spin stops";
    EXPECT_EQ(choose->spinSteps, 16);
    EXPECT_EQ(choose->Text_Head->text, LiveWidgets::Term(std::to_string(row->TitleID)));
    const double spun = eng::Time::time();
    ASSERT_TRUE(RunUntil([] { return UiChooseCase::_ins.get() == nullptr; }));
    // Measured from 6.25 s, so the auto start falls near 6.25 + 4.95 = 11.2 s, which is 5 s after
    // a spin that stops at about 6.2 s.
    EXPECT_NEAR(eng::Time::time() - spun, 4.95, 0.06) << "the auto start comes 5 s after the spin";
    ASSERT_NE(UiLiveBgin::_ins.get(), nullptr);
    const double card = eng::Time::time();
    ASSERT_TRUE(RunUntil([] { return UiLive::_ins.get() != nullptr; }));
    EXPECT_NEAR(eng::Time::time() - card, 2.7, 0.04) << "the show opens under the card at 2.7 s";
    ASSERT_TRUE(RunUntil([] { return UiLiveBgin::_ins.get() == nullptr; }));
    EXPECT_NEAR(eng::Time::time() - card, 3.4, 0.04) << "the card is gone at 3.4 s";
    EXPECT_TRUE(UiSpeakToast::_ins.get() && UiSpeakToast::_ins->GetNode()->activeSelf())
        << "the feed runs";

    // Kept beyond PlayShow because UiLive stays open under the result panel. Its last use is
    // OwnFans below, before both panels close.
    UiLive* live = UiLive::_ins.get();
    const std::vector<TurnRecord> turns = PlayShow(Play::Best);
    ASSERT_EQ(static_cast<int>(turns.size()), live->pkData->TurnCount());
    int own = 0, ai = 0;
    for (const TurnRecord& t : turns) {
        EXPECT_FLOAT_EQ(t.scaleWhileOpen, 0.5f) << "the choice runs at half speed";
        // The player's bonus is added in each turn: a piece of 20 with a bonus of 5 gains 25. The
        // opponent's gain is the bare score of an offered piece, without the bonus.
        EXPECT_EQ(t.ownGain, t.scores[t.choice] + row->PlayerBonus);
        EXPECT_TRUE(t.aiGain == 0 || std::count(t.scores.begin(), t.scores.end(), t.aiGain) > 0)
            << "the opponent scores one offered piece or none";
        own += t.ownGain;
        ai += t.aiGain;
    }
    EXPECT_EQ(live->OwnSource, own);
    EXPECT_EQ(live->AiSource, ai);
    EXPECT_TRUE(live->iswinner) << "the best piece every turn cannot lose";
    // Each of the three marks is the total divided by 10 and rounded down, or one more, capped at
    // 10. A total of 47 allows 4 or 5, a total of 95 allows 9 or 10, and from 100 on only 10 is
    // left.
    for (int j = 0; j < 3; ++j) {
        const int m = live->shownMarks[0][j];
        EXPECT_TRUE(m == std::min(10, own / 10) || m == std::min(10, own / 10 + 1)) << m;
    }
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
    EXPECT_FALSE(UiSpeakToast::_ins->GetNode()->activeSelf())
        << "the feed is hidden for the judges";

    UiLiveEnd* end = UiLiveEnd::_ins.get();
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(PlayerData::liveGameNum, 1);
    // Taken before the prize is paid, as the base for the payout checks below.
    const int diamonds = PlayerData::Diamond;
    RunScaled(3.05);
    EXPECT_EQ(PlayerData::UseCase[PlayerData::Level], (eng::IntList{liveCase}));
    {
        // A separate manager reads the storage again, so the check does not rest on the values
        // PlayerData holds in memory.
        QX::LocalDataManager disk;
        disk.init();
        EXPECT_EQ(disk.ReadGlobleData("UseCase", eng::IntListMap{}),
                  (eng::IntListMap{{1, {liveCase}}}))
            << "the result is on disk without a focus loss";
    }
    // The button cannot be pressed 3.05 s after the result opened but can at 5.05 s, which is why
    // other won shows wait 5.05 s in one go.
    EXPECT_FALSE(Press(Root(end), "winnerroot/DownRoot/Bt_No")) << "shown only after 2 s";
    RunScaled(2);
    ASSERT_TRUE(Press(Root(end), "winnerroot/DownRoot/Bt_No"));
    RunFrames(2);
    // The plain button pays a flat 100 diamonds and counts the fans won once.
    EXPECT_EQ(PlayerData::Diamond, diamonds + 100);
    EXPECT_EQ(PlayerData::Fans, 40 + live->OwnFans * 1);
    // The condition itself presses Bt_Get. RunUntil stops at the first success, so it is pressed
    // once at most, and a result panel that has already closed ends the wait too.
    ASSERT_TRUE(
        RunUntil([&] { return Press(Root(end), "GetRoot/Bt_Get") || !UiLiveEnd::_ins.get(); }));
    EXPECT_EQ(ranks, (std::vector<std::pair<bool, int>>{{true, liveCase}}));
    RunFrames(2);
    EXPECT_EQ(UiLive::_ins.get(), nullptr);
    EXPECT_EQ(UiLiveEnd::_ins.get(), nullptr);
    QX::LocalDataManager disk;
    disk.init();
    EXPECT_EQ(disk.ReadGlobleData("Diamond", 0), diamonds + 100);
}

// Starts at UiLive without the case choice and the opening card, and lets a test alter one config
// row for its own run.
class ShowFromStage : public LiveShowTest {
  protected:
    UiLive* Open(int liveCase) {
        // UiChooseCase::SetShow normally sets this, so opening UiLive directly has to do it here.
        PlayerData::CurPlayCase = liveCase;
        UiLive* live = UiLive::Ins();
        live->SetShow(liveCase);
        return live;
    }
    // Returns a reference into the global table, so writing to it changes what the next show
    // reads. An unknown id throws, which fails the test at once.
    PKLevelExcelItem& Row(int liveCase) {
        for (auto& row : GlobalExcelData::pKLevelExcelData.items)
            if (row.id == liveCase) return row;
        throw std::runtime_error("no row");
    }
    // The row of `liveCase`, put back as shipped when the test ends.
    PKLevelExcelItem& Edit(int liveCase) {
        // There is a single slot: call this once per test. A second call would replace the saved
        // copy, and the earlier change would outlive the test.
        saved_ = Row(liveCase);
        return Row(liveCase);
    }
    // A row whose bonus makes the player lose whatever is picked.
    void Losing(int liveCase) { Edit(liveCase).PlayerBonus = -100; }
    void TearDown() override {
        // Rows are global, so a changed one would leak into later tests. Without an Edit the slot
        // is empty and the table is left alone.
        if (saved_) Row(saved_->id) = *saved_;
        LiveShowTest::TearDown();
    }
    std::optional<PKLevelExcelItem> saved_;
};

TEST_F(ShowFromStage, ALossKicksAtAThirdOfTheSpeedAndOffersTheWayOn) {
    Losing(3);
    UiLive* live = Open(3);
    PlayShow(Play::Worst);
    UiLiveEnd* end = UiLiveEnd::_ins.get();
    ASSERT_NE(end, nullptr);
    EXPECT_FALSE(live->iswinner);
    EXPECT_EQ(PlayerData::livelosenub, 1);
    EXPECT_EQ(PlayerData::Diamond, 300);
    float slowest = 1;
    for (int i = 0; i < 60; ++i) {
        slowest = std::min(slowest, eng::Time::timeScale());
        RunFrames(1);
    }
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
    EXPECT_FALSE(live->PeopleOwn->node()->activeSelf()) << "kicked off the stage";
    EXPECT_FALSE(end->Bt_AdSkip->activeSelf()) << "the video skip is never offered";
    RunScaled(1.6);
    ASSERT_TRUE(Press(Root(end), "loseroot/Bt_Home"));
    RunFrames(2);
    EXPECT_EQ(mapShows, (std::vector<bool>{false}));
    EXPECT_EQ(UiLive::_ins.get(), nullptr);
    // A loss left through Home records no case, unlike a win or a paid skip.
    EXPECT_TRUE(PlayerData::UseCase.empty());
}

TEST_F(ShowFromStage, TheKickSlowsTheGameToAThird) {
    Losing(3);
    Open(3);
    // Sampled while the show runs, since the kick comes before the result panel exists. The choice
    // already lowers the scale to 0.5, so a minimum of 0.3 can only come from a slower phase than
    // that.
    float slowest = 1;
    while (!UiLiveEnd::_ins.get()) {
        RunFrames(1);
        slowest = std::min(slowest, eng::Time::timeScale());
    }
    EXPECT_FLOAT_EQ(slowest, 0.3f);
}

TEST_F(ShowFromStage, ADiamondSkipRecordsTheCaseOnceAndRevealsThePrize) {
    Losing(3);
    Open(3);
    PlayShow(Play::Idle);
    UiLiveEnd* end = UiLiveEnd::_ins.get();
    ASSERT_NE(end, nullptr);
    RunScaled(1.6);
    ASSERT_TRUE(Press(Root(end), "loseroot/Bt_DiSkip"));
    // No frame passes between the presses, so the lost section has to go within the first one, or
    // the skip could be paid twice.
    EXPECT_FALSE(Press(Root(end), "loseroot/Bt_DiSkip")) << "the lost section is gone";
    EXPECT_EQ(PlayerData::Diamond, 0);
    EXPECT_EQ(PlayerData::liveGameNum, 2);
    // The loss had raised this to 1, and the paid skip takes it back.
    EXPECT_EQ(PlayerData::livelosenub, 0);
    EXPECT_EQ(PlayerData::UseCase[1], (eng::IntList{3}));
    EXPECT_TRUE(end->GetRoot->activeSelf());
    // A won show has its case stored by 3.05 s after the result opens, so waiting 3.5 s gives a
    // delayed second recording time to show up.
    RunScaled(3.5);
    EXPECT_EQ(PlayerData::UseCase[1], (eng::IntList{3})) << "recorded once";
    EXPECT_TRUE(Logged("请检查"));
    QX::LocalDataManager disk;
    disk.init();
    EXPECT_EQ(disk.ReadGlobleData("UseCase", eng::IntListMap{}), (eng::IntListMap{{1, {3}}}));
}

TEST_F(ShowFromStage, ASkipShortOfDiamondsGoesThroughTheOfferOnce) {
    Losing(3);
    Open(3);
    PlayShow(Play::Idle);
    UiLiveEnd* end = UiLiveEnd::_ins.get();
    // Lowered only after the loss, so that the skip meets a balance it cannot pay from.
    PlayerData::Diamond = 100;
    RunScaled(1.6);
    ASSERT_TRUE(Press(Root(end), "loseroot/Bt_DiSkip"));
    UiGetCoin* offer = UiGetCoin::_ins.get();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(PlayerData::Diamond, 100);
    // Buying completes the skip by itself: the case is recorded without a second press on
    // Bt_DiSkip.
    ASSERT_TRUE(Press(offer->GetNode(), "bt_buy"));
    RunFrames(3);
    EXPECT_EQ(UiGetCoin::_ins.get(), nullptr);
    EXPECT_EQ(PlayerData::Diamond, 400);
    EXPECT_EQ(PlayerData::UseCase[1], (eng::IntList{3}));
}

TEST_F(ShowFromStage, RetryOpensTheSameCaseAgain) {
    Losing(3);
    Open(3);
    PlayShow(Play::Idle);
    RunScaled(1.6);
    ASSERT_TRUE(Press(Root(UiLiveEnd::_ins.get()), "loseroot/Bt_Again"));
    RunFrames(2);
    EXPECT_EQ(UiLive::_ins.get(), nullptr);
    EXPECT_EQ(UiLiveEnd::_ins.get(), nullptr);
    // Retry goes back to the case choice with the same case, not straight into a new show.
    ASSERT_NE(UiChooseCase::_ins.get(), nullptr);
    EXPECT_EQ(UiChooseCase::_ins->CurUseCase, 3);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
}

TEST_F(ShowFromStage, PiecesThatCannotBeDrawnStillScoreAndTheShowReachesItsResult) {
    // Every offered piece's rig is damaged on disk: no wear of either side can draw anything.
    const PkData plan(Row(2));
    for (const PkData::Turn& turn : plan.PkList)
        for (int piece : turn)
            WriteFile("Assets/Vorella/Rig/" + std::to_string(piece) + "/magic.rig.json", "{\"bon");
    UiLive* live = Open(2);
    const std::vector<TurnRecord> turns = PlayShow(Play::Best);
    ASSERT_NE(UiLiveEnd::_ins.get(), nullptr) << "the show reached its result";
    ASSERT_EQ(static_cast<int>(turns.size()), plan.TurnCount());
    int own = 0;
    for (const TurnRecord& t : turns) own += t.scores[t.choice] + Row(2).PlayerBonus;
    EXPECT_EQ(live->OwnSource, own) << "the plan's scores count without the drawing";
    // Each pick still counts as worn, one per turn, even though nothing can be drawn.
    EXPECT_EQ(static_cast<int>(live->PeopleOwn->Worn().size()), plan.TurnCount());
    EXPECT_FALSE(live->PeopleOhter->Worn().empty());
    EXPECT_TRUE(Logged("malformed or truncated JSON", eng::LogLevel::Error));
}

TEST_F(ShowFromStage, ARowNamingNothingThatExistsPlaysToATieThePlayerWins) {
    PKLevelExcelItem& row = Edit(2);
    row.CharacterID = "777001_777002";
    // The & separates turns and the _ separates pieces, so this gives two turns of three pieces
    // each.
    row.DressupID = "991_992_993&994_995_996";
    row.RandomID = "";
    row.Bubble = "7771_7772";
    // Unknown pieces score 0, so with no bonus both totals stay 0 and the tie rule decides.
    row.PlayerBonus = 0;
    UiLive* live = Open(2);
    const std::vector<TurnRecord> turns = PlayShow(Play::Best);
    ASSERT_NE(UiLiveEnd::_ins.get(), nullptr) << "the show reached its result";
    EXPECT_EQ(turns.size(), 2u);
    EXPECT_EQ(live->OwnSource, 0);
    EXPECT_EQ(live->AiSource, 0);
    EXPECT_TRUE(live->iswinner) << "a tie goes to the player";
    for (const char* fault : {"People 777001: no row", "People 777002: no row",
                              "DressUp 991: no row", "MoveAnime 7771: no line set"})
        EXPECT_TRUE(Logged(fault, eng::LogLevel::Error)) << fault;
}

TEST_F(ShowFromStage, AnIdlePlayerGetsTheFirstUnlockedPieceAtTheDeadline) {
    UiLive* live = Open(4);
    const std::vector<TurnRecord> turns = PlayShow(Play::Idle);
    ASSERT_FALSE(turns.empty());
    const PKLevelExcelItem& row = Row(4);
    // Relies on two plans from the same row offering the same turns, so this one can stand in for
    // the show's own.
    PkData plan(row);
    for (std::size_t t = 0; t < turns.size(); ++t) {
        // The index is worked out from the flags as displayed in that turn, which may differ from
        // the plan's own flags. The expected gain is that piece's score plus the bonus.
        const int k = LiveRules::AutoPickIndex(
            plan.PkAdList[t],
            LiveRules::DisplayedAdFlags(plan.PkAdList[t], false, static_cast<int>(t), 4));
        EXPECT_EQ(turns[t].ownGain, plan.PkSourceList[t][k] + row.PlayerBonus) << t;
    }
    EXPECT_NE(live, nullptr);
}

TEST_F(ShowFromStage, NewOptionsTwiceRestartTheTurnOnceAndScoreEachSideOnce) {
    UiLive* live = Open(9);
    const std::vector<TurnRecord> turns = PlayShow(Play::NewOptionsTwice);
    ASSERT_EQ(static_cast<int>(turns.size()), live->pkData->TurnCount());
    EXPECT_EQ(live->pkData->ramnub, 3) << "one re-draw for two presses";
    EXPECT_FALSE(PlayerData::isadnextcase) << "cleared after the last turn";
    int ai = 0;
    for (const TurnRecord& t : turns) {
        // If the interrupted start of the first turn were scored as well, the gain would be the
        // sum of two pieces instead of one offered score.
        EXPECT_TRUE(t.aiGain == 0 || std::count(t.scores.begin(), t.scores.end(), t.aiGain) > 0)
            << t.aiGain;
        ai += t.aiGain;
    }
    EXPECT_EQ(live->AiSource, ai);
}

TEST_F(ShowFromStage, MultiplyAndPlainInOneFramePayOnceWhatTheButtonShowed) {
    Open(2);
    PlayShow(Play::Best);
    UiLiveEnd* end = UiLiveEnd::_ins.get();
    ASSERT_NE(end, nullptr);
    RunScaled(5.05);
    // Read with no frame before the press, so it is the amount on the button at that moment. It is
    // 2, 4 or 6 times the plain 100, and the Bt_No press after it must add nothing: 400 shown pays
    // 400, not 500.
    const int shown = std::stoi(end->adnub->text);
    const int diamonds = PlayerData::Diamond;
    ASSERT_TRUE(Press(Root(end), "winnerroot/DownRoot/Bt_Ad"));
    Press(Root(end), "winnerroot/DownRoot/Bt_No");
    RunFrames(5);
    EXPECT_EQ(PlayerData::Diamond, diamonds + shown);
    EXPECT_TRUE(shown == 200 || shown == 400 || shown == 600) << shown;
}

TEST_F(ShowFromStage, ASpecialCaseWonReturnsToTheMapAndLeavesNoCaseInPlay) {
    PlayerData::CurPlayCase = 1002;
    Open(1002);
    PlayShow(Play::Best);
    UiLiveEnd* end = UiLiveEnd::_ins.get();
    RunScaled(5.05);
    ASSERT_TRUE(Press(Root(end), "winnerroot/DownRoot/Bt_No"));
    RunFrames(3);
    // Unlike an ordinary win, a special case clears the case in play, opens the map and reports no
    // rank.
    EXPECT_EQ(PlayerData::CurPlayCase, -1);
    EXPECT_EQ(mapShows, (std::vector<bool>{false}));
    EXPECT_TRUE(ranks.empty());
    EXPECT_TRUE(PlayerData::UseCase.empty()) << "special cases are never recorded";
    EXPECT_EQ(UiLive::_ins.get(), nullptr);
}

TEST_F(ShowFromStage, ASpecialCaseLostAndLeftByHomeLeavesNoCaseInPlay) {
    Losing(1001);
    PlayerData::CurPlayCase = 1001;
    Open(1001);
    PlayShow(Play::Idle);
    RunScaled(1.6);
    ASSERT_TRUE(Press(Root(UiLiveEnd::_ins.get()), "loseroot/Bt_Home"));
    RunFrames(2);
    EXPECT_EQ(PlayerData::CurPlayCase, -1);
}

TEST_F(LiveShowTest, ACaseWithoutARowGoesBackToTheMap) {
    UiChooseCase::Ins()->SetShow(777);
    EXPECT_EQ(UiChooseCase::_ins.get(), nullptr);
    // SetShow normally blocks the input for the reveal. With no reveal to end the block, a missing
    // row must leave it off.
    EXPECT_FALSE(UiManager::_instance->NotClick->activeSelf());
    EXPECT_EQ(mapShows, (std::vector<bool>{false}));
    EXPECT_TRUE(Logged("PKLevel 777: no row", eng::LogLevel::Error));
    UiLive::Ins()->SetShow(777);
    EXPECT_EQ(UiLive::_ins.get(), nullptr);
}

TEST_F(LiveShowTest, PlayIsTakenOnceWhenThePressAndTheAutoStartMeet) {
    UiChooseCase* choose = UiChooseCase::Ins();
    choose->SetShow(2);
    // Just after the spin stops at about 6.2 s, when play can be taken but the auto start is still
    // to come.
    RunScaled(6.3);
    choose->ClickPlay();
    choose->ClickPlay();
    RunFrames(2);
    EXPECT_NE(UiLiveBgin::_ins.get(), nullptr);
    // Runs to about 12.3 s, beyond the auto start due near 11.2 s, so a start that was still
    // pending would have fired by now.
    RunScaled(6);
    EXPECT_NE(UiLive::_ins.get(), nullptr);
}

TEST_F(LiveShowTest, HidingTheShowMidTurnRestoresTheTimeScale) {
    UiLive::Ins()->SetShow(2);
    RunUntil([] { return UiLive::_ins->RowOpen(); });
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.5f);
    UiLive::_ins->Hide();
    // No frame runs after Hide, so it has to reset the scale itself. Otherwise the rest of the
    // game would stay at half speed.
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
}

TEST_F(LiveShowTest, TheThemePanelSellsOneCaseOnce) {
    PlayerData::Diamond = 1300;
    UiChooseStep* step = UiChooseStep::Ins();
    step->SetShow();
    RunScaled(0.6);
    ASSERT_TRUE(Press(step->GetNode(), "Border/Bt_two"));
    // The balance would cover a second purchase, as 1300 - 2 * 600 = 100, so 700 shows that the
    // panel itself takes only the first press. The close press in the same frame must not cancel
    // the purchase.
    Press(step->GetNode(), "Border/Bt_two");
    Press(step->GetNode(), "Border/Bt_Close");
    EXPECT_EQ(PlayerData::Diamond, 700);
    RunScaled(0.6);
    EXPECT_EQ(UiChooseStep::_ins.get(), nullptr);
    EXPECT_EQ(mapHides, 1);
    ASSERT_NE(UiChooseCase::_ins.get(), nullptr);
    EXPECT_EQ(PlayerData::CurPlayCase, 1002);
    UiChooseCase::_ins->Hide();

    // One short of the 600 paid above, so the press opens the offer and takes nothing.
    PlayerData::Diamond = 599;
    UiChooseStep::Ins()->SetShow();
    RunScaled(0.6);
    ASSERT_TRUE(Press(UiChooseStep::_ins->GetNode(), "Border/Bt_one"));
    EXPECT_EQ(PlayerData::Diamond, 599);
    EXPECT_NE(UiGetCoin::_ins.get(), nullptr);
    EXPECT_NE(UiChooseStep::_ins.get(), nullptr) << "the theme panel stays open";
}

}  // namespace
