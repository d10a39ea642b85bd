#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/LooseFileSource.h"
#include "engine/core/Node.h"
#include "engine/rig/RigRegistration.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiRegistration.h"
#include "game/config/DataFolder.h"
#include "game/ui/PanelRegistration.h"
#include "game/ui/UiManager.h"
#include "tests/support/WorldFixture.h"

namespace test {

// The packaged loose-file tree with a scratch folder laid over it; counts the loads of each url.
class CountingAssets final : public eng::AssetLookup {
  public:
    explicit CountingAssets(std::filesystem::path scratch)
        : scratch_(std::move(scratch)), packaged_(DataFolder() / "Loose") {}
    std::shared_ptr<eng::Object> Load(std::string_view url, eng::AssetKind kind) const override {
        ++loads[std::string(url)];
        return scratch_.Exists(url) ? scratch_.Load(url, kind) : packaged_.Load(url, kind);
    }
    mutable std::map<std::string, int> loads;

  private:
    eng::LooseFileSource scratch_;
    eng::LooseFileSource packaged_;
};

// A headless world with a main canvas and its UiManager over two asset folders: the game's
// authored content (the real templates) and a scratch folder the test writes files into.
class UiTest : public WorldTest {
  protected:
    void SetUp() override {
        eng::RegisterUiComponents(eng::ComponentRegistry::Instance());
        RegisterPanelComponents(eng::ComponentRegistry::Instance());
        eng::RegisterRigAssets(eng::AssetFactory::Instance());
        eng::Screen::SetSize(1080, 1920);
    }

    // The scratch folder laid over the packaged assets.
    std::filesystem::path Root() const { return dataDir().path() / "assets"; }

    void WriteFile(const std::string& url, const std::string& bytes) const {
        const std::filesystem::path file = Root() / url;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

    UiManager& MakeManager(UiManager::MatchMode mode = UiManager::MatchMode::Vertical) {
        assets = std::make_shared<CountingAssets>(Root());
        eng::Node& canvas = eng::CreateCanvas(world(), "Canvas", 0, 0.5f);
        canvas.SetActive(false);
        eng::Node& notClick = canvas.AddChild("NotClick");
        UiManager& manager = canvas.AddComponent<UiManager>();
        manager.matchMode = mode;
        manager.assets = assets;
        manager.resources = std::make_shared<eng::LooseFileSource>(Root() / "Resources");
        manager.NotClick = &notClick;
        canvas.SetActive(true);
        return manager;
    }

    std::shared_ptr<CountingAssets> assets;
};

}  // namespace test
