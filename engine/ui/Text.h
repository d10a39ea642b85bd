#pragma once

#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace eng {

class Font;

// A label: UTF-8 text in the node's rect, `fontSize` in reference pixels, aligned and (when
// `wrap`) broken into lines that fit the rect's width; '\n' always breaks. Text that does not
// fit vertically overflows the rect. Glyphs come from the font's atlas; the layout is kept until
// the text, size, rect, alignment or font changes, so an unchanged label costs only its quads.
// Without a usable font (see Fonts) the label draws nothing.
class Text : public Graphic {
  public:
    std::string text;
    int fontSize = 40;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1;
    // Null: the default font.
    std::shared_ptr<Font> font;
    // Drawn under the text, offset in reference pixels (y up), when its alpha is above 0.
    Color shadowColor = Color::Clear();
    Vec2 shadowOffset{3, -3};

    // The size the text needs in reference pixels, unwrapped when `width` is 0, else wrapped to
    // `width`.
    Vec2 PreferredSize(float width = 0);
    // Where a caret after the last character goes, in node-local space (its bottom), and the
    // caret's height.
    Vec2 CaretPosition(float& height);

    void Populate(DrawList& list, const UiDrawContext& context) override;

  private:
    struct Cache {
        std::shared_ptr<Font> font;
        std::string text;
        int pixelSize = 0;
        Vec2 box;
        bool wrap = false;
        TextAnchor alignment = TextAnchor::UpperLeft;
        float lineSpacing = 1;
        TextLayout layout;
        bool valid = false;
    };
    // The layout for the current settings at `scale` screen pixels per reference pixel.
    const TextLayout* Layout(float scale, const RectF& rect, Cache& cache);

    Cache cache_;
    Cache measure_;
    float lastScale_ = 1;
};

}  // namespace eng
