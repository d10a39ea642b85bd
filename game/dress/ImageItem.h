#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "game/ui/UiItemBase.h"

// A dress cell's thumbnail.
class ImageItem : public UiItemBase {
  public:
    eng::Handle<eng::Image> icon;

    void Init(eng::Node& obj) override;
    // The thumbnail of item `id` at its native size; none when the picture is missing.
    void SetItem(int id);
    void Clear();
};
