#include "game/core/GameMain.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/LooseFileSource.h"
#include "engine/assets/UnloadUnused.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/host/HostValue.h"
#include "game/ResourceFramework/Loader.h"
#include "game/ResourceFramework/ResourceManager.h"
#include "game/core/GameHooks.h"
#include "game/core/LocalDataManager.h"
#include "game/core/PlayerData.h"
#include "game/foundation/Tools.h"
#include "game/platform/AnalyticsControllerClient.h"
#include "game/platform/CheckNetWorkManager.h"
#include "game/ui/EffectLinks.h"
#include "game/ui/UiCommBg.h"
#include "game/ui/UiLoading.h"

void GameMain::Awake() {
    _instance = this;
    ConnectGameHooks();
    ResourceFramework::Loader::startup.loadEdit = []() -> std::optional<bool> {
        if (const GameMain* main = _instance.get()) return main->_isLoadEdit;
        return std::nullopt;
    };
    endFrameHook_ = node().world().AddHook(eng::FramePhase::EndOfFrame, [] {
        ResourceFramework::ResourceManager::instance.EndFrame();
    });
    node().world().SetTargetFrameRate(kTargetFrameRate);
    // The switch is the host's business; a host without it must not keep the save store shut.
    try {
        QX::Tools::Instance().SetVIPType(true);
    } catch (const eng::HostError& e) {
        eng::Log::Error(std::string("GameMain: the start-up ad switch was not set: ") + e.what());
    }
    QX::LocalDataManager::Instance().init();
    CheckNetWorkManager::Instance()->Init();
    PlayerData::SetLanId();
}

void GameMain::Start() {
    // The screen effects unload through this object and pay through the profile; the scene is
    // complete by now, so nothing clears these links any more.
    EffectLinks& links = EffectLinks::Get();
    links.playUnLoadAs = [](std::function<void()> done) {
        if (GameMain* main = _instance.get()) {
            main->PlayUnLoadAs(std::move(done));
        } else if (done) {
            done();
        }
    };
    links.costDiamond = [](int nub) { PlayerData::CostDiamond(nub); };
    // The title screen's first frame waits only for its own pictures, decoded side by side:
    // the backdrop's first variant (the one start-up shows) and the pictures the title's
    // template needs. They are taken from the manifest's table, before the template is loaded:
    // loading it loads what it needs first, one picture after the other.
    std::vector<std::string> pictures{UiCommBg::kPictures[0] + ".png"};
    const auto& needs = ResourceFramework::ResourceManager::instance.ResourceDependencyDic;
    if (const auto title = needs.find(UiLoading::LoadPath); title != needs.end())
        for (const std::string& url : title->second)
            if (eng::LooseFileSource::KindFromUrl(url) == eng::AssetKind::Texture)
                pictures.push_back(url);
    const auto ready = ResourceFramework::Loader::LoadPicturesTogether(pictures);
    if (UiCommBg* background = UiCommBg::Ins()) background->SetShow();
    if (UiLoading* title = UiLoading::Ins()) title->SetShow();
}

void GameMain::Update() {
    ResourceFramework::ResourceManager::instance.Tick();
}

void GameMain::OnDestroy() {
    node().world().RemoveHook(endFrameHook_);
}

void GameMain::OnApplicationFocus(bool focused) {
    if (focused) return;
    AnalyticsControllerClient::AnalyticsGameOut();
    PlayerData::SaveData();
    QX::LocalDataManager::Instance().SyncGlobleData();
}

void GameMain::PlayUnLoadAs(std::function<void()> action) {
    StartRoutine(unloadAsset(std::move(action)));
}

eng::Routine GameMain::unloadAsset(std::function<void()> action) {
    const eng::UnloadOperation operation = eng::UnloadUnusedAssets();
    while (!operation.isDone()) co_await eng::NextFrame();
    if (action) action();
}
