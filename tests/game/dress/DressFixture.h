#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/rig/Skeleton.h"
#include "game/config/GlobalExcelData.h"
#include "game/core/LocalDataManager.h"
#include "game/core/PlayerData.h"
#include "game/dress/DressData.h"
#include "game/dress/DressTools.h"
#include "game/dress/FitmentADData.h"
#include "game/dress/RigPeopleItem.h"
#include "tests/game/ui/UiTestScene.h"

namespace test {

// A headless world with the shipped tables, the baked rigs and templates, an open save store in
// the test's data folder and fresh wardrobe singletons.
class DressTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(GlobalExcelData::LoadConfigDataTable());
        PlayerData::RestoreStartValues();
        OpenStore();
        ResetWardrobe();
        manager = &MakeManager();
        manager->UpPanel = &manager->node().AddChild("UpPanel");
    }

    void TearDown() override {
        ResetWardrobe();
        UiTest::TearDown();
        PlayerData::RestoreStartValues();
        QX::LocalDataManager::SetInstance(nullptr);
    }

    // A new process's store over the same data folder, opened.
    static void OpenStore() {
        QX::LocalDataManager::SetInstance(std::make_unique<QX::LocalDataManager>());
        QX::LocalDataManager::Instance().init();
    }

    static void ResetWardrobe() {
        SingleTon<DressData>::SetInstance(nullptr);
        SingleTon<FitmentADData>::SetInstance(nullptr);
        SingleTon<DressTools>::SetInstance(nullptr);
    }

    // The player's character under a "peopleroot" of the canvas, dressed as people `id`.
    RigPeopleItem& MakePeople(int id = 10000, bool asMain = true) {
        eng::Node& root = manager->node().AddChild("peopleroot");
        RigPeopleItem& people = RigPeopleItem::Create(root);
        people.InitData(id, -1);
        people.DressBody();
        if (asMain) DressData::Instance().SetMainRig(&people);
        return people;
    }

    // The picture url shown on a slot; "" when empty.
    static std::string Shown(RigPeopleItem& people, const std::string& slot) {
        const eng::Slot* s = people.GetSlot(slot);
        return s && s->attachment() ? s->attachment()->picture : std::string();
    }
    // Whether the slot shows a piece of item `id`.
    static bool ShowsItem(RigPeopleItem& people, const std::string& slot, int id) {
        return Shown(people, slot).find("/Rig/" + std::to_string(id) + "/") != std::string::npos;
    }

    UiManager* manager = nullptr;
};

}  // namespace test
