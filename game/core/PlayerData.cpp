/*
 * Moves the player's profile between the save keys and static fields, and applies the rules for
 * progress, diamonds, fans and the ranking board. GetData fills the fields, repairs a level
 * outside the career and opens the gate that SaveData checks; SaveData copies the fields back to
 * the keys. Level and the UseCase lists together give the current sub-case, so methods that change
 * one rely on the other being consistent. Changes to diamonds and fans are broadcast so that
 * listeners can refresh.
 */
#include "game/core/PlayerData.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/config/Career.h"
#include "game/config/GlobalExcelData.h"
#include "game/config/StringUtility.h"
#include "game/core/EaseUse.h"
#include "game/core/GameLocalization.h"
#include "game/core/PraiseData.h"
#include "game/foundation/EventCenter.h"
#include "game/foundation/TimeUtils.h"

namespace {

// Piece `index` of parameter 1 of constant `id` cut at `sign`; empty when there is none.
std::string ConstantPiece(int id, char sign, std::size_t index) {
    // With "x_y" and sign '_', index 0 gives "x", index 1 gives "y" and index 2 gives an empty
    // string. For the last piece find returns npos, and substr then stops at the end of the text.
    const std::string param = GlobalExcelData::constantExcelData.GetParam1(id);
    std::size_t begin = 0;
    for (std::size_t i = 0; i < index; ++i) {
        begin = param.find(sign, begin);
        if (begin == std::string::npos) return {};
        ++begin;
    }
    return param.substr(begin, param.find(sign, begin) - begin);
}

// Counts from a damaged or edited save can be anything: arithmetic on them stops at the ends of
// int instead of overflowing.
int Saturated(long long value) {
    // Callers must widen an operand to long long before calculating; otherwise the overflow
    // happens before this clamp sees the value.
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

// The career's last case comes from the constants table, so the table must be loaded before
// GetData or CostLv runs.
int MaxLevel() {
    return StringUtility::StringToInt(GlobalExcelData::constantExcelData.GetParam1(10));
}

}  // namespace

void PlayerData::Init() {
    // The profile is read first, so the praise data and the dress hook start with loaded fields.
    GetData();
    PraiseData::Instance().Init();
    InitDressData();
}

void PlayerData::InitDressData() {
    if (InitDressDataHook) InitDressDataHook();
}

void PlayerData::GetData() {
    DressGameNum = EaseUse::GetGlobleData("DressGameNum", 0);
    liveGameNum = EaseUse::GetGlobleData("liveGameNum", 0);
    SoundSwitch = EaseUse::GetGlobleData("SoundSwitch", true);
    MusicSwitch = EaseUse::GetGlobleData("MusicSwitch", true);
    UseCase = EaseUse::GetGlobleData("UseCase", eng::IntListMap{});
    // The constant supplies the starting diamonds when no amount is saved; a saved 0 stays 0.
    Diamond = EaseUse::GetGlobleData(
        "Diamond", StringUtility::StringToInt(GlobalExcelData::constantExcelData.GetParam1(6)));
    Fans = EaseUse::GetGlobleData("Fans", 0);
    Level = EaseUse::GetGlobleData("Level", 1);
    // A case outside the career has no map, no sub-cases and no rows in any table.
    const int lastCase = MaxLevel();
    // The upper bound applies only when the table gives a positive last case. With a last case of
    // 20, a saved 25 becomes 20 and a saved -3 becomes 1.
    if (Level < 1 || (lastCase > 0 && Level > lastCase)) {
        const int fixed = Level < 1 ? 1 : lastCase;
        eng::Log::Warning("PlayerData: the saved \"Level\" " + std::to_string(Level) +
                          " is not a case of the career; using case " + std::to_string(fixed));
        Level = fixed;
    }
    Rank = EaseUse::GetGlobleData("Rank", 10000);
    // Four or more passed counts as complete: a damaged list longer than the case must not
    // hold the career in a case with no stop left to play.
    if (const auto it = UseCase.find(Level);
        it != UseCase.end() && it->second.size() >= Career::kSubCasesPerCity) {
        // This must follow the repair of Level, which is the key looked up. In the last case
        // CostLv changes nothing, so a finished career stays there.
        CostLv(1);
    }
    // Defaults to true, unlike the false set by RestoreStartValues, so loading a new profile also
    // lets SaveData write.
    IsGuide = EaseUse::GetGlobleData("IsGuide", true);
    ChoosePoseIndex = EaseUse::GetGlobleData("ChoosePoseIndex",
                                             StringUtility::StringToInt(ConstantPiece(9, '&', 0)));
    if (SoundSwitchesHook) SoundSwitchesHook(SoundSwitch, MusicSwitch);
    const std::string defaultName = ConstantPiece(2, '_', 0);
    // Constant 2 carries both defaults, the name before the first '_' and the icon number after
    // it.
    const int defaultIcon = StringUtility::StringToInt(ConstantPiece(2, '_', 1));
    isshowgooddes = EaseUse::GetGlobleData("isshowgooddes", false);
    hasshop = EaseUse::GetGlobleData("hasshop", eng::IntList{});
    gametimes = EaseUse::GetGlobleData("gametimes", 0);
    guideindex = EaseUse::GetGlobleData("guideindex", 0);
    iconindex = EaseUse::GetGlobleData("iconindex", defaultIcon);
    name = EaseUse::GetGlobleData("name", defaultName);
}

void PlayerData::SaveData() {
    // While this is false the fields may still hold start values, and copying them would overwrite
    // the player's saved progress. The values set below reach storage when the global file is
    // synced, which GameMain does right after this call.
    if (!IsGuide) return;
    EaseUse::SetGlobleData("Diamond", Diamond);
    EaseUse::SetGlobleData("Fans", Fans);
    EaseUse::SetGlobleData("Level", Level);
    EaseUse::SetGlobleData("Rank", Rank);
    EaseUse::SetGlobleData("UseCase", UseCase);
    // The clock is read once, so day, hour and minute belong to the same moment even at the turn
    // of an hour.
    const DateTime now = TimeUtils::Now();
    EaseUse::SetGlobleData("ExitTimeDay", now.day);
    EaseUse::SetGlobleData("ExitTimeHour", now.hour);
    EaseUse::SetGlobleData("ExitTimeMinute", now.minute);
    EaseUse::SetGlobleData("LanguageIndex", LanguageIndex);
    EaseUse::SetGlobleData("SoundSwitch", SoundSwitch);
    EaseUse::SetGlobleData("MusicSwitch", MusicSwitch);
    EaseUse::SetGlobleData("IsGuide", IsGuide);
    EaseUse::SetGlobleData("ChoosePoseIndex", ChoosePoseIndex);
    EaseUse::SetGlobleData("iconindex", iconindex);
    EaseUse::SetGlobleData("name", name);
    EaseUse::SetGlobleData("guideindex", guideindex);
    EaseUse::SetGlobleData("isshowgooddes", isshowgooddes);
    EaseUse::SetGlobleData("DressGameNum", DressGameNum);
    EaseUse::SetGlobleData("liveGameNum", liveGameNum);
    EaseUse::SetGlobleData("gametimes", gametimes);
    EaseUse::SetGlobleData("hasshop", hasshop);
}

void PlayerData::SetLanId() {
    const int device = GetDefaultLanId();
    LanguageIndex = EaseUse::GetGlobleData("LanguageIndex", device);
    // Positions 4 and 5 (Korean, Russian) are never offered by the settings' arrows: they are
    // kept only when they are the device's own language, and become 0 otherwise.
    if ((LanguageIndex == 4 || LanguageIndex == 5) && LanguageIndex != device) LanguageIndex = 0;
    eng::Localization& localization = GameLocalization::Instance();
    const auto& languages = localization.Languages();
    // An index outside the list is logged and the localisation keeps its present language; this
    // also covers an empty list after a failed terms load.
    if (LanguageIndex < 0 || LanguageIndex >= static_cast<int>(languages.size())) {
        eng::Log::Warning("PlayerData.SetLanId: the localisation has no language at index " +
                          std::to_string(LanguageIndex) + " (it lists " +
                          std::to_string(languages.size()) + ")");
        return;
    }
    const std::string language = languages[static_cast<std::size_t>(LanguageIndex)].name;
    localization.SetLanguage(language, language, true);
}

int PlayerData::GetDefaultLanId() {
    const eng::Localization& localization = GameLocalization::Instance();
    // Rows are numbered from one and device languages from zero, so device value 0 reads row 1.
    const auto* row = GlobalExcelData::DeflanData.Getdefault_languageExcelItem(
        static_cast<int>(localization.device()) + 1);
    if (!row) return 1;
    const auto& languages = localization.Languages();
    for (std::size_t i = 0; i < languages.size(); ++i) {
        // The result is the position in the localisation's own list, matched by name, and not the
        // table's row number. Position 1 is the fallback when the row or the name is missing.
        if (languages[i].name == row->jsonName) return static_cast<int>(i);
    }
    return 1;
}

const eng::IntList& PlayerData::GetCurLiveCase(int NeedCase) {
    // A shared empty list stands in for a missing case, so a lookup does not add an entry to
    // UseCase. A returned reference to a real entry lasts until that entry is removed.
    static const eng::IntList none;
    const auto it = UseCase.find(NeedCase);
    return it == UseCase.end() ? none : it->second;
}

int PlayerData::GetCurSmallCase() {
    // A special case is returned as it is, since it does not follow from Level and the passed
    // list.
    if (CurPlayCase > Career::kSpecialCaseAbove) return CurPlayCase;
    const auto passed = static_cast<long long>(GetCurLiveCase(Level).size());
    // Numbers run on across cities, four to each: level 1 with none passed gives 4 + 0 - 3 = 1,
    // and level 3 with two passed gives 12 + 2 - 3 = 11. The cap keeps a finished last city at the
    // last sub-case.
    return Saturated(
        std::min<long long>(Career::kSubCasesPerCity * static_cast<long long>(Level) + passed - 3,
                            Career::kLastSubCase));
}

void PlayerData::AddSmallCase(int NeedCase, int Smallcase) {
    if (Smallcase > Career::kUnrecordedCaseAbove) {
        eng::Log::Error("特殊关卡");
        return;
    }
    const auto it = UseCase.find(NeedCase);
    if (it == UseCase.end()) {
        UseCase.emplace(NeedCase, eng::IntList{Smallcase});
        return;
    }
    // Duplicates are refused because GetCurSmallCase and GetData count the list's length; a repeat
    // would move the player on a stop too far.
    if (std::find(it->second.begin(), it->second.end(), Smallcase) != it->second.end()) {
        eng::Log::Error("这个子关卡已通过 请检查" + std::to_string(Smallcase));
        return;
    }
    it->second.push_back(Smallcase);
}

void PlayerData::CostLv(int costnub) {
    if (Level >= MaxLevel()) return;
    Level = Saturated(static_cast<long long>(Level) + costnub);
    // Gives the new level an empty list, or keeps the one it already has.
    UseCase.try_emplace(Level);
}

bool PlayerData::CostDiamond(int nub) {
    // A refusal changes nothing and sends no event. With 50 diamonds, a cost of 30 leaves 20,
    // while a cost of 60 returns false.
    if (Diamond < nub) return false;
    Diamond = Saturated(static_cast<long long>(Diamond) - nub);
    EventCenter::Broadcast(CommonEventName::UpdateDiamond);
    return true;
}

void PlayerData::CostFans(int nub) {
    // The amount is added, so a positive number raises the fans. The event follows the change, so
    // listeners read the new total.
    Fans = Saturated(static_cast<long long>(Fans) + nub);
    EventCenter::Broadcast(CommonEventName::UpdateFans);
}

void PlayerData::GetRankPeopleList(int m_rank) {
    // The board is allocated once and reused; each call overwrites all ten slots.
    if (!rankPeoples) rankPeoples.emplace();
    // Zero asks for the board around the player's own rank.
    if (m_rank == 0) m_rank = Rank;
    const auto& names = GlobalExcelData::randomNameExcelData.items;
    const RankPeople player{iconindex, name, 1, m_rank, Fans};
    for (int slot = 0; slot < 10; ++slot) {
        RankPeople row;
        row.iconindex = eng::Random::Range(1, 9);
        const int nameRow = eng::Random::Range(0, static_cast<int>(names.size()));
        if (!names.empty()) row.name = names[static_cast<std::size_t>(nameRow)].Name;
        row.city = eng::Random::Range(1, 21);
        // From rank 8 on, slots 0 to 2 show the top three, slot 6 the player and the others the
        // neighbours. For rank 100, slots 3 to 5 hold 97 to 99 and slots 7 to 9 hold 101 to 103.
        if (m_rank >= 8) {
            if (slot < 3) {
                row.ranknub = slot + 1;
                row.fans = 0;
                row.iconindex = slot + 3;
            } else if (slot == 6) {
                row = player;
            } else {
                row.ranknub = Saturated(static_cast<long long>(m_rank) - 6 + slot);
                // Fans fall by 5 a slot and match the player's at slot 6: slot 3 has 15 more, slot
                // 7 has 5 fewer. Slots after the player stop at zero.
                row.fans = Saturated(static_cast<long long>(Fans) + 30 - 5 * slot);
                if (slot > 6) row.fans = std::max(row.fans, 0);
            }
        } else if (slot < 3) {
            if (m_rank == slot + 1) {
                row = player;
            } else {
                row.ranknub = slot + 1;
                row.iconindex = slot + 3;
                row.fans = 0;
            }
        } else {
            // For ranks below 8, slots 3 to 9 list ranks 1 to 7 in full under the top three, so a
            // player ranked 2 appears in slot 1 and again in slot 4.
            const int j = slot - 3;
            if (m_rank == j + 1) {
                row = player;
            } else if (j + 1 < m_rank) {
                row.ranknub = j + 1;
                // At rank 5 with 100 fans, ranks 1 to 4 show 130, 125, 120 and 115, and ranks 6
                // and 7 show 95 and 90.
                row.fans = Saturated(static_cast<long long>(Fans) + 30 - 5 * j);
            } else {
                // Ranked below the player: fewer fans, as in the board around a lower rank.
                row.ranknub = j + 1;
                row.fans =
                    std::max(Saturated(static_cast<long long>(Fans) - 5LL * (j + 1 - m_rank)), 0);
            }
        }
        (*rankPeoples)[static_cast<std::size_t>(slot)] = std::move(row);
    }
}

// Resets the fields in memory without touching the save keys, broadcasting events or calling the
// sound hook.
void PlayerData::RestoreStartValues() {
    Diamond = 0;
    Fans = 0;
    Level = 1;
    UseCase.clear();
    LanguageIndex = 0;
    SoundSwitch = true;
    MusicSwitch = true;
    // Closes SaveData again, so these blank values cannot replace the saved profile before GetData
    // runs.
    IsGuide = false;
    GameTime.fill(0);
    ChoosePoseIndex = -1;
    iconindex = 1;
    name.clear();
    guideindex = 0;
    gametimes = 0;
    isshowgooddes = false;
    DressGameNum = 0;
    liveGameNum = 0;
    hasshop.clear();
    // Drops the board, so it is empty until GetRankPeopleList builds it again.
    rankPeoples.reset();
    Rank = 10000;
    isadnextcase = false;
    dresssavenub = 0;
    livelosenub = 0;
    CurPlayCase = -1;
}
