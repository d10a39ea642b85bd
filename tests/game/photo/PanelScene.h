#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/config/GlobalExcelData.h"
#include "game/core/GameLocalization.h"
#include "game/dress/DressTools.h"
#include "game/ui/ToastTip.h"
#include "tests/game/ui/UiTestScene.h"
#include "tests/support/TempDir.h"

namespace test {

// The game's real panels over the packaged content in a headless world with a renderer (so
// screen captures work), the tables loaded, and photos saved into a temporary pictures folder.
class PanelScene : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(GlobalExcelData::LoadConfigDataTable());
        ::setenv("VORELLA_PICTURES_DIR", pictures.str().c_str(), 1);
        // The tip queue outlives worlds: start each test without another's tips.
        DressTools& tools = DressTools::Instance();
        tools.tipRepectTween.Kill();
        tools.toastTipList.clear();
        tools.toastTipStringList.clear();
        tools.tipTransform.reset();
        tools.canShowNewTip = true;
    }
    void TearDown() override {
        ::unsetenv("VORELLA_PICTURES_DIR");
        ui.reset();
        UiTest::TearDown();
    }

    // Starts the renderer on a W x H screen and the manager over it.
    UiManager& Open(int W = 1080, int H = 1920) {
        eng::Screen::SetSize(W, H);
        eng::UiSystemConfig config;
        config.width = W;
        config.height = H;
        std::string error;
        ui = eng::UiSystem::Create(world(), config, error);
        EXPECT_TRUE(ui) << error;
        UiManager& manager = MakeManager();
        manager.UpPanel = &manager.node().AddChild("UpPanel");
        return manager;
    }

    // The texts of the rising tips shown or queued, oldest first.
    static std::vector<std::string> Toasts() {
        std::vector<std::string> texts;
        for (const auto& tip : DressTools::Instance().toastTipList)
            if (tip->isShow && tip->text) texts.push_back(tip->text->text);
        for (const std::string& queued : DressTools::Instance().toastTipStringList)
            texts.push_back(queued);
        return texts;
    }
    static std::string Term(const char* key) { return GameLocalization::Instance().Term(key); }

    // Presses the button at `path` under the main canvas, as a tap on it would; fails the test
    // when it is not on screen.
    void Press(const std::string& path) {
        eng::Node* node = world().Find("Canvas/" + path);
        ASSERT_NE(node, nullptr) << path;
        ASSERT_TRUE(node->activeInHierarchy()) << path << " is not on screen";
        auto* button = node->GetComponent<eng::Button>();
        ASSERT_NE(button, nullptr) << path;
        ASSERT_TRUE(button->interactable) << path;
        button->onClick.Invoke();
        RunFrames(1);
    }

    bool Active(const std::string& path) {
        eng::Node* node = world().Find("Canvas/" + path);
        return node && node->activeInHierarchy();
    }

    std::vector<std::filesystem::path> Pictures() const {
        std::vector<std::filesystem::path> files;
        for (const auto& e : std::filesystem::directory_iterator(pictures.path()))
            files.push_back(e.path());
        std::sort(files.begin(), files.end());
        return files;
    }

    TempDir pictures;
    std::unique_ptr<eng::UiSystem> ui;
};

}  // namespace test
