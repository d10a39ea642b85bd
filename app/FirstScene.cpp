#include "app/FirstScene.h"

#include "engine/assets/AssetFactory.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/LooseFileSource.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/rig/RigRegistration.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRegistration.h"
#include "game/ResourceFramework/Loader.h"
#include "game/config/DataFolder.h"
#include "game/core/CoreRegistration.h"
#include "game/dress/DressRegistration.h"
#include "game/live/LiveLinks.h"
#include "game/map/MapRegistration.h"
#include "game/platform/NativeCallGame.h"
#include "game/platform/OnLineConfig.h"
#include "game/ui/ClickPar.h"
#include "game/ui/EffectLinks.h"
#include "game/ui/EscapeKey.h"
#include "game/ui/MenuRegistration.h"
#include "game/ui/PanelRegistration.h"
#include "game/ui/UiManager.h"

namespace app {
namespace {

// "UpCanvas" draws (and takes touches) above the main canvas.
constexpr int kUpCanvasOrder = 10;
constexpr const char* kToastTemplate = "Assets/Vorella/Templates/Toast.json";

void Stretch(eng::Node& node) {
    node.rect().anchorMin = {0, 0};
    node.rect().anchorMax = {1, 1};
    node.rect().sizeDelta = {0, 0};
}

}  // namespace

namespace {

// The game's asset loading by url: the loader facade, which sets the resource manager up on its
// first load (bundles, or the loose-file tree in editor mode) and releases every load again.
class LoaderAssets final : public eng::AssetLookup {
  public:
    std::shared_ptr<eng::Object> Load(std::string_view url, eng::AssetKind kind) const override {
        const std::string name(url);
        if (kind == eng::AssetKind::Sprite)
            return ResourceFramework::Loader::LoadAsset<eng::Sprite>(name);
        return ResourceFramework::Loader::LoadAsset<eng::Object>(name);
    }
};

}  // namespace

SceneAssets PackagedAssets() {
    return {std::make_shared<LoaderAssets>(),
            std::make_shared<eng::LooseFileSource>(ResourcesFolder())};
}

std::span<const LinkRegistration> LinkRegistrations() {
    static constexpr LinkRegistration kRegistrations[] = {
        {"RegisterDress", RegisterDress},
        {"RegisterMenu", RegisterMenu},
        {"LinkLiveShow", LinkLiveShow},
        {"RegisterMap", RegisterMap},
    };
    return kRegistrations;
}

FirstScene BuildFirstScene(eng::World& world, SceneAssets sources) {
    eng::ComponentRegistry& registry = eng::ComponentRegistry::Instance();
    eng::RegisterUiComponents(registry);
    eng::RegisterRigComponents(registry);
    eng::RegisterAudioComponents(registry);
    RegisterPanelComponents(registry);
    RegisterCoreComponents(registry);
    eng::RegisterRigAssets(eng::AssetFactory::Instance());
    eng::RegisterAudioAssets(eng::AssetFactory::Instance());

    FirstScene scene;
    // The upper layer and the touch blocker sit on "UpCanvas", above every panel of the main
    // canvas; the main canvas is made inactive so that its manager wakes with them set.
    eng::Node& up = eng::CreateCanvas(world, "UpCanvas", kUpCanvasOrder, 0);
    scene.upCanvas = &up;
    eng::Node& upPanel = up.AddChild("UpPanel");
    Stretch(upPanel);
    eng::Node& notClick = up.AddChild("NotClick");
    Stretch(notClick);
    notClick.AddComponent<eng::Image>().color = {0, 0, 0, 0};

    eng::Node& canvas = eng::CreateCanvas(world, "Canvas", 0, 0);
    canvas.SetActive(false);
    scene.canvas = &canvas;
    UiManager& manager = canvas.AddComponent<UiManager>();
    manager.assets = std::move(sources.assets);
    manager.resources = std::move(sources.resources);
    manager.UpPanel = &upPanel;
    manager.NotClick = &notClick;
    scene.manager = &manager;
    canvas.SetActive(true);

    // The toast line draws on the upper canvas, above every panel.
    manager.LoadItem(kToastTemplate, &up);

    // The effects reach the panel framework through their links; the unload and the payment
    // links belong to the start-up object and the profile.
    EffectLinks& links = EffectLinks::Get();
    links = {};
    const eng::Handle<UiManager> ui(&manager);
    links.loadItem = [ui](const std::string& url) { return ui ? ui->LoadItem(url) : nullptr; };
    links.loadUpUi = [ui](const std::string& url) { return ui ? ui->LoadUpUi(url) : nullptr; };
    links.cleanSpAndRig = [ui] {
        if (ui) ui->CleanSpAndRig();
    };
    for (const LinkRegistration& registration : LinkRegistrations()) registration.fill();
    world.CreateNode("ClickPar").AddComponent<ClickPar>();
    world.CreateNode("EscapeKey").AddComponent<EscapeKey>();
    // The host app sends its messages to this object by name.
    world.CreateNode(std::string(NativeCallGame::kObjectName)).AddComponent<NativeCallGame>();
    // The online configuration starts fetching by itself; nothing waits for it.
    world.CreateNode("OnLineConfig").AddComponent<OnLineConfig>();
    return scene;
}

}  // namespace app
