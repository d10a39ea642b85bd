/*
 * Exercises the wardrobe state against the shipped tables: loading and saving the outfit,
 * unlocking items, drawing random outfits and scoring. Init fills the outfit dictionary, while the
 * outfit being worn lives in the character's rig data and is saved separately. Random draws and
 * scores work on the main character that MakePeople registers. A restart is imitated by opening a
 * new store over the same folder and, where needed, dropping the singletons, so values left in
 * memory cannot pass for saved ones.
 */
#include "game/dress/DressData.h"

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/core/EaseUse.h"
#include "game/dress/DressAssetsPath.h"
#include "game/dress/FitmentADData.h"
#include "tests/game/dress/DressFixture.h"

namespace {

class DressDataTest : public test::DressTest {
  protected:
    // Reads the store directly, past DressData, so a test can tell a saved outfit from a default
    // one; an empty map means nothing was saved.
    static eng::IntMap SavedOutfit() {
        return EaseUse::GetGlobleData(DressAssetsPath::MainBodyData, eng::IntMap{});
    }
};

TEST_F(DressDataTest, FirstStartDressesAsThePlayerAndWritesNothing) {
    DressData& data = DressData::Instance();
    data.Init();
    EXPECT_EQ(data.MainBodyDataDic.size(), 16u);
    EXPECT_EQ(data.MainBodyDataDic.at(99), 99001);
    EXPECT_EQ(data.MainBodyDataDic.at(104), 104001);
    // Init has just filled the dictionary with 16 default entries; they must stay in memory until
    // something saves them.
    EXPECT_TRUE(SavedOutfit().empty());
    FitmentADData::Instance().Init();
    EXPECT_EQ(FitmentADData::Instance().PlayerAB(), "B");
    EXPECT_FALSE(FitmentADData::Instance().isFirstDress);
}

// Save, quit, start again: the outfit and the unlocks come back from the file on disk.
TEST_F(DressDataTest, SavedOutfitAndUnlocksSurviveARestart) {
    DressData::Instance().Init();
    RigPeopleItem& people = MakePeople();
    // Slot 1 holds a colour number, not an item id, and has to survive the restart along with the
    // items.
    people.rigData->PutDressIDForType(1, 3);
    people.TakeOn(100007, true);
    DressData::Instance().PutUnlockID(100007);
    // The second call must not add a duplicate: the list read back below holds the id once.
    DressData::Instance().PutUnlockID(100007);
    DressData::Instance().SaveDressBody();
    FitmentADData::Instance().SaveFirstDress();
    const eng::IntMap worn = people.rigData->ToIntMap();

    OpenStore();  // a new process over the same files: only what reached storage counts
    ResetWardrobe();
    DressData::Instance().Init();
    FitmentADData::Instance().Init();
    EXPECT_EQ(DressData::Instance().MainBodyDataDic, worn);
    EXPECT_EQ(DressData::Instance().MainBodyDataDic.at(1), 3);
    EXPECT_EQ(DressData::Instance().UnlockList, (eng::IntList{100007}));
    EXPECT_TRUE(DressData::Instance().GetUnlockID(100007));
    // The first close is written with the next sync (here: the unlock's) or at focus loss.
    RigPeopleItem& again = MakePeople(10000, false);
    // The new character wears its start outfit until the saved map is put into its rig data, and
    // DressBody then turns that map into pictures.
    again.rigData->InitBodyData(DressData::Instance().MainBodyDataDic);
    again.DressBody();
    EXPECT_TRUE(ShowsItem(again, "hair_front", 100007));
}

TEST_F(DressDataTest, ADamagedSavedOutfitIsDressedAroundAndNotRewritten) {
    EaseUse::SetGlobleData(DressAssetsPath::MainBodyData,
                           eng::IntMap{{99, 99002}, {100, 55555}, {101, 101003}});
    QX::LocalDataManager::Instance().SyncGlobleData();
    DressData::Instance().Init();
    RigPeopleItem& people = MakePeople();
    people.rigData->InitBodyData(DressData::Instance().MainBodyDataDic);
    people.DressBody();
    // The id 55555 is in no table. DressBody reports it and still dresses the other slots, so eyes
    // and head appear as saved.
    EXPECT_TRUE(Logged("55555", eng::LogLevel::Error));
    EXPECT_TRUE(ShowsItem(people, "eyes", 101003));
    EXPECT_TRUE(ShowsItem(people, "head", 99002));
    EXPECT_EQ(SavedOutfit().at(100), 55555);
}

TEST_F(DressDataTest, SuitUnlockSkipsTheBodyPairAndReachesStorage) {
    DressData::Instance().Init();
    // The first three digits of an item id are its slot. None of the six unlocked ids starts with
    // 99, because the suit's body is left out.
    DressData::Instance().SaveSuitID(20001);
    EXPECT_EQ(DressData::Instance().UnlockList,
              (eng::IntList{100001, 101001, 102001, 104901, 107902, 108903}));
    // No sync is called here, so finding six ids in a new store shows that SaveSuitID writes
    // through by itself.
    OpenStore();
    EXPECT_EQ(EaseUse::GetGlobleData(DressAssetsPath::UnlockDressList, eng::IntList{}).size(), 6u);
    DressData::Instance().SaveSuitID(4242);
    EXPECT_TRUE(Logged("4242", eng::LogLevel::Error));
}

TEST_F(DressDataTest, RandomOutfitIsReproducibleShownUnlockedAndKeepsTheColour) {
    DressData::Instance().Init();
    RigPeopleItem& people = MakePeople();
    people.rigData->PutDressIDForType(1, 3);
    std::vector<DressDic> runs;
    for (int run = 0; run < 2; ++run) {
        // The second run begins with the outfit the first one ended on. Equal results therefore
        // show that a draw depends on the seed alone and not on what was worn before.
        eng::Random::Seed(77);
        std::vector<DressDic> outfits;
        for (int i = 0; i < 40; ++i) {
            DressData::Instance().RandomBodyData();
            outfits.push_back(people.rigData->DressBodyDataDic);
        }
        if (run == 0) {
            runs = outfits;
        } else {
            EXPECT_EQ(outfits, runs);
        }
    }
    for (const DressDic& outfit : runs) {
        // 16 item slots plus the colour entry in slot 1 make 17; a slot left empty is still
        // present, with the value -1.
        EXPECT_EQ(outfit.size(), 17u);
        for (const auto& [slot, item] : outfit) {
            if (slot == 1) {
                EXPECT_EQ(item, 3);
                continue;
            }
            if (item == -1) continue;
            const auto* row = GlobalExcelData::dressUpExcelData.GetDressUpExcelItem(item);
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->SlotID, slot);
            EXPECT_EQ(row->Show, 1);
            EXPECT_EQ(row->UnlockType, 0) << item;  // nothing unlocked yet
            // A new player (small case 1) has no coat and no accessories.
            EXPECT_LE(GlobalExcelData::slotExcelData.GetUnlockLevel(slot), 1) << slot;
        }
    }
    // An unlocked video item becomes a candidate; a slot without any is left empty.
    DressData::Instance().PutUnlockID(100007);
    bool drawn = false;
    // One draw may well miss the new candidate, so the loop draws up to 200 times and stops at the
    // first hit.
    for (int i = 0; i < 200 && !drawn; ++i)
        drawn = DressData::Instance().RandomBodyData(100, false) == 100007;
    EXPECT_TRUE(drawn);
    EXPECT_EQ(DressData::Instance().RandomBodyData(5, false), -1);
}

TEST_F(DressDataTest, DressScoreByUnlockKindAndTheGameOverLine) {
    struct Case {
        int id, score;
    };
    // Plain hair gives 5, video-locked hair 8, diamond hair 12 and a suit piece 12. An empty slot
    // (-1) and an unknown id add 0.
    for (const Case c : {Case{100002, 5}, Case{100007, 8}, Case{100011, 12}, Case{104901, 12},
                         Case{-1, 0}, Case{4242, 0}}) {
        EXPECT_EQ(DressData::GetDressScore(c.id), c.score) << c.id;
    }
    DressData::Instance().Init();
    EXPECT_FALSE(DressData::Instance().isGameOver());  // no main character yet
    RigPeopleItem& people = MakePeople();
    EXPECT_FALSE(DressData::Instance().isGameOver());
    EXPECT_EQ(DressData::Instance().score, 30);
    // 4 + 12 + 3 + 16 + 13 + 10 + 8 + 8 + 4 + 4 + 8 = 90; the colour entry counts nothing.
    DressDic ninety{{1, 500},      {99, 99001},   {100, 100011}, {102, 102001},
                    {103, 103011}, {105, 105007}, {108, 108009}, {109, 109007},
                    {110, 110005}, {111, 111003}, {112, 112003}, {113, 113005}};
    people.rigData->InitBodyData(ninety);
    EXPECT_TRUE(DressData::Instance().isGameOver());
    EXPECT_EQ(DressData::Instance().score, 90);
    // 90 - 3 + 2 = 89 is no longer enough, so the line is exactly 90 and 90 itself counts as
    // reached.
    people.rigData->PutDressIDForType(110, 110003);  // -3
    people.rigData->PutDressIDForType(111, 111005);  // +2
    EXPECT_FALSE(DressData::Instance().isGameOver());
    EXPECT_EQ(DressData::Instance().score, 89);
}

}  // namespace
