/*
 * Registers the tour stops, each a name, a function that builds one screen in the given world, and
 * a frame count. The builders start from Scene, which sets up the first scene and its background,
 * and then open their panel through Ins(). When Ins() gives null the panel is skipped and the
 * scene stays as it is.
 */
#include "app/PhotoTour.h"

#include "app/FirstScene.h"
#include "app/Tour.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/config/GlobalExcelData.h"
#include "game/core/PlayerData.h"
#include "game/photo/CutPanel.h"
#include "game/photo/GrowCutPanel.h"
#include "game/photo/GrowRewardPanel.h"
#include "game/store/panels/UiNoAd.h"
#include "game/store/panels/UiShop.h"
#include "game/store/panels/UiTip.h"
#include "game/ui/UiCommBg.h"

namespace app {
namespace {

void Scene(eng::World& world, int background = 1) {
    // An empty item list stands for tables not loaded yet, so later stops do not load them again.
    if (GlobalExcelData::dressShopExcelData.items.empty()) GlobalExcelData::LoadConfigDataTable();
    BuildFirstScene(world, PackagedAssets());
    if (UiCommBg* bg = UiCommBg::Ins()) {
        bg->SetShow();
        bg->SetItem(background);
    }
}

void Steps(eng::World& world, int frames) {
    for (int i = 0; i < frames; ++i) world.Step();
}

CutPanel* Studio(eng::World& world) {
    Scene(world, 2);
    CutPanel* studio = CutPanel::Ins();
    if (!studio) return nullptr;
    studio->SetShow();
    // The panel runs for 45 frames after SetShow before the action and the background are chosen;
    // these come on top of the stop's own frame count.
    Steps(world, 45);
    studio->ChooseAction(7);
    studio->ChooseBg(2);
    return studio;
}

void BuildCutPanelPreview(eng::World& world) {
    CutPanel* studio = Studio(world);
    if (!studio || !studio->photoBtn) return;
    // Runs the button's own click handlers, so the preview comes up by the same path as a real
    // press.
    studio->photoBtn->GetComponent<eng::Button>()->onClick.Invoke();
    Steps(world, 40);
}

void BuildUiShop(eng::World& world) {
    Scene(world, 2);
    // Set before SetShow, so that the shop opens with these values in place.
    PlayerData::Diamond = 700;
    PlayerData::hasshop = {2};
    if (UiShop* shop = UiShop::Ins()) shop->SetShow(-1);
}

void BuildGrowCutPanel(eng::World& world) {
    Scene(world, 2);
    if (GrowCutPanel* cut = GrowCutPanel::Ins()) cut->SetShow(20003);
}

void BuildGrowRewardPanel(eng::World& world) {
    Scene(world, 2);
    if (GrowRewardPanel* reward = GrowRewardPanel::Ins()) reward->SetShow(20003);
}

void BuildUiNoAd(eng::World& world) {
    Scene(world);
    if (UiNoAd* offer = UiNoAd::Ins()) offer->SetShow();
}

// type indexes kMessages and must be 0 to 5; 4 gives the stop "UiTip4" with message "1026". The
// builder runs after this function has returned, so it holds a copy of type, and the static table
// needs no capture.
TourStop Tip(int type) {
    static const char* const kMessages[6] = {"1609", "1608", "555", "1609", "1026", "1602"};
    return {"UiTip" + std::to_string(type),
            [type](eng::World& world) {
                Scene(world, 2);
                if (UiTip* tip = UiTip::Ins()) tip->SetShow(kMessages[type], type);
            },
            30};
}

}  // namespace

void RegisterPhotoTourStops() {
    Tour::Register({"CutPanel", [](eng::World& world) { Studio(world); }, 30});
    Tour::Register({"CutPanelPreview", BuildCutPanelPreview, 10});
    // 0.5 s in: the burst over the dimmed screen.
    Tour::Register({"GrowCutPanel", BuildGrowCutPanel, 30});
    Tour::Register({"GrowRewardPanel", BuildGrowRewardPanel, 45});
    Tour::Register({"UiShop", BuildUiShop, 40});
    Tour::Register({"UiNoAd", BuildUiNoAd, 20});
    for (int type = 0; type < 6; ++type) Tour::Register(Tip(type));
}

}  // namespace app
