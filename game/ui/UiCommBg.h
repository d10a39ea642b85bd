#pragma once

#include <array>
#include <string>

#include "engine/core/Handle.h"
#include "game/ui/UiPanel.h"

namespace eng {
class Image;
}

// The common background behind every screen, in three variants: 0 the stage, 1 the main menu,
// 2 the dressing room. Never torn down. Each variant's full-screen picture is loaded when the
// variant is first shown (start-up decodes only the one it shows); until then, or when the
// picture is missing, the image shows the variant's base tone from the template. A variant
// hidden for UiManager::kKeepUnused seconds lets its picture go; it is loaded again when shown.
class UiCommBg : public UiPanel<UiCommBg> {
  public:
    static inline const std::string LoadPath = PanelUrl("UiCommBg");

    // The images "bg0", "bg1", "bg2"; an entry stays empty when its image is missing.
    std::array<eng::Handle<eng::Image>, 3> bgsp;

    // The picture paths (no extension) of the three variants.
    static const std::array<std::string, 3> kPictures;

    void Init(eng::Node& obj) override;
    // Shows the variant `type` and hides the others; any other value hides all three.
    void SetItem(int type);
    void SetShow() { Show(); }

  protected:
    void Update() override;

  private:
    void LoadPicture(int index);

    // Since when (unscaled seconds) each variant has been hidden with its picture; -1 shown.
    std::array<double, 3> hiddenSince_{-1, -1, -1};
};
