/*
 * Turns a show's numbers and table texts into lock flags, picks, marks, fan counts, gifts and
 * speech lines. Apart from Sweep, nothing here keeps state between calls. Chance comes from
 * eng::Random, so the number and order of draws matter: one draw more or less shifts the later
 * results of a seeded run. Malformed gift pairs and fan values are logged, and the calculation
 * goes on without them.
 */
#include "game/live/LiveRules.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/config/GlobalExcelData.h"
#include "game/config/StringUtility.h"

namespace LiveRules {
namespace {

constexpr int kLineLength = 28;

// Empty fields are kept: "a__b" gives three entries, and an empty text gives one empty entry.
std::vector<std::string> Fields(std::string_view text, char sign) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(sign, start);
        out.emplace_back(text.substr(start, at == std::string_view::npos ? at : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return out;
}

bool IsContinuation(unsigned char c) {
    // UTF-8 continuation bytes have the form 10xxxxxx; the mask keeps just those top two bits.
    return (c & 0xC0) == 0x80;
}

}  // namespace

Three DisplayedAdFlags(const Three& plan, bool isadnextcase, int turn, int liveCase) {
    Three shown{};
    if (isadnextcase || (turn == 0 && liveCase == 1)) return shown;
    bool locked = false;
    for (std::size_t k = 0; k < 3; ++k) {
        if (plan[k] == 1 && locked) break;
        shown[k] = plan[k];
        if (plan[k] == 1) locked = true;
    }
    return shown;
}

int AutoPickIndex(const Three& plan, const Three& shown) {
    // The plan comes before the shown flags: plan 1,1,0 shown as 1,0,0 gives index 2, though index
    // 1 also looks free. Plan 1,1,1 shown the same way gives 1.
    for (int k = 0; k < 3; ++k)
        if (plan[k] == 0) return k;
    for (int k = 0; k < 3; ++k)
        if (shown[k] == 0) return k;
    return -1;
}

int OpponentIndex(int playerChoice) {
    if (playerChoice < 0 || playerChoice > 2) return eng::Random::Range(0, 3);
    // With the player on 1, a draw of 0 gives 0 and a draw of 1 moves past the player's piece to
    // 2.
    const int other = eng::Random::Range(0, 2);
    // the two indices that are not the player's, in order
    return other < playerChoice ? other : other + 1;
}

int Bonus(int playerBonus, int livelosenub) {
    return livelosenub <= 0 ? playerBonus : 5;
}

int Reaction(bool player, int fan) {
    const int low = player ? 12 : 10;
    const int high = player ? 18 : 16;
    // The limits differ by side: a fan value of 16 is middle for the player but high for the
    // opponent.
    if (fan <= low) return 1002;
    if (fan >= high) return 1001;
    return 1000;
}

int WonFans(int ownFans, int liveGameNum) {
    // Multiplied in 64 bits, so the product cannot overflow before it is clamped.
    const long long fans = static_cast<long long>(ownFans) * liveGameNum;
    return static_cast<int>(std::clamp<long long>(fans, INT_MIN, INT_MAX));
}

void CountShow(bool won, int& liveGameNum, int& livelosenub) {
    liveGameNum += 1;
    livelosenub = won ? 0 : livelosenub + 1;
}

bool LikeEmoji(int fan) {
    return fan >= 15;
}

Three Marks(bool won, bool player, int own10, int ai10) {
    Three marks{};
    for (int j = 0; j < 3; ++j) {
        int mark = 0;
        if (won && player) {
            // Draws only when the player leads in tenths; a win with equal tenths, such as 49
            // against 47, adds nothing.
            const int b = ai10 < own10 ? eng::Random::Range(0, 2) : 0;
            mark = std::clamp(own10 + b, 0, 10);
        } else if (won) {
            // The first mark is 1 lower without a draw, the other two 0 or 1 lower. Results above
            // 10 become 9, so a 12 gives three 9s.
            const int v = ai10 - (j == 0 ? 1 : eng::Random::Range(0, 2));
            mark = v < 0 ? 0 : (v > 10 ? 9 : v);
        } else if (!player) {
            mark = std::clamp(ai10, 0, 10);
        } else {
            mark = std::clamp(own10 - eng::Random::Range(0, 2), 0, 10);
        }
        marks[j] = mark;
    }
    return marks;
}

std::string BadgePicture(int nub) {
    if (nub < 7) return "pk_img_score03";
    if (nub < 9) return "pk_img_score02";
    return "pk_img_score01";
}

float FeedCostTime(int fans) {
    if (fans < 200) return 5;
    if (fans < 500) return 3.5f;
    if (fans < 1000) return 2;
    return 1;
}

std::string InsertLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / kLineLength + 1);
    // `position` counts the characters of the growing text, the inserted breaks included.
    int position = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t end = i + 1;
        while (end < text.size() && IsContinuation(static_cast<unsigned char>(text[end]))) ++end;
        // The break itself counts as a character, so the first line holds 28 characters and later
        // ones 27.
        if (position >= 1 && position % kLineLength == 0) {
            out += '\n';
            ++position;
        }
        out.append(text.substr(i, end - i));
        ++position;
        i = end;
    }
    return out;
}

int DrawGift(std::string_view pool, int x) {
    for (const std::string& pair : Fields(pool, '&')) {
        const std::vector<std::string> parts = Fields(pair, '_');
        const auto id = StringUtility::StringToIntArray(pair, '_');
        if (parts.size() != 2 || !id || id->size() != 2) {
            eng::Log::Error("Comment GiftPool: \"" + pair + "\" is not id_weight; skipped");
            continue;
        }
        const int weight = (*id)[1];
        // For the pool "7_30&9_70" and x = 45, the first weight is passed, x drops to 15, and 15 <
        // 70 gives gift 9.
        if (x < weight) return (*id)[0];
        x -= weight;
    }
    return 0;
}

SpeechLine ParseSpeechLine(std::string_view language) {
    const std::vector<std::string> f = Fields(language, '_');
    auto field = [&](std::size_t i) { return i < f.size() ? f[i] : std::string(); };
    SpeechLine line;
    line.mode = StringUtility::StringToInt(field(0));
    line.key = field(1);
    line.time = static_cast<float>(StringUtility::StringToInt(field(2))) / 10.0f;
    // Only mode 0 carries a position and a rotation; in other modes field 3 is the arrow and the
    // rest stay 0.
    line.absolute = line.mode == 0;
    if (line.absolute) {
        line.x = StringUtility::StringToFloat(field(3));
        line.y = StringUtility::StringToFloat(field(4));
        line.arrow = StringUtility::StringToInt(field(5));
        line.rotation = StringUtility::StringToInt(field(6));
    } else {
        line.arrow = StringUtility::StringToInt(field(3));
    }
    return line;
}

int OpponentFans(int playerFans) {
    const auto& rows = GlobalExcelData::randomFansExcelData.items;
    if (rows.empty()) {
        eng::Log::Error("RandomFans: no rows; the opponent has the player's fans");
        return playerFans;
    }
    // The search stops at the first row above the fans, so the rows must be in ascending order of
    // Fans.
    const RandomFansExcelItem* pick = &rows.back();
    for (const RandomFansExcelItem& row : rows) {
        if (row.Fans > playerFans) {
            pick = &row;
            break;
        }
    }
    int extra = 0;
    const auto ab = StringUtility::StringToIntArray(pick->Values, '_');
    if (!ab || ab->size() != 2) {
        eng::Log::Error("RandomFans " + std::to_string(pick->id) + ": Values \"" + pick->Values +
                        "\" is not a_b");
    } else {
        const int a = (*ab)[0];
        const int b = (*ab)[1];
        // When b is not above a, the range would be empty, so a is used without a draw.
        extra = b > a ? eng::Random::Range(a, b) : a;
    }
    const std::int64_t fans = static_cast<std::int64_t>(playerFans) + extra;
    return static_cast<int>(std::clamp<std::int64_t>(fans, 0, INT_MAX));
}

int OpponentIcon(int drawn, int playerIcon) {
    if (drawn != playerIcon) return drawn;
    // A clash moves one down, 5 to 4, but 1 goes to 2 so that 0 is not returned.
    return drawn - 1 == 0 ? 2 : drawn - 1;
}

SweepStep Sweep::Next() {
    // The direction turns before the index moves, which keeps it within -2 to 2 and visits each
    // end once per pass.
    if (aniIndex_ == -2) direction_ = 1;
    if (aniIndex_ == 2) direction_ = -1;
    SweepStep step{aniIndex_, aniIndex_ + 2, aniIndex_ == 0 ? 0.3f : 0.2f};
    aniIndex_ += direction_;
    return step;
}

}  // namespace LiveRules
