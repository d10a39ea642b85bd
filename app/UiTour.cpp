/*
 * Builds sample screens for the tour, layer by layer: the first scene, the common background over
 * it, then the panel being shown. The scene comes first, and the panels are looked up through
 * their static accessors after it. A lookup that gives null leaves that panel out of the picture,
 * and the stop still runs.
 */
#include "app/UiTour.h"

#include <memory>
#include <string>

#include "app/FirstScene.h"
#include "app/Tour.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "game/core/GameLocalization.h"
#include "game/ui/NetWorkPanel.h"
#include "game/ui/Toast.h"
#include "game/ui/ToastTip.h"
#include "game/ui/UiCommBg.h"

namespace app {
namespace {

// Keeps a tour's tip object alive as long as its node.
class TipHolder : public eng::Behaviour {
  public:
    std::unique_ptr<ToastTip> tip;
};

void ShowBackground(int variant) {
    if (UiCommBg* bg = UiCommBg::Ins()) {
        bg->SetShow();
        bg->SetItem(variant);
    }
}

TourStop Background(int variant) {
    // The lambda runs much later, inside Tour::Run, so it holds its own copy of `variant`. The
    // number also keeps the names apart: UiCommBg0, UiCommBg1 and UiCommBg2.
    return {"UiCommBg" + std::to_string(variant),
            [variant](eng::World& world) {
                BuildFirstScene(world, PackagedAssets());
                ShowBackground(variant);
            },
            30};
}

void BuildNetWorkPanel(eng::World& world) {
    BuildFirstScene(world, PackagedAssets());
    ShowBackground(1);
    if (NetWorkPanel* panel = NetWorkPanel::Ins()) panel->Show();
}

void BuildToastTip(eng::World& world) {
    FirstScene scene = BuildFirstScene(world, PackagedAssets());
    ShowBackground(2);
    eng::Node* node = scene.manager->LoadItem(PanelUrl("ToastTip"), scene.manager->UpPanel.get());
    if (!node) return;
    // The tip has to outlive this function, because the tour steps its frames after the build
    // returns. A component on the tip's own node therefore owns it.
    auto& holder = node->AddComponent<TipHolder>();
    holder.tip = std::make_unique<ToastTip>(*node);
    holder.tip->StartAnimation(GameLocalization::Instance().Term("1401"));
}

void BuildToast(eng::World& world) {
    BuildFirstScene(world, PackagedAssets());
    ShowBackground(1);
    if (Toast* toast = Toast::Instance()) toast->Show(GameLocalization::Instance().Term("555"));
}

}  // namespace

void RegisterUiTourStops() {
    for (int variant = 0; variant < 3; ++variant) Tour::Register(Background(variant));
    Tour::Register({"NetWorkPanel", BuildNetWorkPanel, 30});
    // 0.6 s into the rise: a third of the way up, still fully opaque.
    Tour::Register({"ToastTip", BuildToastTip, 36});
    // 1 s after Show: fully in.
    Tour::Register({"Toast", BuildToast, 60});
}

}  // namespace app
