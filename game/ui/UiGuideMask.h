#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "game/ui/UiPanel.h"

namespace eng {
class Image;
class Material;
}  // namespace eng

// The tutorial guide: one overlay that points the first-time player at the next button. Mask
// guides (1, 4, 5) darken the screen around a lit hole and place a working copy of the target
// button in it, the only thing that can be pressed; hand guides (2, 3, 6, 7) show a pulsing
// hand beside the target and leave the screen usable. Any other index shows the panel empty.
// Loaded on the first SetShow or Hide and kept.
//
// Targets: 1 the city map's play button, 6 its back button (found on the live map); 2 the
// show's second choice, 3 the result panel's skip button, 4 and 5 the main menu's Live and
// Dress buttons, 7 the Dress button: the panel that owns each fills `targets[index]`, or the
// caller passes the target to SetShow. A target that is absent leaves the guide empty (logged).
//
// Copies hold only a weak handle to their target: pressing one whose target is gone just
// clears the guide. Every SetShow clears the copies of the guide before.
class UiGuideMask : public UiPanel<UiGuideMask> {
  public:
    static inline const std::string LoadPath = PanelUrl("UiGuideMask");
    static constexpr int kGuides = 8;

    // The target of each guide, filled by the panel that owns it; empty: none.
    static inline std::array<std::function<eng::Node*()>, kGuides> targets;

    eng::Handle<eng::Image> MaskImg;
    std::shared_ptr<eng::Material> MaskMat;
    eng::Handle<eng::Node> hands;
    std::vector<eng::Handle<eng::Node>> MaskBtList;

    void Init(eng::Node& obj) override;
    // Shows guide `GuiIndex` at its registered target (see above).
    void SetShow(int GuiIndex);
    // Shows guide `GuiIndex` at `target` (null: the panel shown empty).
    void SetShow(int GuiIndex, eng::Node* target);
    // Cuts the hole around `target`'s rectangle: "centerX", "centerY" (world), "halfWidth",
    // "halfHeight" (world units, the ellipse around the rectangle), "shape" 1, and the half
    // sizes of the rectangle "_SliderX", "_SliderY" in its own reference pixels.
    void FocusOn(const eng::Node& target);
    void ClearUseBt();
    void Hide() override;

    // The target each guide points at when none is passed: the map's own buttons for 1 and 6.
    static eng::Node* TargetOf(int GuiIndex);

  private:
    void MakeCopy(eng::Node& target);
};
