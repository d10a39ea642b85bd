/*
 * Draws the pictures of the live panels from JSON recipes and hands each back as encoded bytes.
 * DrawLiveArt picks a painter by the recipe's "gen", and IsLiveArt tells a caller beforehand
 * whether that name belongs here. Each painter reads its sizes and colours, makes its own Canvas
 * and paints from back to front, since later fills cover earlier ones. Nothing is kept between
 * calls, so one recipe does not affect the next.
 */
#include "tools/bake/LiveArt.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "tools/bake/Paint.h"
#include "tools/bake/RecipeFields.h"

namespace bake {
namespace {

using nlohmann::json;

// Lays white at 35% opacity over whatever is already painted, so callers draw it last.
void Highlight(cairo_t* cr, double x, double y, double w, double h, double r) {
    RoundRect(cr, x, y, w, h, r);
    SetColor(cr, Rgba::Hex("ffffff").WithAlpha(0.35));
    cairo_fill(cr);
}

std::vector<std::uint8_t> Pill(const json& r) {
    const double w = Num(r, "w"), h = Num(r, "h");
    Canvas c(static_cast<int>(w), static_cast<int>(h));
    cairo_t* cr = c.cr();
    // Half the shorter side of the inset body gives fully round ends: 200 by 60 leaves a 194 by 54
    // body and a radius of 27.
    const double rad = std::min(h, w) / 2 - 3;
    RoundRect(cr, 3, 3, w - 6, h - 6, rad);
    FillSoft(cr, Col(r, "color"), h - 3, 3, 4);
    if (r.value("gloss", true)) Highlight(cr, w * 0.08, h * 0.12, w * 0.84, h * 0.3, h * 0.15);
    return c.Png();
}

std::vector<std::uint8_t> Card(const json& r) {
    const double w = Num(r, "w"), h = Num(r, "h");
    Canvas c(static_cast<int>(w), static_cast<int>(h));
    cairo_t* cr = c.cr();
    const double rad = std::min(w, h) * 0.12;
    RoundRect(cr, 4, 4, w - 8, h - 8, rad);
    FillSoft(cr, Col(r, "color"), h - 4, 4, 5);
    // The inner panel follows the shorter side: for 300 by 200 the margin is 12 and the panel's
    // radius 18, three quarters of the card's 24.
    const double m = std::min(w, h) * 0.06;
    RoundRect(cr, m, m, w - 2 * m, h - 2 * m, rad * 0.75);
    FillSoft(cr, Col(r, "inner"), h - m, m, 0);
    Highlight(cr, m * 1.5, m * 1.3, w - 3 * m, std::min(h * 0.12, 40.0), rad * 0.4);
    return c.Png();
}

std::vector<std::uint8_t> GlowPicture(const json& r) {
    const double s = Num(r, "size");
    Canvas c(static_cast<int>(s), static_cast<int>(s));
    Glow(c.cr(), s / 2, s / 2, s / 2, Col(r, "color"), 0.95);
    return c.Png();
}

std::vector<std::uint8_t> Rays(const json& r) {
    const double s = Num(r, "size");
    const int n = r.value("rays", 12);
    Canvas c(static_cast<int>(s), static_cast<int>(s));
    cairo_t* cr = c.cr();
    const Rgba col = Col(r, "color");
    cairo_pattern_t* g = cairo_pattern_create_radial(s / 2, s / 2, 0, s / 2, s / 2, s / 2);
    cairo_pattern_add_color_stop_rgba(g, 0, col.r, col.g, col.b, 0.8);
    cairo_pattern_add_color_stop_rgba(g, 1, col.r, col.g, col.b, 0);
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n;
        // A ray takes 45% of its share of the circle: 12 rays stand 30 degrees apart and are 13.5
        // degrees wide. Their far corners lie at distance s, outside the picture, so the gradient,
        // clear from s / 2 outwards, is what ends them softly.
        const double half = M_PI / n * 0.45;
        cairo_move_to(cr, s / 2, s / 2);
        cairo_line_to(cr, s / 2 + std::cos(a - half) * s, s / 2 + std::sin(a - half) * s);
        cairo_line_to(cr, s / 2 + std::cos(a + half) * s, s / 2 + std::sin(a + half) * s);
        cairo_close_path(cr);
    }
    // The rays form one path and need a single fill. Zero or fewer rays leave it empty and nothing
    // is painted.
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    return c.Png();
}

std::vector<std::uint8_t> Lock(const json& r) {
    const double s = Num(r, "size");
    Canvas c(static_cast<int>(s), static_cast<int>(s));
    cairo_t* cr = c.cr();
    RoundRect(cr, 3, 3, s - 6, s - 6, s * 0.3);
    FillSoft(cr, Col(r, "color"), s - 3, 3, 4);
    cairo_new_path(cr);
    // The triangle's box sits right of the middle, but its corners average (0.4 + 0.72 + 0.4) / 3,
    // about 0.51, so the mark looks centred.
    cairo_move_to(cr, s * 0.4, s * 0.3);
    cairo_line_to(cr, s * 0.72, s * 0.5);
    cairo_line_to(cr, s * 0.4, s * 0.7);
    cairo_close_path(cr);
    FillFlat(cr, Rgba::Hex("ffffff"));
    return c.Png();
}

std::vector<std::uint8_t> Bubble(const json& r) {
    const double w = Num(r, "w"), h = Num(r, "h");
    Canvas c(static_cast<int>(w), static_cast<int>(h));
    cairo_t* cr = c.cr();
    RoundRect(cr, 4, 4, w - 8, h - 8, std::min(w, h) * 0.3);
    FillSoft(cr, Col(r, "color"), h - 4, 4, 4);
    Highlight(cr, w * 0.1, h * 0.14, w * 0.6, h * 0.16, h * 0.08);
    return c.Png();
}

std::vector<std::uint8_t> StageFloor(const json& r) {
    const double w = Num(r, "w"), h = Num(r, "h");
    Canvas c(static_cast<int>(w), static_cast<int>(h));
    cairo_t* cr = c.cr();
    const Rgba col = Col(r, "color"), glow = Col(r, "glow");
    Ellipse(cr, w / 2, h * 0.55, w * 0.48, h * 0.4);
    FillSoft(cr, col, h * 0.95, h * 0.15, 5);
    Ellipse(cr, w / 2, h * 0.5, w * 0.38, h * 0.28);
    FillSoft(cr, col.Lighter(0.25), h * 0.78, h * 0.22, 0);
    Glow(cr, w / 2, h * 0.45, w * 0.35, glow, 0.55);
    Dice d(7);
    for (int i = 0; i < 14; ++i) {
        const double a = 2 * M_PI * i / 14;
        // The lamps stand on the rim between the two ellipses: 0.43 of the width lies between 0.38
        // and 0.48. Their radii of 9 and 7 are fixed and do not grow with the picture.
        Ellipse(cr, w / 2 + std::cos(a) * w * 0.43, h * 0.55 + std::sin(a) * h * 0.34, 9, 7);
        FillFlat(cr, Rgba::Hex("fff3b0").WithAlpha(d.Range(0.6, 1)));
    }
    return c.Png();
}

std::vector<std::uint8_t> Firework(const json& r) {
    const double s = Num(r, "size");
    Canvas c(static_cast<int>(s), static_cast<int>(s));
    cairo_t* cr = c.cr();
    const Rgba col = Col(r, "color");
    Dice d(static_cast<std::uint64_t>(r.value("seed", 1)));
    for (int i = 0; i < 28; ++i) {
        // The dice are rolled in a fixed order, angle, length, then lightness below; reordering
        // them would change the picture a given seed makes.
        const double a = d.Range(0, 2 * M_PI), len = d.Range(0.25, 0.48) * s;
        const double x = s / 2 + std::cos(a) * len, y = s / 2 + std::sin(a) * len;
        // The streak starts at 45% of its length: for size 100 and a length of 40 it runs from 18
        // to 40 out from the centre.
        cairo_move_to(cr, s / 2 + std::cos(a) * len * 0.45, s / 2 + std::sin(a) * len * 0.45);
        cairo_line_to(cr, x, y);
        cairo_set_line_width(cr, s * 0.012);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        SetColor(cr, col.Lighter(d.Range(0, 0.5)).WithAlpha(0.9));
        cairo_stroke(cr);
        Star(cr, x, y, s * 0.025, s * 0.01, 4);
        FillFlat(cr, Rgba::Hex("ffffff"));
    }
    return c.Png();
}

}  // namespace

bool IsLiveArt(std::string_view gen) {
    return gen == "livepill" || gen == "livecard" || gen == "liveglow" || gen == "liverays" ||
           gen == "livelock" || gen == "livebubble" || gen == "livestage" || gen == "livefirework";
}

// The last return takes any name not matched above, even a missing one, so call this only when
// IsLiveArt is true. A name added there needs its own line here too.
std::vector<std::uint8_t> DrawLiveArt(const json& r) {
    const std::string gen = r.value("gen", std::string());
    if (gen == "livepill") return Pill(r);
    if (gen == "livecard") return Card(r);
    if (gen == "liveglow") return GlowPicture(r);
    if (gen == "liverays") return Rays(r);
    if (gen == "livelock") return Lock(r);
    if (gen == "livebubble") return Bubble(r);
    if (gen == "livestage") return StageFloor(r);
    return Firework(r);
}

}  // namespace bake
