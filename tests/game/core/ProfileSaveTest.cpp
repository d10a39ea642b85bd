/*
 * Takes the profile through the global save file and back: new players, restarts, saves with odd
 * types and values, and the choice of language. A test fills the file with WriteSave or through
 * SaveData, starts the next run, loads with Init, GetData or SetLanId and compares PlayerData. The
 * static profile, the store instance and the file in the test's folder are shared state, so the
 * store has to be open before anything is loaded from it.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/i18n/DeviceLanguage.h"
#include "engine/storage/SaveStore.h"
#include "game/config/DataFolder.h"
#include "game/config/StringUtility.h"
#include "game/core/EaseUse.h"
#include "game/ui/SoundHelper.h"
#include "tests/game/core/ProfileFixture.h"

namespace {

constexpr const char* kGlobleFile = "GlobleData/GlobleData.save";

class ProfileSaveTest : public test::ProfileTest {
  protected:
    // The next run: a new process reads the global save file back.
    void NextRun() {
        // The profile is reset first, so a value found after loading can't be a leftover of the
        // run before.
        PlayerData::RestoreStartValues();
        NewStore();
        store().init();
    }
    // Writes values into the global save file as another version of the game might have.
    void WriteSave(const eng::SaveValues& values) {
        // The values go in through a separate store on the same folder, so call this before init
        // or NextRun, which read the file.
        eng::SaveStore(dataDir().path()).StoreValues(kGlobleFile, values);
    }
};

TEST_F(ProfileSaveTest, ANewPlayerStartsFromTheConstants) {
    int dressInits = 0;
    // The hook refers to a local counter; the fixture's destructor clears it before another test
    // could call it.
    PlayerData::InitDressDataHook = [&] { ++dressInits; };
    store().init();
    PlayerData::Init();

    // 300 is constant 6, "Vivi" and avatar 1 are the two halves of constant 2, "Vivi_1", and pose
    // 1 stands before the & in constant 9, "1&1_2".
    EXPECT_EQ(PlayerData::Diamond, 300);
    EXPECT_EQ(PlayerData::Fans, 0);
    EXPECT_EQ(PlayerData::Level, 1);
    EXPECT_EQ(PlayerData::Rank, 10000);
    EXPECT_EQ(PlayerData::GetCurSmallCase(), 1);
    EXPECT_TRUE(PlayerData::IsGuide);
    EXPECT_EQ(PlayerData::ChoosePoseIndex, 1);
    EXPECT_EQ(PlayerData::name, "Vivi");
    EXPECT_EQ(PlayerData::iconindex, 1);
    EXPECT_TRUE(PlayerData::hasshop.empty());
    EXPECT_EQ(dressInits, 1);
    EXPECT_TRUE(SoundHelper::Ins()->OtherSoundEnable());
    EXPECT_TRUE(SoundHelper::Ins()->BackSoundEnable());
}

TEST_F(ProfileSaveTest, TheShippedConstantsGiveANewPlayersDefaults) {
    // The shipped tables replace the fixture's few rows, so the expected values are read from the
    // constants and not written out here.
    ASSERT_TRUE(GlobalExcelData::LoadConfigDataTable());
    const auto& constants = GlobalExcelData::constantExcelData;
    store().init();
    PlayerData::Init();
    EXPECT_EQ(PlayerData::Diamond, StringUtility::StringToInt(constants.GetParam1(6)));
    EXPECT_EQ(PlayerData::name + "_" + std::to_string(PlayerData::iconindex),
              constants.GetParam1(2));
    // rfind with position 0 matches only at the start, which makes this a prefix check. The &
    // keeps pose 1 from matching a constant that starts with 10.
    EXPECT_EQ(constants.GetParam1(9).rfind(std::to_string(PlayerData::ChoosePoseIndex) + "&", 0),
              0u);
    EXPECT_GE(PlayerData::ChoosePoseIndex, 1);
}

TEST_F(ProfileSaveTest, TheProfileSurvivesFocusLossAndRestart) {
    store().init();
    PlayerData::Init();
    // These values differ from a new player's, such as 120 diamonds against 300, so a field that
    // was not stored would come back as its default and fail.
    PlayerData::Diamond = 120;
    PlayerData::CostFans(55);
    PlayerData::AddSmallCase(1, 1);
    PlayerData::AddSmallCase(1, 2);
    PlayerData::Rank = 812;
    PlayerData::MusicSwitch = false;
    PlayerData::name = "Ayla";
    PlayerData::iconindex = 4;
    PlayerData::ChoosePoseIndex = 2;
    PlayerData::hasshop = {3, 1};
    PlayerData::liveGameNum = 6;
    PlayerData::LanguageIndex = 2;
    PlayerData::CurPlayCase = 2;  // not stored
    PlayerData::SaveData();
    store().SyncGlobleData();

    NextRun();
    // -1 lies outside both ranges, so a missing key fails the check.
    const int hour = EaseUse::GetGlobleData("ExitTimeHour", -1);
    const int day = EaseUse::GetGlobleData("ExitTimeDay", -1);
    EXPECT_TRUE(hour >= 0 && hour < 24 && day >= 1 && day <= 31) << "the local time of leaving";
    PlayerData::Init();
    EXPECT_EQ(PlayerData::Diamond, 120);
    EXPECT_EQ(PlayerData::Fans, 55);
    EXPECT_EQ(PlayerData::UseCase, (eng::IntListMap{{1, {1, 2}}}));
    EXPECT_EQ(PlayerData::GetCurSmallCase(), 3);
    EXPECT_EQ(PlayerData::Rank, 812);
    EXPECT_FALSE(PlayerData::MusicSwitch);
    EXPECT_TRUE(PlayerData::SoundSwitch);
    EXPECT_FALSE(SoundHelper::Ins()->BackSoundEnable()) << "the sound player takes the switches";
    EXPECT_TRUE(SoundHelper::Ins()->OtherSoundEnable());
    EXPECT_EQ(PlayerData::name, "Ayla");
    EXPECT_EQ(PlayerData::iconindex, 4);
    EXPECT_EQ(PlayerData::ChoosePoseIndex, 2);
    EXPECT_EQ(PlayerData::hasshop, (eng::IntList{3, 1}));
    EXPECT_EQ(PlayerData::liveGameNum, 6);
    EXPECT_EQ(PlayerData::CurPlayCase, -1);
    EXPECT_EQ(EaseUse::GetGlobleData("LanguageIndex", -1), 2);
}

TEST_F(ProfileSaveTest, NothingIsSavedBeforeTheProfileIsLoaded) {
    WriteSave({{"Diamond", 900}, {"Level", 4}});
    store().init();
    // The store is open but neither Init nor GetData has run, so PlayerData still has its start
    // values. Saving them now would overwrite the player's 900 diamonds and level 4.
    PlayerData::SaveData();
    store().SyncGlobleData();
    NextRun();
    EXPECT_EQ(EaseUse::GetGlobleData("Diamond", 0), 900);
    EXPECT_EQ(EaseUse::GetGlobleData("Level", 0), 4);
    // GetGlobleData returns the given default for a missing key, so HasKey is what shows that
    // SaveData added nothing.
    EXPECT_FALSE(store().globleData->HasKey("Fans"));
    EXPECT_FALSE(store().globleData->HasKey("IsGuide"));
}

TEST_F(ProfileSaveTest, ACompletedCaseIsLeftForTheNextOneAtLoad) {
    struct Case {
        int level;
        eng::IntList passed;
        int expectedLevel;
    };
    // Level 3 owns 9 to 12: with all four passed the load moves on to level 4, with three it
    // stays. Level 10 is the last one, so a full list keeps it there.
    const Case cases[] = {
        {3, {9, 10, 11, 12}, 4},
        {3, {9, 10, 11}, 3},
        {10, {37, 38, 39, 40}, 10},
        // A damaged list longer than the case is complete too, so the career goes on.
        {4, {13, 14, 15, 16, 501}, 5},
    };
    for (const Case& c : cases) {
        WriteSave({{"Level", c.level}, {"UseCase", eng::IntListMap{{c.level, c.passed}}}});
        NextRun();
        PlayerData::GetData();
        EXPECT_EQ(PlayerData::Level, c.expectedLevel) << c.level;
        EXPECT_EQ(PlayerData::UseCase[c.level], c.passed);
        // The new level gets an empty entry and begins at its first sub-case: 4 * 4 - 3 = 13 for
        // level 4, and 17 for level 5.
        if (c.expectedLevel != c.level) {
            EXPECT_TRUE(PlayerData::UseCase.contains(c.expectedLevel));
            EXPECT_TRUE(PlayerData::UseCase[c.expectedLevel].empty());
            EXPECT_EQ(PlayerData::GetCurSmallCase(), 4 * c.expectedLevel - 3);
        }
    }
}

TEST_F(ProfileSaveTest, AnOlderSaveLoadsWhatItCanAndDefaultsTheRest) {
    // Level as text, UseCase as a map of single numbers and iconindex as a bool have the wrong
    // type and fall back to their defaults. Diamond and name have the right type and are kept, and
    // the missing Rank becomes 10000.
    WriteSave({{"Diamond", 50},
               {"Level", std::string("3")},
               {"UseCase", eng::IntMap{{1, 2}}},
               {"name", std::string("Old")},
               {"iconindex", true}});
    store().init();
    PlayerData::Init();
    EXPECT_EQ(PlayerData::Diamond, 50);
    EXPECT_EQ(PlayerData::name, "Old");
    EXPECT_EQ(PlayerData::Level, 1);
    EXPECT_TRUE(PlayerData::UseCase.empty());
    EXPECT_EQ(PlayerData::iconindex, 1);
    EXPECT_EQ(PlayerData::Rank, 10000);

    struct Case {
        int stored, loaded;
    };
    // A level outside 1 to 10 moves to the nearer end: -2 and 0 load as 1, 11 and INT_MAX as 10.
    for (const Case c : {Case{-2, 1}, Case{0, 1}, Case{11, 10}, Case{INT_MAX, 10}, Case{7, 7}}) {
        WriteSave({{"Level", c.stored}});
        NextRun();
        PlayerData::GetData();
        EXPECT_EQ(PlayerData::Level, c.loaded) << c.stored;
    }
    EXPECT_TRUE(Logged("\"Level\" -2 is not a case", eng::LogLevel::Warning));
}

TEST_F(ProfileSaveTest, ExtremeCountsFromAnEditedSaveStopAtTheEndsOfInt) {
    WriteSave({{"Diamond", INT_MIN}, {"Fans", INT_MAX}, {"Rank", INT_MAX}});
    store().init();
    PlayerData::Init();
    // Argument 0 takes the stored rank, INT_MAX, so the ranks after the player and the fans of the
    // rows above would run past the end of int; both stop at INT_MAX.
    PlayerData::GetRankPeopleList(0);
    EXPECT_EQ((*PlayerData::rankPeoples)[9].ranknub, INT_MAX);
    EXPECT_EQ((*PlayerData::rankPeoples)[3].fans, INT_MAX);
    PlayerData::CostFans(INT_MAX);
    EXPECT_EQ(PlayerData::Fans, INT_MAX);
    // INT_MIN taken from a balance of INT_MIN is 0, but -INT_MIN does not fit in an int, so
    // negating the argument first would overflow. The next call reaches INT_MAX and the last one
    // stays there.
    EXPECT_TRUE(PlayerData::CostDiamond(INT_MIN));
    EXPECT_EQ(PlayerData::Diamond, 0);
    EXPECT_TRUE(PlayerData::CostDiamond(-INT_MAX));
    EXPECT_TRUE(PlayerData::CostDiamond(-INT_MAX));
    EXPECT_EQ(PlayerData::Diamond, INT_MAX);
}

TEST_F(ProfileSaveTest, TheStoredLanguageIsAppliedWithTheDevicesAsDefault) {
    struct Case {
        eng::DeviceLanguage device;
        int stored;  // -1: none stored
        int expected;
    };
    // The fixture's terms count English 0, Chinese 1, Spanish 2, French 3, Korean 4, Russian 5.
    // With nothing stored, French gets 3, while German, which has no column in the terms, and
    // Japanese get 1. Stored 4 and 5 end at 0 here, with three default-language rows.
    const Case cases[] = {
        {eng::DeviceLanguage::French, -1, 3},   {eng::DeviceLanguage::German, -1, 1},
        {eng::DeviceLanguage::Japanese, -1, 1}, {eng::DeviceLanguage::French, 5, 0},
        {eng::DeviceLanguage::French, 4, 0},    {eng::DeviceLanguage::French, 2, 2},
    };
    for (const Case& c : cases) {
        WriteSave(c.stored < 0 ? eng::SaveValues{} : eng::SaveValues{{"LanguageIndex", c.stored}});
        NextRun();
        // Each case gets a new localisation, so the index chosen in the case before can't carry
        // over. It has to be in place before SetLanId applies the language to it.
        SetDevice(c.device);
        PlayerData::SetLanId();
        EXPECT_EQ(PlayerData::LanguageIndex, c.expected) << c.stored;
        EXPECT_EQ(GameLocalization::Instance().CurrentIndex(), c.expected) << c.stored;
    }
    // The last case leaves index 2, Spanish, so this result depends on which row ends the table.
    EXPECT_EQ(GameLocalization::Instance().Term("1001"), "Jugar");
}

TEST_F(ProfileSaveTest, TheShippedTermsAreTheDefaultLocalisation) {
    GameLocalization::SetInstance(nullptr);
    const auto& languages = GameLocalization::Instance().Languages();
    // More than five languages means that index 4 exists, so the fall to 0 below does not come
    // from a short list.
    ASSERT_GT(languages.size(), 5u);
    WriteSave({{"LanguageIndex", 4}});
    NextRun();
    PlayerData::SetLanId();
    EXPECT_EQ(GameLocalization::Instance().CurrentIndex(), 0);
    EXPECT_EQ(GameLocalization::Instance().Current()->name, languages[0].name);
}

// A Korean or Russian device opens the game in its own language with the shipped tables and
// terms, on the first run and on the next one (which reads the stored index back).
TEST_F(ProfileSaveTest, AKoreanOrRussianDeviceShowsItsOwnLanguage) {
    // The fixture's default-language rows name neither Korean nor Russian, so the shipped tables
    // are needed.
    ASSERT_TRUE(GlobalExcelData::LoadConfigDataTable());
    struct Case {
        const char* locale;
        int index;
        const char* save;
    };
    for (const Case& c : {Case{"ko_KR.UTF-8", 4, "저장"}, Case{"ru_RU.UTF-8", 5, "Сохранить"}}) {
        SCOPED_TRACE(c.locale);
        // An empty save gives each locale a first run; otherwise the Russian pass would start with
        // the index saved in the Korean one.
        WriteSave({});
        for (int run = 0; run < 2; ++run) {
            NextRun();
            auto localization =
                std::make_unique<eng::Localization>(nullptr, eng::LanguageOfLocale(c.locale));
            ASSERT_TRUE(
                GameLocalization::LoadShippedTerms(*localization, ResourcesFolder() / "terms.csv"));
            GameLocalization::SetInstance(std::move(localization));
            PlayerData::SetLanId();
            EXPECT_EQ(PlayerData::LanguageIndex, c.index) << "run " << run;
            EXPECT_EQ(GameLocalization::Instance().Term("1033"), c.save) << "run " << run;
            PlayerData::IsGuide = true;
            PlayerData::SaveData();
        }
    }
}

}  // namespace
