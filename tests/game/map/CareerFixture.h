#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "game/config/GlobalExcelData.h"
#include "game/core/PlayerData.h"
#include "game/map/CareerLinks.h"
#include "tests/game/ui/UiTestScene.h"

namespace test {

// The career screens over the real templates, pictures and shipped tables, with a profile set
// by the test (progress, fans, rank) and the peer panels' hooks recorded.
class CareerTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(GlobalExcelData::LoadConfigDataTable());
        PlayerData::RestoreStartValues();
        PlayerData::isshowgooddes = true;
        PlayerData::liveGameNum = 1;
        CareerLinks& links = CareerLinks::Get();
        links = CareerLinks{};
        links.openChooseCase = [this](int n) { chosenCases.push_back(n); };
        links.showMainMenu = [this] { ++mainMenus; };
        links.showGrowCut = [this](int id) { growCuts.push_back(id); };
        manager = &MakeManager();
    }
    void TearDown() override {
        CareerLinks::Get() = CareerLinks{};
        PlayerData::RestoreStartValues();
        UiTest::TearDown();
    }

    // City `level` with `passed` of its sub-cases won (and every city before it complete).
    static void Progress(int level, int passed) {
        PlayerData::Level = level;
        PlayerData::UseCase.clear();
        for (int city = 1; city <= level; ++city) {
            const int won = city < level ? 4 : passed;
            auto& list = PlayerData::UseCase[city];
            for (int n = 0; n < won; ++n) list.push_back(4 * city - 3 + n);
        }
    }

    // Presses the button at `path` under `root` as a player would: only when it is on screen
    // and nothing blocks the input. False when it could not be pressed.
    bool Press(eng::Node& root, const std::string& path) {
        eng::Node* node = root.Find(path);
        if (!node || !node->activeInHierarchy() || Blocked()) return false;
        eng::Button* button = node->GetComponent<eng::Button>();
        if (!button) return false;
        button->onClick.Invoke();
        return true;
    }

    bool Blocked() const {
        eng::Node* blocker = manager->NotClick.get();
        return blocker && blocker->activeSelf();
    }

    static bool Active(eng::Node& root, const std::string& path) {
        eng::Node* node = root.Find(path);
        return node && node->activeSelf();
    }

    UiManager* manager = nullptr;
    std::vector<int> chosenCases, growCuts;
    int mainMenus = 0;
};

}  // namespace test
