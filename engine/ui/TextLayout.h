#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Utf8.h"

namespace eng {

class Font;
struct Glyph;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// Text is laid out from its code points: DecodeUtf8 and the other walks of engine/core/Utf8.h.

// Text placed into lines: glyph quads in pixels of the font size, origin at the top-left of
// the layout box, y down. Lines break at '\n' and, when `wrapWidth` > 0, before the word (or,
// in Chinese and Japanese text, the character) that would pass the width.
struct TextLayout {
    struct Quad {
        const Glyph* glyph;
        float x, y;  // top-left of the glyph's bitmap
    };
    std::vector<Quad> quads;
    float width = 0;   // widest line
    float height = 0;  // all lines
    Vec2 end;          // the pen after the last character (top of its line), for a caret
    int lines = 0;
};

// `box` is the layout box size in font pixels; alignment places the lines inside it.
TextLayout LayOutText(Font& font, const std::u32string& text, int pixelSize, Vec2 box, bool wrap,
                      TextAnchor alignment, float lineSpacing);

}  // namespace eng
