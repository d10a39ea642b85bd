#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "game/live/LiveRules.h"
#include "game/live/PkData.h"

// The score of a live duel without its stage: the offered pieces of each turn, who takes what,
// what each pick adds to its side and who wins. The stage (UiLive) runs these steps on its clock
// with the pictures in between; PlayThrough runs them back to back for tools. Chance comes from
// eng::Random in the stage's order: each turn draws the opponent's delay, then, when it picks,
// its piece.
class LiveDuel {
  public:
    // An opponent delay of this many seconds or more: the opponent takes nothing that turn.
    static constexpr float kNoPickDelay = 5;

    PkData::Turn CurStepDress{};
    PkData::Turn CurAdDress{};
    PkData::Turn CurFans{};
    PkData::Turn CurSource{};
    int CurChooseIndex = -1;
    int CurPkDataUseIndex = 0;
    int LiveCase = 0;
    int OwnSource = 0;
    int OwnFans = 0;
    int AiSource = 0;
    int AiFans = 0;
    // The opponent's possible delays in seconds.
    std::vector<float> AiWaitTime;
    std::unique_ptr<PkData> pkData;

    // The delays of constant 8 (tenths of a second joined by _); none is logged.
    static std::vector<float> ReadOpponentDelays();

    // A new duel of `Case` on a copy of `plan`: no choice, turn 0, every total 0.
    void BeginDuel(int Case, const PkData& plan);
    // Turn `t` of the plan: its entries, no choice yet. Returns the lock flags the row shows;
    // `isadnextcase`: new options were taken in this show.
    LiveRules::Three BeginTurn(int t, bool isadnextcase);
    // This turn's opponent delay, one of AiWaitTime; kNoPickDelay when there is none.
    float DrawOpponentDelay() const;
    // The opponent takes a piece the player has not chosen (any while the player has none) and
    // scores it. Returns its index.
    int ScoreOpponentPick();
    // The choice the player holds at the deadline: its own, else the one given to an idle player
    // (see LiveRules::AutoPickIndex); -1 when none can be given.
    int DeadlineChoice(const LiveRules::Three& shown) const;
    // Scores the player's choice plus the bonus of the plan's row for a player who has lost
    // `livelosenub` shows in a row; no choice scores nothing. Both fan totals at 0 become 1.
    void ScorePlayerPick(int livelosenub);
    // A tie goes to the player.
    bool PlayerWins() const { return OwnSource >= AiSource; }

    // Whom a player without a stage takes when a turn's row opens: an index whose shown flag is
    // 0, or -1 to let the deadline choose.
    using Chooser = std::function<int(const LiveDuel& duel, const LiveRules::Three& shown)>;
    // Plays every turn at once. The player chooses as the row opens, before the opponent's
    // earliest delay; no new options are taken.
    void PlayThrough(const Chooser& choose, int livelosenub);
};
