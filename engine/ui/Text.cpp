/*
 * Draws a label and answers size and caret queries, all through Layout, which works in font pixels
 * at a whole pixel size. Callers multiply its results by k = fontSize / pixelSize to return to
 * reference units. Drawing and caret share cache_, while measuring has its own measure_, so that a
 * size query does not throw away the drawn layout. Populate leaves the canvas scale in lastScale_
 * for CaretPosition, which works at scale 1 until then.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/render/Font.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiGeometry.h"

namespace eng {

const TextLayout* Text::Layout(float scale, const RectF& rect, Cache& cache) {
    std::shared_ptr<Font> f = font ? font : Fonts::Default();
    if (!f) return nullptr;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    // The box is scaled by the rounded size, not by `scale`, so that wrapping matches the glyphs
    // really used: fontSize 15 at scale 1.1 gives pixelSize 17 and k 1.133, and a rect 150 wide
    // becomes a box 170 wide.
    const float k = static_cast<float>(pixelSize) / static_cast<float>(std::max(1, fontSize));
    const Vec2 box{rect.w * k, rect.h * k};
    // Each setting that LayOutText receives is compared here and stored below. A new one must be
    // added in both places, or a stale layout is returned.
    if (!cache.valid || cache.font != f || cache.text != text || cache.pixelSize != pixelSize ||
        cache.box != box || cache.wrap != wrap || cache.alignment != alignment ||
        cache.lineSpacing != lineSpacing) {
        cache.font = f;
        cache.text = text;
        cache.pixelSize = pixelSize;
        cache.box = box;
        cache.wrap = wrap;
        cache.alignment = alignment;
        cache.lineSpacing = lineSpacing;
        cache.layout =
            LayOutText(*f, DecodeUtf8(text), pixelSize, box, wrap, alignment, lineSpacing);
        cache.valid = true;
    }
    return &cache.layout;
}

// Width 0 gives a box of width 0, for which LayOutText does not wrap. Sizes are rounded up so that
// a rect made from them is not a fraction too narrow.
Vec2 Text::PreferredSize(float width) {
    const TextLayout* layout = Layout(1, {0, 0, width, 0}, measure_);
    if (!layout) return {};
    const float k = static_cast<float>(std::max(1, fontSize)) /
                    static_cast<float>(std::max(1, measure_.pixelSize));
    return {std::ceil(layout->width * k), std::ceil(layout->height * k)};
}

Vec2 Text::CaretPosition(float& height) {
    const RectF rect = GetLocalRect(node());
    const TextLayout* layout = Layout(lastScale_, rect, cache_);
    height = static_cast<float>(fontSize);
    if (!layout) return {rect.x, rect.y};
    const float k = static_cast<float>(std::max(1, fontSize)) /
                    static_cast<float>(std::max(1, cache_.pixelSize));
    const float lineHeight = cache_.font->Metrics(cache_.pixelSize).lineHeight * k;
    height = lineHeight;
    // The layout's y runs down and the rect's up: with the rect's top at 100, pen y 0 and a line
    // height of 48, the caret's bottom is at 52.
    return {rect.x + layout->end.x * k, rect.y + rect.h - layout->end.y * k - lineHeight};
}

void Text::Populate(DrawList& list, const UiDrawContext& ctx) {
    if (text.empty()) return;
    const Color c = WithAlpha(color, ctx.groupAlpha);
    // Text that is fully transparent draws no shadow either.
    if (c.a <= 0) return;
    lastScale_ = ctx.canvasScale;
    const TextLayout* layout = Layout(ctx.canvasScale, ctx.rect, cache_);
    if (!layout) return;
    // Font pixels to local units; y down from the rect's top-left.
    const float k = static_cast<float>(std::max(1, fontSize)) /
                    static_cast<float>(std::max(1, cache_.pixelSize));
    const Affine2D& m = ctx.toScreen;
    // Labels drawn at their rasterised size land on whole pixels to stay crisp.
    const bool pixelAligned =
        m.b == 0 && m.c == 0 && std::abs(m.a * k - 1) < 1e-3f && std::abs(m.d * k + 1) < 1e-3f;
    const auto emit = [&](Vec2 offset, Color color) {
        Affine2D toScreen =
            m * Affine2D::Translate(ctx.rect.x + offset.x, ctx.rect.y + ctx.rect.h + offset.y) *
            Affine2D::Scale(k, -k);
        // Only the label's origin is rounded, not each glyph, so the spacing between glyphs is
        // kept.
        if (pixelAligned) {
            toScreen.tx = std::round(toScreen.tx);
            toScreen.ty = std::round(toScreen.ty);
        }
        for (const TextLayout::Quad& q : layout->quads) {
            const Glyph& g = *q.glyph;
            // A glyph without an atlas page draws nothing; its advance was already counted in the
            // layout.
            if (!g.page) continue;
            // In font pixels with y down, so the quad's "bottom" in AddLocalQuad terms is the
            // glyph's top: build the corners directly.
            const Vec2 tl = toScreen.Apply({q.x, q.y});
            const Vec2 tr = toScreen.Apply({q.x + g.width, q.y});
            const Vec2 br = toScreen.Apply({q.x + g.width, q.y + g.height});
            const Vec2 bl = toScreen.Apply({q.x, q.y + g.height});
            list.AddQuad(g.page, {tl, color, {g.uv.x, g.uv.y}},
                         {tr, color, {g.uv.x + g.uv.w, g.uv.y}},
                         {br, color, {g.uv.x + g.uv.w, g.uv.y + g.uv.h}},
                         {bl, color, {g.uv.x, g.uv.y + g.uv.h}});
        }
    };
    // The shadow is added first so that the text lies over it.
    if (shadowColor.a > 0) emit(shadowOffset, WithAlpha(shadowColor, ctx.groupAlpha));
    emit({0, 0}, c);
}

}  // namespace eng
