#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/config/DataFolder.h"
#include "game/config/GlobalExcelData.h"
#include "game/core/GameOnlyTime.h"
#include "game/core/LocalDataManager.h"
#include "game/core/PlayerData.h"
#include "game/live/LiveSeams.h"
#include "game/live/UiLive.h"
#include "tests/game/ui/UiTestScene.h"

namespace test {

// A new player in a headless world with the shipped tables, terms and templates, an open save
// store over the test's data folder and the career's seams recorded (map, ranking board, guide).
class LiveTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        if (GlobalExcelData::pKLevelExcelData.items.empty())
            GlobalExcelData::LoadConfigDataTable(ResourcesFolder());
        QX::LocalDataManager::SetInstance(std::make_unique<QX::LocalDataManager>());
        QX::LocalDataManager::Instance().init();
        PlayerData::RestoreStartValues();
        PlayerData::Init();
        PlayerData::name = "Vivi";
        PlayerData::gametimes = 1;
        MakeManager();
        world().CreateNode("GameOnlyTime").AddComponent<GameOnlyTime>();
        LiveSeams::ShowSmallMap = [this](bool arrival) { mapShows.push_back(arrival); };
        LiveSeams::HideSmallMap = [this] { ++mapHides; };
        LiveSeams::ShowRank = [this](int, bool won, int liveCase) {
            ranks.push_back({won, liveCase});
        };
        LiveSeams::ShowGuide = [this](int id) { guides.push_back(id); };
        LiveSeams::HideGuide = [] {};
    }
    void TearDown() override {
        UiTest::TearDown();
        eng::Time::SetTimeScale(1);
        LiveSeams::ShowSmallMap = nullptr;
        LiveSeams::HideSmallMap = nullptr;
        LiveSeams::ShowRank = nullptr;
        LiveSeams::ShowGuide = nullptr;
        LiveSeams::HideGuide = nullptr;
        PlayerData::RestoreStartValues();
        QX::LocalDataManager::SetInstance(nullptr);
    }

    // Presses the button at `path` under `root` the way a touch would reach it: only when it and
    // its parents are active and no group on the way refuses input. Returns whether it was pressed.
    static bool Press(eng::Node* root, const std::string& path) {
        eng::Node* node = root ? (path.empty() ? root : root->Find(path)) : nullptr;
        if (!node || !node->activeInHierarchy()) return false;
        auto* button = node->GetComponent<eng::Button>();
        if (!button || !button->interactable) return false;
        for (eng::Node* n = node; n; n = n->parent()) {
            if (auto* group = n->GetComponent<eng::CanvasGroup>();
                group && (!group->interactable || !group->blocksRaycasts))
                return false;
        }
        button->onClick.Invoke();
        return true;
    }

    // Runs frames until `seconds` of scaled time have passed.
    void RunScaled(double seconds) {
        const double end = eng::Time::time() + seconds;
        while (eng::Time::time() + 1e-6 < end) RunFrames(1);
    }
    // Runs frames until `done` (at most `limit` frames); false when it never came.
    bool RunUntil(const std::function<bool()>& done, int limit = 60 * 400) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            RunFrames(1);
        }
        return done();
    }

    std::vector<bool> mapShows;
    int mapHides = 0;
    std::vector<std::pair<bool, int>> ranks;
    std::vector<int> guides;
};

}  // namespace test
