/*
 * Steps a duel through its turns. BeginDuel zeroes the totals and copies the plan, BeginTurn loads
 * one turn's entries into the Cur fields, and the scoring steps read those fields, so a turn must
 * be begun before anything is scored. CurChooseIndex links the two sides: the opponent avoids
 * whatever it holds at that moment, and ScorePlayerPick counts whatever it holds in the end.
 */
#include "game/live/LiveDuel.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/config/GlobalExcelData.h"
#include "game/config/StringUtility.h"

std::vector<float> LiveDuel::ReadOpponentDelays() {
    std::vector<float> delays;
    if (const auto waits =
            StringUtility::StringToIntArray(GlobalExcelData::constantExcelData.GetParam1(8), '_'))
        for (int w : *waits) delays.push_back(static_cast<float>(w) / 10.0f);
    if (delays.empty()) eng::Log::Error("Constant 8: no opponent delays; the opponent never picks");
    return delays;
}

void LiveDuel::BeginDuel(int Case, const PkData& plan) {
    CurChooseIndex = -1;
    LiveCase = Case;
    OwnSource = OwnFans = AiSource = AiFans = 0;
    CurPkDataUseIndex = 0;
    // Assigning into the existing object keeps its address, so pointers to the plan stay valid
    // from one duel to the next.
    if (pkData)
        *pkData = plan;
    else
        pkData = std::make_unique<PkData>(plan);
}

LiveRules::Three LiveDuel::BeginTurn(int t, bool isadnextcase) {
    CurChooseIndex = -1;
    CurPkDataUseIndex = t;
    CurStepDress = pkData->PkList[t];
    CurAdDress = pkData->PkAdList[t];
    CurFans = pkData->PkFanceList[t];
    CurSource = pkData->PkSourceList[t];
    return LiveRules::DisplayedAdFlags(CurAdDress, isadnextcase, t, LiveCase);
}

float LiveDuel::DrawOpponentDelay() const {
    if (AiWaitTime.empty()) return kNoPickDelay;
    return AiWaitTime[eng::Random::Range(0, static_cast<int>(AiWaitTime.size()))];
}

int LiveDuel::ScoreOpponentPick() {
    const int index = LiveRules::OpponentIndex(CurChooseIndex);
    AiSource += CurSource[index];
    AiFans += CurFans[index];
    return index;
}

int LiveDuel::DeadlineChoice(const LiveRules::Three& shown) const {
    if (CurChooseIndex != -1) return CurChooseIndex;
    return LiveRules::AutoPickIndex(CurAdDress, shown);
}

void LiveDuel::ScorePlayerPick(int livelosenub) {
    if (const int c = CurChooseIndex; c >= 0) {
        const int bonus = LiveRules::Bonus(pkData->excconfig->PlayerBonus, livelosenub);
        OwnSource += CurSource[c] + bonus;
        OwnFans += CurFans[c] + bonus;
    }
    if (AiFans + OwnFans == 0) AiFans = OwnFans = 1;
}

void LiveDuel::PlayThrough(const Chooser& choose, int livelosenub) {
    for (int t = 0; t < pkData->TurnCount(); ++t) {
        const LiveRules::Three shown = BeginTurn(t, false);
        const float delay = DrawOpponentDelay();
        const int choice = choose(*this, shown);
        // A choice outside 0 to 2, or of a locked piece, is dropped; the index stays -1 for
        // DeadlineChoice to fill.
        if (choice >= 0 && choice < 3 && shown[choice] == 0) CurChooseIndex = choice;
        // Runs before the deadline choice is filled in, so the piece given to an idle player can
        // be the one the opponent took.
        if (delay < kNoPickDelay) ScoreOpponentPick();
        CurChooseIndex = DeadlineChoice(shown);
        ScorePlayerPick(livelosenub);
    }
}
