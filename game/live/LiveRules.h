#pragma once

#include <array>
#include <string>
#include <string_view>

// The rules of a live show that need no scene: each takes what it reads and, where chance
// enters, draws from eng::Random (uniform, exclusive upper bound), so a seeded run repeats.
namespace LiveRules {

using Three = std::array<int, 3>;

// The ad flags shown on a turn's three choices: none when new options were taken this show
// (`isadnextcase`) or in the first turn of case 1; otherwise the plan's flags with at most one
// lock, the first (a second 1 and every flag after it show as 0).
Three DisplayedAdFlags(const Three& plan, bool isadnextcase, int turn, int liveCase);

// The choice an idle player gets at the deadline: the first whose plan flag is 0; when every plan
// flag is set, the first one shown unlocked (`shown`); -1 when none is.
int AutoPickIndex(const Three& plan, const Three& shown);

// The opponent's pick: any of the three while the player has none (-1), else one of the other two.
int OpponentIndex(int playerChoice);

// The bonus added to each of the player's picks: the row's while the player has not lost the last
// show, else 5.
int Bonus(int playerBonus, int livelosenub);

// Reaction move-animation id of a pick's fan value (no bonus): 1002 low, 1000 middle, 1001 high.
int Reaction(bool player, int fan);
// A fan value of 15 or more shows the like emoji, below it the dislike one.
bool LikeEmoji(int fan);

// The three judges' marks of one side, from the totals divided by 10 (see the show's rules).
Three Marks(bool won, bool player, int own10, int ai10);

// Badge picture name in the dynamic UI folder uiroad for a mark.
std::string BadgePicture(int nub);

// Seconds between two ticks of the comment feed for the player's fans.
float FeedCostTime(int fans);

// The feed's line breaks: walking the growing text by character (Unicode code point) from 1, a
// "\n" goes in before every character whose position is a multiple of 28.
std::string InsertLineBreaks(std::string_view text);

// A gift id from a pool "id_weight&id_weight..." for a draw x in [0, 100); 0 when the weights run
// out. A malformed pair is logged and skipped.
int DrawGift(std::string_view pool, int x);

// One Chat Language cell. Missing fields read as 0.
struct SpeechLine {
    int mode = 0;
    std::string key;  // the sound name and the text term key
    float time = 0;   // seconds
    bool absolute = false;
    float x = 0, y = 0;
    int arrow = 0;
    int rotation = 0;
};
SpeechLine ParseSpeechLine(std::string_view language);

// The diamonds a won show pays before any multiplier.
inline constexpr int kWinDiamonds = 100;
// The fans a won show pays: its fan total times the shows played so far, this one included;
// clamped to INT_MAX.
int WonFans(int ownFans, int liveGameNum);
// The profile's show counters once a show ends: one show more; a defeat lengthens the losing
// streak, a win ends it.
void CountShow(bool won, int& liveGameNum, int& livelosenub);

// The generated opponent's fans for a player of `playerFans`: the first RandomFans row above the
// fans (the last row past the end), plus a draw in [a, b) of its Values "a_b"; clamped to INT_MAX.
int OpponentFans(int playerFans);
// The opponent's avatar for a draw c in [1, 16): never the player's own.
int OpponentIcon(int drawn, int playerIcon);

// The multiplier sweep's slot (0..4) at each step and the step's length: slots visit
// 2,1,0,1,2,3,4,3,... lingering 0.3 s on the centre and 0.2 s elsewhere.
struct SweepStep {
    int aniIndex;
    int slot;
    float seconds;
};
class Sweep {
  public:
    SweepStep Next();

  private:
    int aniIndex_ = 0;
    int direction_ = -1;
};

}  // namespace LiveRules
