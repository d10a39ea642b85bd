#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/i18n/Localization.h"
#include "game/config/GlobalExcelData.h"
#include "game/core/GameHooks.h"
#include "game/core/GameLocalization.h"
#include "game/core/LocalDataManager.h"
#include "game/core/PlayerData.h"
#include "tests/support/WorldFixture.h"

namespace test {

// A new process of the game: the profile at its start values, a closed save store over the
// test's data folder, a localisation of six languages on a French device, and small constant,
// default-language and name rows (ten cases; a new player has 300 diamonds, is "Vivi" with
// avatar 1 and pose 1); the game's hooks connected as at start-up.
class ProfileTest : public WorldTest {
  protected:
    static constexpr const char* kTerms =
        "Key,English [en],简体中文 [zh-Hans],Español [es],Français [fr],한국어 [ko],Русский [ru]\n"
        "1001,Play,开始,Jugar,Jouer,시작,Играть\n";

    ProfileTest() {
        ConnectGameHooks();
        PlayerData::RestoreStartValues();
        NewStore();
        SetDevice(eng::DeviceLanguage::French);
        SetConstants({{2, "Vivi_1"}, {6, "300"}, {9, "1&1_2"}, {10, "10"}});
        auto& languages = GlobalExcelData::DeflanData;
        languages.items.clear();
        for (auto [device, name] : std::vector<std::pair<eng::DeviceLanguage, std::string>>{
                 {eng::DeviceLanguage::English, "English"},
                 {eng::DeviceLanguage::French, "Français"},
                 {eng::DeviceLanguage::German, "Deutsch"}}) {
            default_languageExcelItem row;
            row.id = static_cast<int>(device) + 1;
            row.jsonName = name;
            languages.items.push_back(row);
        }
        languages.Init();
        auto& names = GlobalExcelData::randomNameExcelData;
        names.items.clear();
        for (int i = 0; i < 3; ++i) {
            RandomNameExcelItem row;
            row.id = i + 1;
            row.Name = "Name" + std::to_string(i + 1);
            names.items.push_back(row);
        }
        names.Init();
    }
    ~ProfileTest() override {
        PlayerData::RestoreStartValues();
        PlayerData::InitDressDataHook = nullptr;
        QX::LocalDataManager::SetInstance(nullptr);
        GameLocalization::SetInstance(nullptr);
        SetConstants({});
        GlobalExcelData::DeflanData.items.clear();
        GlobalExcelData::DeflanData.Init();
        GlobalExcelData::randomNameExcelData.items.clear();
        GlobalExcelData::randomNameExcelData.Init();
    }

    // A closed store, as at process start; the files on disk stay.
    static void NewStore() {
        QX::LocalDataManager::SetInstance(std::make_unique<QX::LocalDataManager>());
    }
    static QX::LocalDataManager& store() { return QX::LocalDataManager::Instance(); }

    static void SetDevice(eng::DeviceLanguage device) {
        auto localization = std::make_unique<eng::Localization>(nullptr, device);
        localization->LoadTerms(kTerms, "terms");
        GameLocalization::SetInstance(std::move(localization));
    }

    static void SetConstants(const std::vector<std::pair<int, std::string>>& rows) {
        auto& table = GlobalExcelData::constantExcelData;
        table.items.clear();
        for (const auto& [id, param] : rows) {
            ConstantExcelItem row;
            row.id = id;
            row.Param1 = param;
            table.items.push_back(row);
        }
        table.Init();
    }
};

}  // namespace test
