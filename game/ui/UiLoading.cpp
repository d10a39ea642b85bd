/*
 * Runs the title screen from its first display to the choice of the first real screen. Pressing
 * play loads the profile before anything else, because the choice afterwards reads PlayerData,
 * then hands OpenFirstScreen to the cloud transition and unloads the panel.
 */
#include "game/ui/UiLoading.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Text.h"
#include "game/core/GameOnlyTime.h"
#include "game/core/PlayerData.h"
#include "game/dress/FitmentADData.h"
#include "game/live/UiChooseCase.h"
#include "game/platform/AnalyticsController.h"
#include "game/platform/AnalyticsControllerClient.h"
#include "game/ui/ClickPar.h"
#include "game/ui/PanelWidgets.h"
#include "game/ui/UiCommBg.h"
#include "game/ui/UiNewMain.h"

namespace {

void PlayTime(int category) {
    if (GameOnlyTime* time = GameOnlyTime::_instance.get()) time->ChangeGameTypeId(category);
}

}  // namespace

void UiLoading::Init(eng::Node& obj) {
    UiBase::Init(obj);
    bt_play = PanelWidgets::Bind(obj, "bt_next", "UiLoading", this, &UiLoading::click_play);
    if (eng::Node* icon = bt_play ? bt_play->Find("icon") : nullptr) {
        eng::DOScale(*icon, 1.1f, 1).SetLoops(-1, eng::LoopType::Yoyo);
    }
    PanelWidgets::SetTerm(PanelWidgets::Get<eng::Text>(obj, "bt_next/Text", "UiLoading"), "9400");
    PanelWidgets::SetTerm(PanelWidgets::Get<eng::Text>(obj, "Tagline", "UiLoading"), "9414");
}

void UiLoading::SetShow() {
    Show();
    StartRoutine(Costtime());
    PlayTime(3);
}

eng::Routine UiLoading::Costtime() {
    co_await eng::NextFrame();
}

void UiLoading::click_play() {
    PlayerData::Init();
    AnalyticsControllerClient::AnalyticsDoLoading();
    StopAllRoutines();
    // Rounded down to whole seconds: 12.9 becomes 12.
    time = static_cast<int>(std::floor(node().world().clock().unscaledTime));
    AnalyticsController::UploadLoadingOverEvent(static_cast<float>(time));
    // OpenFirstScreen is static, so the callback needs nothing from this panel, which may be gone
    // when it runs. Without a transition it runs directly, before the Hide below.
    if (ClickPar* par = ClickPar::Ins()) {
        par->ShowBigYun(&UiLoading::OpenFirstScreen, {});
    } else {
        OpenFirstScreen();
    }
    Hide();
}

void UiLoading::OpenFirstScreen() {
    // Both conditions must hold: a player outside group B gets the main menu even with no show
    // played.
    if (FitmentADData::Instance().PlayerAB() == "B" && PlayerData::liveGameNum == 0) {
        PlayTime(1);
        AnalyticsControllerClient::AnalyticsUiOpen("PK开始");
        if (UiChooseCase* choose = UiChooseCase::Ins()) choose->SetShow(1);
        if (UiCommBg* bg = UiCommBg::_ins.get()) bg->SetItem(0);
        return;
    }
    if (UiNewMain* menu = UiNewMain::Ins()) menu->SetShow();
}
