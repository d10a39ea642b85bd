/*
 * Places the text into lines in one greedy pass over its code points, then shifts each finished
 * line by its alignment. Every code point except '\n' and '\r' adds one quad, spaces included, so
 * indices into out.quads serve as line bounds and break points. The quads keep pointers to the
 * font's glyphs.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/render/Font.h"

namespace eng {
namespace {

bool IsBreakableChar(char32_t c) {
    // CJK ideographs, kana, hangul and full-width forms can break anywhere.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

}  // namespace

TextLayout LayOutText(Font& font, const std::u32string& text, int pixelSize, Vec2 box, bool wrap,
                      TextAnchor alignment, float lineSpacing) {
    TextLayout out;
    const LineMetrics metrics = font.Metrics(pixelSize);
    const float lineStep = metrics.lineHeight * lineSpacing;

    // Quads in [firstQuad, endQuad). The width stops at the last character that is not a space, so
    // trailing spaces do not shift centred or right-aligned lines.
    struct Line {
        std::size_t firstQuad, endQuad;
        float width;
    };
    std::vector<Line> lines;
    float penX = 0, penY = 0;
    std::size_t lineStart = 0;         // first quad of the current line
    std::size_t breakQuad = SIZE_MAX;  // first quad after the last break opportunity
    float breakX = 0;                  // pen at that opportunity
    float lineWidth = 0;
    char32_t prev = 0;

    // Records the line and moves the pen down; the caller resets penX, lineWidth and lineStart.
    const auto finishLine = [&](std::size_t endQuad, float width) {
        lines.push_back({lineStart, endQuad, width});
        penY += lineStep;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t cp = text[i];
        if (cp == U'\n') {
            finishLine(out.quads.size(), lineWidth);
            penX = lineWidth = 0;
            lineStart = out.quads.size();
            breakQuad = SIZE_MAX;
            prev = 0;
            continue;
        }
        // Skipped, so "\r\n" counts as one break.
        if (cp == U'\r') continue;
        const Glyph& g = font.GetGlyph(cp, pixelSize);
        if (prev) penX += font.Kerning(prev, cp, pixelSize);
        const bool space = cp == U' ' || cp == U'\t';
        // A character that may break anywhere is itself an opportunity: the line can end
        // before it.
        if (IsBreakableChar(cp) && penX > 0) {
            breakQuad = out.quads.size();
            breakX = lineWidth;
        }
        // Spaces never wrap but hang past the edge. The test penX > 0 lets a glyph wider than the
        // box stand alone on its line instead of leaving an empty line before it.
        if (wrap && box.x > 0 && !space && penX + g.advance > box.x && penX > 0) {
            if (breakQuad != SIZE_MAX && breakQuad > lineStart && breakQuad <= out.quads.size()) {
                // Move the word after the last break opportunity to a new line.
                finishLine(breakQuad, breakX);
                // The pen position where the moved part began. In a box of 100, with a break at 60
                // and letters 15 wide, the third letter would end at 105: shift is 60, the first
                // two move to 0 and 15, and the third lands at 30.
                const float shift = breakQuad < out.quads.size()
                                        ? out.quads[breakQuad].x - out.quads[breakQuad].glyph->left
                                        : penX;
                for (std::size_t q = breakQuad; q < out.quads.size(); ++q) {
                    out.quads[q].x -= shift;
                    out.quads[q].y += lineStep;
                }
                penX -= shift;
                lineWidth = penX;
                lineStart = breakQuad;
            } else {
                // No break opportunity on this line: the word is longer than the box and is split
                // before this character.
                finishLine(out.quads.size(), lineWidth);
                penX = lineWidth = 0;
                lineStart = out.quads.size();
            }
            breakQuad = SIZE_MAX;
        }
        out.quads.push_back({&g, penX + g.left, penY + g.top});
        penX += g.advance;
        if (space) {
            breakQuad = out.quads.size();
            breakX = lineWidth;
        } else {
            lineWidth = penX;
        }
        prev = cp;
    }
    // Runs for empty text too, so `lines` holds at least one entry; lines.size() - 1 and
    // lines.back() below rely on it.
    finishLine(out.quads.size(), lineWidth);
    out.lines = static_cast<int>(lines.size());
    out.height = metrics.lineHeight + lineStep * static_cast<float>(lines.size() - 1);
    for (const Line& l : lines) out.width = std::max(out.width, l.width);

    // TextAnchor is ordered in rows of three: MiddleRight is 5, giving column 2 and row 1.
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    // Negative when the text is taller than the box: middle rows then overflow at both ends, lower
    // rows at the top.
    const float offsetY = row == 0 ? 0 : row == 1 ? (box.y - out.height) / 2 : box.y - out.height;
    for (const Line& l : lines) {
        const float offsetX = column == 0   ? 0
                              : column == 1 ? (box.x - l.width) / 2
                                            : box.x - l.width;
        for (std::size_t q = l.firstQuad; q < l.endQuad; ++q) {
            out.quads[q].x += offsetX;
            out.quads[q].y += offsetY;
        }
    }
    const Line& last = lines.back();
    const float lastOffsetX = column == 0   ? 0
                              : column == 1 ? (box.x - last.width) / 2
                                            : box.x - last.width;
    // The last finishLine moved penY one step too far for this. penX includes trailing spaces, so
    // the caret follows them although the line's width does not.
    out.end = {lastOffsetX + penX, offsetY + penY - lineStep};
    return out;
}

}  // namespace eng
