#include "game/dress/MyLooks.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/ui/Button.h"
#include "game/core/EaseUse.h"
#include "game/dress/DressAssetsPath.h"
#include "game/dress/LookSlot.h"
#include "tests/game/dress/DressPanelFixture.h"

namespace {

class MyLooksTest : public test::DressPanelTest {
  protected:
    static std::string SlotPath(int index) {
        return "looksPanel/LookScroll/Viewport/Content/" + std::to_string(index);
    }
    bool Shows(int index, const std::string& part) const {
        const eng::Node* n = Find(SlotPath(index) + "/" + part);
        return n && n->activeSelf();
    }
    // The slot's portrait: the character under its "portrait" spot, null when none.
    RigPeopleItem* Portrait(int index) const {
        eng::Node* spot = Find(SlotPath(index) + "/portrait");
        if (!spot) return nullptr;
        for (const auto& child : spot->children()) {
            if (!child->IsAlive()) continue;
            if (auto* people = child->GetComponent<RigPeopleItem>()) return people;
        }
        return nullptr;
    }
    void TapLook(int index) { Tap(SlotPath(index)); }
    // Holds the finger on the slot for `seconds`, then lifts it.
    void HoldLook(int index, float seconds) {
        const eng::Node* node = Find(SlotPath(index));
        ASSERT_NE(node, nullptr);
        const eng::Vec3 at = eng::GetWorldPosition(*node);
        const eng::Vec2 screen = eng::WorldToScreen({at.x, at.y});
        ui->input().PushPointer(eng::PointerAction::Down, screen);
        RunFor(seconds);
        ui->input().PushPointer(eng::PointerAction::Up, screen);
        RunFrames(1);
    }
    int Worn(int slot) const { return people->rigData->GetDressItemID(slot); }
    // What the global save file on disk holds, read by a new process's store.
    static eng::IntListMap StoredLooks() {
        OpenStore();
        return EaseUse::GetGlobleData(DressAssetsPath::MyLooks, eng::IntListMap{});
    }
    // Puts `value` under "MyLooks" in the save file on disk, as an older or damaged copy left it.
    template <class T>
    static void StoreRaw(T value) {
        EaseUse::SetGlobleData(DressAssetsPath::MyLooks, std::move(value));
        QX::LocalDataManager::Instance().SyncGlobleData();
    }
    // A restart: a new store over the same folder, a fresh wardrobe read from it. (The toast
    // queue stays: its ticker runs for the whole process.)
    void Restart() {
        OpenStore();
        SingleTon<DressData>::SetInstance(nullptr);
        DressData::Instance().Init();
    }
};

TEST_F(MyLooksTest, SaveWearAndDeleteThroughThePanelAndTheSaveFile) {
    Open();
    for (int i = 0; i < MyLooks::kSlots; ++i) {
        EXPECT_TRUE(Shows(i, "empty")) << i;
        EXPECT_FALSE(Shows(i, "delBtn")) << i;
    }
    EXPECT_EQ(DressPanel::_ins->ChosenLook(), 0);

    TapItem(100003);
    Tap("leftPanel/saveLookBtn");
    const DressDic first = people->rigData->DressBodyDataDic;
    ASSERT_NE(DressData::Instance().Looks.Get(0), nullptr);
    EXPECT_EQ(*DressData::Instance().Looks.Get(0), first);
    EXPECT_TRUE(Shows(0, "frame"));
    EXPECT_TRUE(Shows(0, "delBtn"));
    EXPECT_FALSE(Shows(0, "mark"));
    ASSERT_NE(Portrait(0), nullptr);
    EXPECT_EQ(Portrait(0)->rigData->DressBodyDataDic, first);
    EXPECT_TRUE(ShowsItem(*Portrait(0), "hair_front", 100003));

    TapLook(2);  // an empty slot is only chosen
    EXPECT_EQ(DressPanel::_ins->ChosenLook(), 2);
    EXPECT_EQ(people->rigData->DressBodyDataDic, first);
    TapItem(100005);
    TapItem(106002);
    Tap("leftPanel/saveLookBtn");
    const DressDic second = people->rigData->DressBodyDataDic;

    TapLook(0);  // wears the first look in the editor
    EXPECT_EQ(people->rigData->DressBodyDataDic, first);
    EXPECT_TRUE(ShowsItem(*people, "hair_front", 100003));
    EXPECT_EQ(DressPanel::_ins->ChosenLook(), 0);

    // Written at once: the file holds both, as flattened pairs.
    eng::IntListMap stored = StoredLooks();
    ASSERT_EQ(stored.size(), 2u);
    ASSERT_EQ(stored[2].size(), second.size() * 2);
    EXPECT_EQ(stored[2][0], second[0].first);
    EXPECT_EQ(stored[2][1], second[0].second);

    Tap(SlotPath(0) + "/delBtn");
    EXPECT_TRUE(Shows(0, "empty"));
    EXPECT_EQ(Portrait(0), nullptr);
    HoldLook(2, LookSlot::kHoldSeconds + 0.1f);  // a long press deletes; its release wears nothing
    EXPECT_FALSE(DressData::Instance().Looks.Has(2));
    EXPECT_EQ(people->rigData->DressBodyDataDic, first);
    HoldLook(0, 0.2f);  // a short press on an empty slot: chosen, nothing deleted or worn
    EXPECT_EQ(DressPanel::_ins->ChosenLook(), 0);
    EXPECT_TRUE(StoredLooks().empty());
    // Saving the outfit itself is unchanged by the looks.
    EXPECT_EQ(EaseUse::GetGlobleData(DressAssetsPath::MainBodyData, eng::IntMap{}), eng::IntMap{});
}

TEST_F(MyLooksTest, ALookSurvivesARestartAndIsWornInTheNextPanel) {
    int menus = 0;
    DressLinks::Get().showMainMenu = [&] { ++menus; };
    Open();
    TapLook(3);
    TapItem(100008);
    TapItem(102003);
    Tap("leftPanel/saveLookBtn");
    const DressDic look = people->rigData->DressBodyDataDic;
    Tap("leftPanel/backBtn");  // leave without saving the outfit (no tip dialog: at once)
    RunFor(3.0f);
    ASSERT_EQ(menus, 1);

    Restart();
    ASSERT_NE(DressData::Instance().Looks.Get(3), nullptr);
    EXPECT_EQ(*DressData::Instance().Looks.Get(3), look);
    DressData::Instance().SetMainRig(people);
    Open();
    EXPECT_EQ(DressPanel::_ins->ChosenLook(), 0);  // the first empty slot
    EXPECT_TRUE(Shows(3, "frame"));
    ASSERT_NE(Portrait(3), nullptr);
    EXPECT_TRUE(ShowsItem(*Portrait(3), "hair_front", 100008));
    EXPECT_NE(people->rigData->DressBodyDataDic, look);
    TapLook(3);
    EXPECT_EQ(people->rigData->DressBodyDataDic, look);
}

TEST_F(MyLooksTest, ALookWithAPieceThatCannotBeWornIsWornWithoutItAndMarked) {
    // Pieces a stored look may name that the player cannot put on now, and what the slot gets.
    struct Case {
        const char* what;
        int slot, item, expected;
    };
    const Case cases[] = {
        {"no longer in the tables", 100, 100099, 100001},  // the hair's default
        {"behind an unwatched video", 103, 103006, -1},    // dresses have no default
        {"its slot not reached yet", 105, 105001, -1},     // coats come at sub-case 3
        {"in another slot than its own", 101, 100003, 101001},
    };
    const DressDic initial =
        RigItemData::ParseDressing(GlobalExcelData::peopleExcelData.GetInitialDressUp(10000));
    std::vector<DressDic> saved;
    for (const Case& c : cases) {
        DressDic look = initial;
        for (auto& [slot, item] : look)
            if (slot == c.slot) item = c.item;
        DressData::Instance().Looks.Save(static_cast<int>(saved.size()), look);
        saved.push_back(look);
    }
    DressDic whole = initial;
    whole.emplace_back(1, 3);  // the body colour is kept as it stands
    for (auto& [slot, item] : whole)
        if (slot == 100) item = 100005;
    DressData::Instance().Looks.Save(4, whole);
    Restart();
    Open();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        const int index = static_cast<int>(i);
        EXPECT_TRUE(Shows(index, "mark"));
        TapLook(index);
        EXPECT_EQ(Worn(cases[i].slot), cases[i].expected);
        // The look itself is kept as saved: the piece may come back (a video watched later).
        EXPECT_EQ(*DressData::Instance().Looks.Get(index), saved[i]);
    }
    EXPECT_FALSE(Shows(4, "mark"));
    TapLook(4);
    EXPECT_EQ(people->rigData->DressBodyDataDic, whole);
    // Nothing was unlocked or played on the way.
    EXPECT_TRUE(DressData::Instance().UnlockList.empty());
}

TEST_F(MyLooksTest, ADamagedValueIsIgnoredWithAWarningAndTheRestOfTheSaveIsUntouched) {
    DressData::Instance().PutUnlockID(100007);
    const auto otherKeys = [] {
        OpenStore();
        return std::pair{EaseUse::GetGlobleData(DressAssetsPath::UnlockDressList, eng::IntList{}),
                         EaseUse::GetGlobleData(std::string_view("globleDataId"), 0)};
    };
    const eng::IntList good{99, 99002, 100, 100003};
    struct Case {
        const char* what;
        std::function<void()> store;
        std::size_t looksKept;
    };
    const Case cases[] = {
        {"another type", [] { StoreRaw(5); }, 0},
        {"a list of ints",
         [] {
             StoreRaw(eng::IntList{1, 2});
         },
         0},
        {"a slot index out of range, an odd list, a slot named twice, an empty look",
         [&] {
             StoreRaw(eng::IntListMap{{9, good},
                                      {1, {99, 99002, 100}},
                                      {2, {100, 100003, 100, 100005}},
                                      {3, {}},
                                      {4, good}});
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenStore();
        c.store();
        const auto before = otherKeys();
        log().Clear();
        Restart();
        EXPECT_TRUE(Logged("MyLooks", eng::LogLevel::Warning));
        std::size_t kept = 0;
        for (int i = 0; i < MyLooks::kSlots; ++i) kept += DressData::Instance().Looks.Has(i);
        EXPECT_EQ(kept, c.looksKept);
        EXPECT_EQ(otherKeys(), before);
        // Other wardrobe writes leave the damaged value as it was.
        const eng::SaveValue damaged =
            QX::LocalDataManager::Instance().globleData->values().at("MyLooks");
        DressData::Instance().PutUnlockID(100008);
        OpenStore();
        EXPECT_EQ(QX::LocalDataManager::Instance().globleData->values().at("MyLooks"), damaged);
        Restart();
    }
    // Until the player saves a look: then the value is a map of the good looks only.
    DressData::Instance().Looks.Save(6, RigItemData::ParseDressing("99_99001&100_100005"));
    const eng::IntListMap stored = StoredLooks();
    EXPECT_EQ(stored, (eng::IntListMap{{4, good}, {6, {99, 99001, 100, 100005}}}));
}

}  // namespace
