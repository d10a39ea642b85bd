/*
 * Assigns lambdas to hooks declared by the tools, platform and player data code, so that calls
 * made there reach the loader, the UI, the sound and the ads. The lambdas capture nothing and look
 * up their targets when they run, so the panels and the sound helper need not exist when the hooks
 * are connected. Where such a lookup yields null, the UI or sound call is skipped.
 */
#include "game/core/GameHooks.h"

#include "engine/render/Material.h"
#include "game/ResourceFramework/Loader.h"
#include "game/core/PlayerData.h"
#include "game/core/PraiseData.h"
#include "game/foundation/Tools.h"
#include "game/platform/AnalyticsController.h"
#include "game/platform/AppReview.h"
#include "game/platform/CheckNetWorkManager.h"
#include "game/platform/SDKDebugManager.h"
#include "game/platform/SDKManager.h"
#include "game/store/AdsController.h"
#include "game/ui/NetWorkPanel.h"
#include "game/ui/SoundHelper.h"
#include "game/ui/UiGoodDes.h"

void ConnectGameHooks() {
    QX::Tools::LoadMaterialHook = [](const std::string& url) {
        return ResourceFramework::Loader::LoadAsset<eng::Material>(url);
    };
    AppReview::ReviewOverHook = [] { PraiseData::Instance().SavePraiseData(); };
    QX::Tools::OpenPraiseHook = [] {
        // Set before the lookup, so the flag is raised even when there is no prompt to show.
        PlayerData::isshowgooddes = true;
        if (UiGoodDes* prompt = UiGoodDes::Ins()) prompt->SetShow();
    };
    PlayerData::SoundSwitchesHook = [](bool effects, bool music) {
        if (SoundHelper* sound = SoundHelper::Ins()) {
            sound->SetOtherSoundEnable(effects);
            sound->SetBackSoundEnable(music);
        }
    };
    AnalyticsController::CurrentLevelHook = [] { return PlayerData::GetCurSmallCase(); };
    CheckNetWorkManager::ShowStateHook = [](bool connected) {
        // Connected: only a panel already built needs hiding; building one (and its pictures)
        // just to hide it would hold them for nothing.
        if (connected) {
            if (NetWorkPanel* shown = NetWorkPanel::_ins.get()) shown->Hide();
            return;
        }
        if (NetWorkPanel* panel = NetWorkPanel::Ins()) panel->Show();
    };
    SDKManager::InitAdsHook = [] { AdsController::Init(); };
    SDKDebugManager::PlayInsertAdHook = [] { AdsController::PlayInsertAd(""); };
    // The reward callback is empty, so a rewarded ad started from the debug panel runs no reward
    // code of its own.
    SDKDebugManager::PlayRewardAdHook = [] { AdsController::PlayRewardAd([] {}, ""); };
}
