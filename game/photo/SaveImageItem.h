#pragma once

#include <functional>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/render/Texture.h"
#include "game/ui/UiItemBase.h"

namespace eng {
class Image;
class Node;
class Text;
}  // namespace eng

class CutPanel;

// The studio's preview of a captured photo with "home" and "save". Home hides the preview and
// runs `backCall` (the studio's exit); close only hides the preview and keeps `backCall`, so
// home still leaves after any number of closes. Hiding the preview releases the picture.
class SaveImageItem : public UiItemBase {
  public:
    eng::Handle<eng::Image> spr;
    eng::Handle<eng::Node> backBtn, saveBtn, closeBtn;
    eng::Handle<eng::Text> backText, saveText;
    std::function<void()> backCall;

    void Init(eng::Node& obj, CutPanel& owner);
    // Shows `tex` (pivot at its bottom-left corner) and the localised labels.
    void SetItem(std::shared_ptr<eng::Texture> tex);
    // The picture shown, null when none.
    const std::shared_ptr<eng::Texture>& texture() const { return texture_; }

  private:
    void ClickSave();
    void ClickBack();
    void ClickClose();
    void Clear();

    CutPanel* owner_ = nullptr;
    std::shared_ptr<eng::Texture> texture_;
};
