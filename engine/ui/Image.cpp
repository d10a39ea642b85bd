/*
 * Turns an image into triangles appended to a draw list. Populate settles tint, texture and uv,
 * then either emits one quad itself or hands over to the builder for the filled, sliced or
 * guide-mask shape. Shapes are built in node-local space with y up, and points go through
 * ctx.toScreen as vertices are made. The radial fill and the guide mask cast rays from a centre to
 * the rect's edges, adding the angles of the corners so that the outline is not cut short there.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/GreyTexture.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiGeometry.h"

namespace eng {
namespace {

constexpr float kPi = 3.14159265358979f;

// The uv of a local point inside `r` whose corners map to `uv`.
Vec2 UvAt(const RectF& r, const RectF& uv, Vec2 p) {
    // An empty rect has no span to divide by, so the fraction falls back to 0.
    const float fx = r.w != 0 ? (p.x - r.x) / r.w : 0;
    const float fy = r.h != 0 ? (p.y - r.y) / r.h : 0;
    // Local y grows up while v grows down: with uv {0, 0, 1, 1} the top edge (fy = 1) gets v = 0
    // and the bottom edge v = 1.
    return {uv.x + fx * uv.w, uv.y + (1 - fy) * uv.h};
}

// Where a ray from `c` (inside `r`) at `angle` leaves `r`.
Vec2 RayToRect(Vec2 c, float angle, const RectF& r) {
    const float dx = std::cos(angle), dy = std::sin(angle);
    // The direction has unit length, so t is a distance, and the nearest edge ahead wins. A
    // component within 1e-6 of zero counts as parallel to its pair of edges, which avoids dividing
    // by almost nothing.
    float t = 1e30f;
    if (dx > 1e-6f) t = std::min(t, (r.x + r.w - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, (r.x - c.x) / dx);
    if (dy > 1e-6f) t = std::min(t, (r.y + r.h - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, (r.y - c.y) / dy);
    return {c.x + dx * t, c.y + dy * t};
}

// Angles of the corners of `r` seen from `c`, in [0, 2 pi).
void AddCornerAngles(Vec2 c, const RectF& r, std::vector<float>& out) {
    for (Vec2 corner :
         {Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y}, Vec2{r.x + r.w, r.y + r.h}, Vec2{r.x, r.y + r.h}}) {
        float a = std::atan2(corner.y - c.y, corner.x - c.x);
        // atan2 returns -pi to pi; moving negatives up a turn (-pi/4 becomes 7 pi/4) lets a plain
        // sort order the angles in one turn from 0.
        if (a < 0) a += 2 * kPi;
        out.push_back(a);
    }
}

}  // namespace

void Image::SetNativeSize() {
    if (!sprite) return;
    node().rect().sizeDelta = {static_cast<float>(sprite->rect().w),
                               static_cast<float>(sprite->rect().h)};
    // With equal anchors the parent's size adds nothing, so sizeDelta alone is the node's size
    // (see RectInParent).
    node().rect().anchorMax = node().rect().anchorMin;
}

void Image::Populate(DrawList& list, const UiDrawContext& ctx) {
    if (missingSprite) return;
    Color c = WithAlpha(color, ctx.groupAlpha);
    if (c.a <= 0) return;
    const ShaderKind shader = material ? material->shader() : ShaderKind::Default;
    // Decided before the sprite is looked at, so a sprite without a texture does not stop the
    // overlay.
    if (shader == ShaderKind::GuideMask) {
        PopulateGuideMask(list, ctx, c);
        return;
    }
    const Texture* texture = nullptr;
    RectF uv{0, 0, 1, 1};
    if (sprite) {
        // Unlike an image with no sprite, which goes on with a null texture as a plain rect, a
        // sprite without its texture draws nothing.
        if (!sprite->texture()) return;
        texture = sprite->texture().get();
        uv = sprite->uv();
    }
    if (shader == ShaderKind::Grey) {
        c = Greyed(c);
        // The uv computed above is kept, so the grey texture has to share the layout of its
        // source.
        if (texture) texture = &GreyOf(*texture);
    }
    switch (type) {
        case Type::Filled:
            PopulateFilled(list, ctx, texture, uv, c);
            return;
        case Type::Sliced:
            // With no border there is nothing to slice; the image falls through to the single
            // quad, where preserveAspect applies as well.
            if (sprite && !sprite->border().IsZero()) {
                PopulateSliced(list, ctx, texture, uv, c);
                return;
            }
            break;
        case Type::Simple:
            break;
    }
    RectF r = ctx.rect;
    if (preserveAspect && sprite && sprite->rect().w > 0 && sprite->rect().h > 0 && r.h > 0) {
        const float aspect = static_cast<float>(sprite->rect().w) / sprite->rect().h;
        // A 200x100 sprite (aspect 2) in a 300x100 rect has 3 > 2, so the width becomes 200 and x
        // moves in by 50. In a 100x100 rect the other branch gives height 50 and moves y by 25.
        if (r.w / r.h > aspect) {
            const float w = r.h * aspect;
            r = {r.x + (r.w - w) / 2, r.y, w, r.h};
        } else {
            const float h = r.w / aspect;
            r = {r.x, r.y + (r.h - h) / 2, r.w, h};
        }
    }
    AddLocalQuad(list, texture, ctx.toScreen, r, uv, c);
}

void Image::PopulateFilled(DrawList& list, const UiDrawContext& ctx, const Texture* texture,
                           RectF uv, Color color) {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    const RectF& r = ctx.rect;
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        RectF part = r;
        if (fillMethod == FillMethod::Horizontal) {
            part.w = r.w * amount;
            // Filling from the far side keeps that edge fixed: a quarter of a 200 wide rect is 50
            // wide and starts 150 in.
            if (fillOrigin == 1) part.x = r.x + r.w - part.w;
        } else {
            part.h = r.h * amount;
            if (fillOrigin == 1) part.y = r.y + r.h - part.h;
        }
        // The uv is cut by the same share as the rect, so the picture is uncovered rather than
        // squeezed into the part.
        const Vec2 uvTopLeft = UvAt(r, uv, {part.x, part.y + part.h});
        const Vec2 uvBottomRight = UvAt(r, uv, {part.x + part.w, part.y});
        AddLocalQuad(list, texture, ctx.toScreen, part,
                     {uvTopLeft.x, uvTopLeft.y, uvBottomRight.x - uvTopLeft.x,
                      uvBottomRight.y - uvTopLeft.y},
                     color);
        return;
    }
    // Radial: a fan from the centre over `amount` of a full turn, cut by the rect's edges.
    const Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
    // Indexed by fillOrigin (bottom, right, top, left), in radians counterclockwise from +x. An
    // origin out of range is clamped to the nearest entry.
    static constexpr float kOriginAngle[] = {-kPi / 2, 0, kPi / 2, kPi};
    const float start = kOriginAngle[std::clamp(fillOrigin, 0, 3)];
    const float sweep = amount * 2 * kPi * (fillClockwise ? -1.0f : 1.0f);
    // Angles are held as offsets from the start along the sweep, so either direction sorts upwards
    // from 0.
    std::vector<float> angles{0, std::abs(sweep)};
    std::vector<float> corners;
    AddCornerAngles(c, r, corners);
    for (float a : corners) {
        // Corner angle as an offset along the sweep direction from the start.
        float off = (fillClockwise ? start - a : a - start);
        // The added 4 pi keeps the operand of fmod positive, giving an offset in [0, 2 pi).
        // Clockwise from the top, the lower right corner of a square gives pi/2 - 7 pi/4 = -5
        // pi/4, which becomes 3 pi/4.
        off = std::fmod(off + 4 * kPi, 2 * kPi);
        // Only corners strictly inside the sweep become points; one lying on either end would
        // repeat a point already in the list.
        if (off > 0 && off < std::abs(sweep)) angles.push_back(off);
    }
    std::sort(angles.begin(), angles.end());
    std::vector<Vertex> verts;
    std::vector<std::uint32_t> idx;
    // Vertex 0 is the hub shared by every triangle of the fan.
    verts.push_back(LocalVertex(ctx.toScreen, c, color, UvAt(r, uv, c)));
    for (float off : angles) {
        const float a = fillClockwise ? start - off : start + off;
        const Vec2 p = RayToRect(c, a, r);
        verts.push_back(LocalVertex(ctx.toScreen, p, color, UvAt(r, uv, p)));
    }
    // Half a square clockwise from the top has offsets 0, pi/4, 3 pi/4 and pi: five vertices with
    // the hub, so three triangles.
    for (std::uint32_t i = 1; i + 1 < verts.size(); ++i) {
        idx.insert(idx.end(), {0u, i, i + 1});
    }
    list.AddTriangles(texture, verts, idx);
}

void Image::PopulateSliced(DrawList& list, const UiDrawContext& ctx, const Texture* texture,
                           RectF uv, Color color) {
    const RectF& r = ctx.rect;
    // Populate comes here only with a sprite whose border is not zero, so the sprite is used
    // without a check.
    const Sprite::Border b = sprite->border();
    const float sw = static_cast<float>(sprite->rect().w);
    const float sh = static_cast<float>(sprite->rect().h);
    // Borders shrink together when the rect is smaller than they are.
    const float fx = (b.left + b.right) > r.w && r.w > 0 ? r.w / (b.left + b.right) : 1;
    // Borders of 30 and 30 in a rect 40 high give fy = 2/3: each takes 20 and the middle row is
    // empty. The uv cuts below stay unscaled, so border art is squeezed, not cropped.
    const float fy = (b.bottom + b.top) > r.h && r.h > 0 ? r.h / (b.bottom + b.top) : 1;
    const float xs[4] = {r.x, r.x + b.left * fx, r.x + r.w - b.right * fx, r.x + r.w};
    const float ys[4] = {r.y, r.y + b.bottom * fy, r.y + r.h - b.top * fy, r.y + r.h};
    // Cuts are the border's share of the sprite: a left border of 10 on a sprite 40 wide cuts at a
    // quarter of uv.w.
    const float us[4] = {uv.x, uv.x + uv.w * b.left / sw, uv.x + uv.w * (1 - b.right / sw),
                         uv.x + uv.w};
    // v runs down: the bottom row of the rect is the bottom of the sprite.
    const float vs[4] = {uv.y + uv.h, uv.y + uv.h * (1 - b.bottom / sh), uv.y + uv.h * b.top / sh,
                         uv.y};
    // Cells meet on shared edges; on an axis-aligned screen transform the edges are rounded to
    // whole pixels so neighbours neither overlap (a light seam) nor leave a gap.
    const Affine2D& m = ctx.toScreen;
    // b and c mix x and y; when either is set the edges are slanted, and rounding the corners
    // would bend the shape.
    const bool snap = m.b == 0 && m.c == 0;
    const auto at = [&](int i, int j) {
        Vec2 p = m.Apply({xs[i], ys[j]});
        if (snap) p = {std::round(p.x), std::round(p.y)};
        return p;
    };
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // A border of 0, or a middle squeezed away, leaves an empty column or row, which emits
            // no quad.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            list.AddQuad(texture, {at(i, j + 1), color, {us[i], vs[j + 1]}},
                         {at(i + 1, j + 1), color, {us[i + 1], vs[j + 1]}},
                         {at(i + 1, j), color, {us[i + 1], vs[j]}},
                         {at(i, j), color, {us[i], vs[j]}});
        }
    }
}

void Image::PopulateGuideMask(DrawList& list, const UiDrawContext& ctx, Color color) {
    // The hole comes in world units; the overlay is built in node-local space.
    const Affine2D worldToLocal = ctx.toScreen.Inverse() * WorldToScreenTransform();
    const Vec2 c0 = worldToLocal.Apply({material->Get("centerX"), material->Get("centerY")});
    // Half sizes are lengths, not points, so they are transformed as vectors and only their length
    // is kept.
    const float hx = worldToLocal.ApplyVector({material->Get("halfWidth"), 0}).Length();
    const float hy = worldToLocal.ApplyVector({0, material->Get("halfHeight")}).Length();
    const bool ellipse = material->Get("shape") >= 0.5f;
    const float feather = std::max(0.0f, material->Get("feather", 12));
    const RectF& r = ctx.rect;
    // RayToRect needs a start inside the rect, so a hole centred outside the overlay is moved to
    // its nearest edge point.
    const Vec2 c{std::clamp(c0.x, r.x, r.x + r.w), std::clamp(c0.y, r.y, r.y + r.h)};

    const RectF hole{c.x - hx, c.y - hy, 2 * hx, 2 * hy};
    const RectF soft{hole.x - feather, hole.y - feather, hole.w + 2 * feather,
                     hole.h + 2 * feather};
    std::vector<float> angles;
    // Steps of 5 degrees round off an ellipse; the corner angles added next keep the
    // straight-edged outlines exact.
    for (int i = 0; i < 72; ++i) angles.push_back(2 * kPi * static_cast<float>(i) / 72);
    AddCornerAngles(c, r, angles);
    if (!ellipse) {
        AddCornerAngles(c, hole, angles);
        AddCornerAngles(c, soft, angles);
    }
    std::sort(angles.begin(), angles.end());
    // The first angle is repeated one turn later, after the sort, so that the last segment closes
    // the ring.
    angles.push_back(angles.front() + 2 * kPi);

    const auto holePoint = [&](float a, float grow) -> Vec2 {
        if (ellipse) return {c.x + (hx + grow) * std::cos(a), c.y + (hy + grow) * std::sin(a)};
        // Callers pass only 0 or `feather`, so any positive growth means the soft rect; with a
        // feather of 0 both rects are equal.
        return RayToRect(c, a, grow > 0 ? soft : hole);
    };
    const Color clear = WithAlpha(color, 0);
    std::vector<Vertex> verts;
    std::vector<std::uint32_t> idx;
    for (float a : angles) {
        const Vec2 outer = RayToRect(c, a, r);
        const float reach = (outer - c).Length();
        // Points of the hole that fall outside the overlay are pulled back onto its edge.
        const auto clampToOuter = [&](Vec2 p) {
            const float d = (p - c).Length();
            // A point 80 away where the edge is at 50 is scaled by 0.625.
            return d > reach && d > 0 ? c + (p - c) * (reach / d) : p;
        };
        const Vec2 inner = clampToOuter(holePoint(a, 0));
        const Vec2 mid = clampToOuter(holePoint(a, feather));
        // Each angle adds three vertices, inner, mid and outer, in the order the indices below
        // rely on. Alpha rises from 0 at inner to full at mid, which makes the soft edge, and
        // nothing is drawn inside inner.
        verts.push_back(LocalVertex(ctx.toScreen, inner, clear, {}));
        verts.push_back(LocalVertex(ctx.toScreen, mid, color, {}));
        verts.push_back(LocalVertex(ctx.toScreen, outer, color, {}));
    }
    for (std::uint32_t i = 0; i + 1 < angles.size(); ++i) {
        const std::uint32_t a = i * 3, b = (i + 1) * 3;
        // Four triangles join neighbouring angles: two for the feathered band from inner to mid,
        // two for the solid band from mid to outer.
        idx.insert(idx.end(),
                   {a, b, b + 1, a, b + 1, a + 1, a + 1, b + 1, b + 2, a + 1, b + 2, a + 2});
    }
    list.AddTriangles(nullptr, verts, idx);
}

}  // namespace eng
