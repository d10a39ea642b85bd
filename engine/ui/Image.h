#pragma once

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace eng {

// A picture in a rect: its sprite stretched (Simple), 9-sliced by the sprite's border (Sliced)
// or partly shown by `fillAmount` (Filled). Without a sprite it draws its colour as a plain
// rect, unless the sprite it asked for was missing (`missingSprite`): then it draws nothing.
// Materials: Grey draws the luminance of sprite and colour; GuideMask ignores the sprite and
// darkens the rect with `color`, leaving a hole (see Material.h for its parameters).
class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    // Simple images keep the sprite's aspect, fitted inside the rect.
    bool preserveAspect = false;
    std::shared_ptr<Material> material;
    bool missingSprite = false;

    // Sets the node's size to the sprite's size in pixels.
    void SetNativeSize();

    void Populate(DrawList& list, const UiDrawContext& context) override;

  private:
    void PopulateFilled(DrawList& list, const UiDrawContext& ctx, const Texture* texture, RectF uv,
                        Color color);
    void PopulateSliced(DrawList& list, const UiDrawContext& ctx, const Texture* texture, RectF uv,
                        Color color);
    void PopulateGuideMask(DrawList& list, const UiDrawContext& ctx, Color color);
};

}  // namespace eng
