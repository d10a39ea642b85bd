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

// Length in bytes of the UTF-8 sequence starting at `i`, or 0 when malformed.
std::size_t SequenceLength(std::string_view s, std::size_t i, char32_t* out) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    char32_t cp = 0;
    if (b0 < 0x80) {
        n = 1, cp = b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        n = 2, cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 3, cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        n = 4, cp = b0 & 0x07;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    if (out) *out = cp;
    return n;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        const std::size_t n = SequenceLength(text, i, &cp);
        out.push_back(n ? cp : U'\uFFFD');
        i += n ? n : 1;
    }
    return out;
}

std::size_t CountCodePoints(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        const std::size_t n = SequenceLength(text, i, nullptr);
        i += n ? n : 1;
    }
    return count;
}

std::string TruncateCodePoints(std::string_view text, std::size_t count) {
    std::size_t i = 0;
    for (std::size_t k = 0; k < count && i < text.size(); ++k) {
        const std::size_t n = SequenceLength(text, i, nullptr);
        i += n ? n : 1;
    }
    return std::string(text.substr(0, i));
}

std::string DropLastCodePoint(std::string_view text) {
    std::size_t i = 0, last = 0;
    while (i < text.size()) {
        last = i;
        const std::size_t n = SequenceLength(text, i, nullptr);
        i += n ? n : 1;
    }
    return std::string(text.substr(0, last));
}

TextLayout LayOutText(Font& font, const std::u32string& text, int pixelSize, Vec2 box, bool wrap,
                      TextAnchor alignment, float lineSpacing) {
    TextLayout out;
    const LineMetrics metrics = font.Metrics(pixelSize);
    const float lineStep = metrics.lineHeight * lineSpacing;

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
        if (cp == U'\r') continue;
        const Glyph& g = font.GetGlyph(cp, pixelSize);
        if (prev) penX += font.Kerning(prev, cp, pixelSize);
        const bool space = cp == U' ' || cp == U'\t';
        if (wrap && box.x > 0 && !space && penX + g.advance > box.x && penX > 0) {
            if (breakQuad != SIZE_MAX && breakQuad > lineStart && breakQuad <= out.quads.size()) {
                // Move the word after the last break opportunity to a new line.
                finishLine(breakQuad, breakX);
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
                finishLine(out.quads.size(), lineWidth);
                penX = lineWidth = 0;
                lineStart = out.quads.size();
            }
            breakQuad = SIZE_MAX;
        }
        if (IsBreakableChar(cp) && penX > 0) {
            breakQuad = out.quads.size();
            breakX = lineWidth;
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
    finishLine(out.quads.size(), lineWidth);
    out.lines = static_cast<int>(lines.size());
    out.height = metrics.lineHeight + lineStep * static_cast<float>(lines.size() - 1);
    for (const Line& l : lines) out.width = std::max(out.width, l.width);

    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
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
    out.end = {lastOffsetX + penX, offsetY + penY - lineStep};
    return out;
}

}  // namespace eng
