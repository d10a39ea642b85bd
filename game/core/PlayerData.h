#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "engine/storage/SaveValue.h"
#include "game/core/RankPeople.h"

// The player's profile for the whole process: currencies, career progress, settings, counters,
// name and avatar, and the generated ranking list. The profile is loaded from the global save
// keys when the player presses play (Init) and copied back into them when the application loses
// focus (SaveData), which does nothing until the profile has been loaded. Main thread only.
//
// The career is a run of cases (Level, one city each) of four sub-cases each; sub-cases are
// numbered across the career, case c holding 4c - 3 to 4c. UseCase maps a case to its sub-cases
// passed, in the order passed.
class PlayerData {
  public:
    static inline int Diamond = 0;
    static inline int Fans = 0;
    static inline int Level = 1;
    static inline eng::IntListMap UseCase;
    static inline int LanguageIndex = 0;
    static inline bool SoundSwitch = true;
    static inline bool MusicSwitch = true;
    // True once the profile has been loaded in this run.
    static inline bool IsGuide = false;
    // Seconds of game time played in each play-time category during this run.
    static inline std::array<int, 6> GameTime{};
    static inline int ChoosePoseIndex = -1;
    static inline int iconindex = 1;
    static inline std::string name;
    static inline int guideindex = 0;
    static inline int gametimes = 0;
    static inline bool isshowgooddes = false;
    static inline int DressGameNum = 0;
    static inline int liveGameNum = 0;
    static inline eng::IntList hasshop;
    // Empty until the first GetRankPeopleList.
    static inline std::optional<std::array<RankPeople, 10>> rankPeoples;
    static inline int Rank = 10000;
    static inline bool isadnextcase = false;
    static inline int dresssavenub = 0;
    static inline int livelosenub = 0;
    // The sub-case being played; -1 none, above 500 a special case, above 1000 one that is
    // never recorded as passed.
    static inline int CurPlayCase = -1;

    // Filled by the wardrobe: loads its saved state after the profile (InitDressData).
    static inline std::function<void()> InitDressDataHook;
    // Filled at start-up (ConnectGameHooks): hands the loaded effect and music switches to the
    // sound player (GetData).
    static inline std::function<void(bool effects, bool music)> SoundSwitchesHook;

    // GetData, the rating state (PraiseData::Init), then InitDressData.
    static void Init();
    // Loads the profile from the global save keys; a key that is absent (or of another type)
    // gives the new player's value. The sound player takes the effect and music switches.
    static void GetData();
    static void InitDressData();
    // Copies the profile into the global save keys (in memory); nothing before the profile has
    // been loaded.
    static void SaveData();
    // Applies the stored interface language (the device's by default); 4 and 5 become 0 unless
    // they are the device's own language.
    static void SetLanId();
    // The index of the device's language in the localisation's list; 1 when it has none.
    static int GetDefaultLanId();

    // The sub-cases passed in case NeedCase; an empty list (not added) when it has no entry.
    static const eng::IntList& GetCurLiveCase(int NeedCase);
    // The sub-case to play next: CurPlayCase when above 500, else from the progress, at most 40.
    static int GetCurSmallCase();
    // Records Smallcase as passed in NeedCase; refuses numbers above 1000 and repeats (logged).
    static void AddSmallCase(int NeedCase, int Smallcase);
    // Moves Level on by costnub unless it is at the last case already.
    static void CostLv(int costnub);
    // Spends nub diamonds (a negative nub grants) when there are enough; false otherwise.
    static bool CostDiamond(int nub);
    static void CostFans(int nub);
    // Fills rankPeoples around m_rank (0: the stored Rank).
    static void GetRankPeopleList(int m_rank);

    // Every field back at its start value, as at process start.
    static void RestoreStartValues();
};
