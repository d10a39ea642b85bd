#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/storage/SaveValue.h"
#include "game/dress/DressAssetsPath.h"
#include "game/dress/ImageItem.h"
#include "game/ui/UiPanel.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

// The purchase popup of a diamond item being tried on: its price, a diamond button (greyed and
// disabled when the player cannot afford it), a video button and a close button that puts the
// previous dressing back. One purchase per SetShow: the buttons stop answering from the first
// purchase until the popup has slid out. Kept when hidden; hiding refreshes the open dress-up
// panel's cells.
class AffirmPanel : public UiPanel<AffirmPanel> {
  public:
    static inline const std::string LoadPath =
        DressAssetsPath::DressTemplate("Vorella", "AffirmPanel");

    eng::Handle<eng::Node> mb;
    eng::Handle<eng::Node> panel;
    eng::Handle<eng::Button> goldBtn;
    eng::Handle<eng::Image> goldImage;
    eng::Handle<eng::Image> goldIcon;
    eng::Handle<eng::Text> goldText;
    eng::Handle<eng::Text> hint;
    int dressID = -1;
    int cost = 0;
    // The dressing to put back on close.
    eng::IntMap dic;
    float height = 1920;
    // The item's thumbnail on the card.
    ImageItem preview;

    void Init(eng::Node& obj) override;
    // Offers item `dressID` (already worn as a preview) for its `Cost`; `dressing` is put back
    // when the player closes without buying.
    void SetShow(int id, const eng::IntMap& dressing);
    void Hide() override;

    void OnClose();
    void OnGold();
    void OnVideo();

  private:
    void Record(const char* source, int type);
    void SlideOut();

    bool done_ = false;
};
