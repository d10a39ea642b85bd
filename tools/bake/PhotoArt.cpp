/*
 * Paints frames, buttons, cards and decorations from a JSON recipe, one painter per "gen" value.
 * DrawPhotoArt chooses the painter, which reads its parameters, makes a Canvas of that size,
 * paints from back to front and returns the PNG bytes. The card-like pictures share a build:
 * Shadow first, then a soft body shifted slightly up, then an outline on a path built anew. Fixed
 * pixel insets are mixed with sizes relative to the canvas, so margins and line widths do not grow
 * with the picture.
 */
#include "tools/bake/PhotoArt.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "tools/bake/Paint.h"
#include "tools/bake/RecipeFields.h"

namespace bake {
namespace {

using nlohmann::json;

// These two constants are set by calling Rgba::Hex at start-up, so the painters must not run from
// another source file's static initialiser, where they might not be set yet.
const Rgba kWhite = Rgba::Hex("ffffff");
const Rgba kShade = Rgba::Hex("3b1446");

// A flat copy of the shape 6 pixels lower, without blur. Callers put the body 2 pixels above the y
// given here, so a strip of 8 shows below it: in a Cell with h = 200 the body ends at 190 and the
// shadow at 198.
void Shadow(cairo_t* cr, double x, double y, double w, double h, double radius) {
    RoundRect(cr, x, y + 6, w, h, radius);
    SetColor(cr, kShade.WithAlpha(0.22));
    cairo_fill(cr);
}

std::vector<std::uint8_t> Viewfinder(const json& r) {
    const int w = static_cast<int>(Num(r, "w")), h = static_cast<int>(Num(r, "h"));
    const Rgba col = Col(r, "color");
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    RoundRect(cr, 18, 18, w - 36, h - 36, 40);
    Stroke(cr, kWhite.WithAlpha(0.55), 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double arm = std::min(w, h) * 0.14, inset = 34;
    for (int corner = 0; corner < 4; ++corner) {
        // The low bit of corner selects right and the next one bottom, while dx and dy point back
        // into the picture. Corner 1 is top right: x = w - 34, y = 34, dx = -arm, dy = arm.
        const double x = corner % 2 ? w - inset : inset, y = corner / 2 ? h - inset : inset;
        const double dx = corner % 2 ? -arm : arm, dy = corner / 2 ? -arm : arm;
        // Stroke keeps its path, so without this the next corner would paint over the earlier ones
        // again.
        cairo_new_path(cr);
        cairo_move_to(cr, x, y + dy);
        cairo_line_to(cr, x, y);
        cairo_line_to(cr, x + dx, y);
        // The widest stroke goes first. The 14 pixel colour stroke then covers its middle and
        // leaves a dark rim of (22 - 14) / 2 = 4 pixels on each side.
        Stroke(cr, kShade.WithAlpha(0.25), 22);
        cairo_move_to(cr, x, y + dy);
        cairo_line_to(cr, x, y);
        cairo_line_to(cr, x + dx, y);
        Stroke(cr, col, 14);
        cairo_move_to(cr, x, y + dy * 0.6);
        cairo_line_to(cr, x, y);
        cairo_line_to(cr, x + dx * 0.6, y);
        Stroke(cr, col.Lighter(0.6), 5);
    }
    // the focus mark in the middle
    cairo_new_path(cr);
    Ellipse(cr, w / 2.0, h / 2.0, 26, 26);
    Stroke(cr, kWhite.WithAlpha(0.45), 4);
    Star(cr, w / 2.0, h / 2.0, 10, 4, 4);
    SetColor(cr, kWhite.WithAlpha(0.6));
    cairo_fill(cr);
    return c.Png();
}

// Draws one white icon around (cx, cy), with all measures as shares of s, so it scales with the
// button. The line glyphs start from the empty path set below; RoundRect and Ellipse begin their
// own. An unknown name throws.
void Glyph(cairo_t* cr, const std::string& glyph, double cx, double cy, double s) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_new_path(cr);
    if (glyph == "camera") {
        RoundRect(cr, cx - s * 0.5, cy - s * 0.3, s, s * 0.66, s * 0.14);
        FillFlat(cr, kWhite);
        // The bump reaches from 0.44 s to 0.24 s above the centre and so overlaps the body, whose
        // top is at 0.3 s. Both are opaque white, so no seam shows.
        RoundRect(cr, cx - s * 0.2, cy - s * 0.44, s * 0.4, s * 0.2, s * 0.06);
        FillFlat(cr, kWhite);
        // The lens centre is the middle of the body, which spans -0.3 s to 0.36 s. The smaller
        // white disc leaves a dark ring 0.09 s wide.
        Ellipse(cr, cx, cy + s * 0.03, s * 0.22, s * 0.22);
        SetColor(cr, kShade.WithAlpha(0.55));
        cairo_fill(cr);
        Ellipse(cr, cx, cy + s * 0.03, s * 0.13, s * 0.13);
        FillFlat(cr, kWhite.WithAlpha(0.85));
        Ellipse(cr, cx + s * 0.34, cy - s * 0.17, s * 0.05, s * 0.05);
        SetColor(cr, kShade.WithAlpha(0.4));
        cairo_fill(cr);
    } else if (glyph == "close") {
        cairo_move_to(cr, cx - s * 0.3, cy - s * 0.3);
        cairo_line_to(cr, cx + s * 0.3, cy + s * 0.3);
        // The second cairo_move_to starts a separate line, so one stroke paints both bars.
        cairo_move_to(cr, cx + s * 0.3, cy - s * 0.3);
        cairo_line_to(cr, cx - s * 0.3, cy + s * 0.3);
        Stroke(cr, kWhite, s * 0.16);
    } else if (glyph == "home") {
        cairo_move_to(cr, cx - s * 0.42, cy - s * 0.02);
        cairo_line_to(cr, cx, cy - s * 0.42);
        cairo_line_to(cr, cx + s * 0.42, cy - s * 0.02);
        Stroke(cr, kWhite, s * 0.13);
        RoundRect(cr, cx - s * 0.27, cy - s * 0.08, s * 0.54, s * 0.46, s * 0.06);
        FillFlat(cr, kWhite);
        // The door ends at 0.12 + 0.26 = 0.38 s, the same height as the bottom of the walls at
        // -0.08 + 0.46.
        RoundRect(cr, cx - s * 0.08, cy + s * 0.12, s * 0.16, s * 0.26, s * 0.04);
        SetColor(cr, kShade.WithAlpha(0.4));
        cairo_fill(cr);
    } else if (glyph == "save") {
        cairo_move_to(cr, cx, cy - s * 0.4);
        cairo_line_to(cr, cx, cy + s * 0.12);
        cairo_move_to(cr, cx - s * 0.22, cy - s * 0.08);
        cairo_line_to(cr, cx, cy + s * 0.14);
        cairo_line_to(cr, cx + s * 0.22, cy - s * 0.08);
        Stroke(cr, kWhite, s * 0.13);
        cairo_move_to(cr, cx - s * 0.38, cy + s * 0.18);
        cairo_line_to(cr, cx - s * 0.38, cy + s * 0.38);
        cairo_line_to(cr, cx + s * 0.38, cy + s * 0.38);
        cairo_line_to(cr, cx + s * 0.38, cy + s * 0.18);
        // The arrow is still in the path and is stroked again here, but at 0.12 s it stays within
        // its first stroke of 0.13 s.
        Stroke(cr, kWhite, s * 0.12);
    } else if (glyph == "check") {
        cairo_move_to(cr, cx - s * 0.32, cy + s * 0.02);
        cairo_line_to(cr, cx - s * 0.08, cy + s * 0.26);
        cairo_line_to(cr, cx + s * 0.34, cy - s * 0.24);
        Stroke(cr, kWhite, s * 0.16);
    } else {
        throw std::runtime_error("roundbtn: unknown glyph \"" + glyph + "\"");
    }
}

std::vector<std::uint8_t> RoundButton(const json& r) {
    const int size = static_cast<int>(Num(r, "size"));
    const Rgba col = Col(r, "color");
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    // The 8 pixel margin makes room for the shadow, which is shifted down by 5: for size 200 the
    // radius is 92 and the shadow ends at 100 + 5 + 92 = 197.
    const double cx = size / 2.0, rad = size / 2.0 - 8;
    Ellipse(cr, cx, cx + 5, rad, rad);
    SetColor(cr, kShade.WithAlpha(0.25));
    cairo_fill(cr);
    Ellipse(cr, cx, cx, rad, rad);
    FillSoft(cr, col, cx + rad, cx - rad, 0);
    cairo_new_path(cr);
    // A 6 pixel stroke on a circle 2 pixels smaller runs from rad - 5 to rad + 1, so it covers the
    // edge of the body.
    Ellipse(cr, cx, cx, rad - 2, rad - 2);
    Stroke(cr, kWhite, 6);
    Ellipse(cr, cx - rad * 0.3, cx - rad * 0.45, rad * 0.4, rad * 0.18);
    SetColor(cr, kWhite.WithAlpha(0.3));
    cairo_fill(cr);
    // Drawn after the gloss so that the icon stays clear. A recipe without "glyph" gets the check
    // mark.
    Glyph(cr, r.value("glyph", std::string("check")), cx, cx + 2, rad * 1.05);
    return c.Png();
}

std::vector<std::uint8_t> Cell(const json& r) {
    const int w = static_cast<int>(Num(r, "w")), h = static_cast<int>(Num(r, "h"));
    const Rgba col = Col(r, "color");
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const double radius = std::min(w, h) * 0.22;
    Shadow(cr, 6, 6, w - 12, h - 14, radius);
    RoundRect(cr, 6, 4, w - 12, h - 14, radius);
    FillSoft(cr, col, h - 10, 4, 0);
    cairo_new_path(cr);
    // The inner line keeps 6 pixels from the body on all four sides; its smaller radius follows
    // the corner inwards.
    RoundRect(cr, 12, 10, w - 24, h - 26, radius * 0.8);
    Stroke(cr, kWhite.WithAlpha(0.7), 4);
    return c.Png();
}

std::vector<std::uint8_t> Ring(const json& r) {
    const int w = static_cast<int>(Num(r, "w")), h = static_cast<int>(Num(r, "h"));
    const Rgba col = Col(r, "color");
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const double radius = std::min(w, h) * 0.22;
    // Strokes 26, 20 and 14 wide lie on one another, widest first. Their alpha adds up towards the
    // line, 0.18, then about 0.33, then 0.45, which gives a stepped halo. Nothing fills the
    // middle, so it stays transparent.
    for (int i = 3; i >= 1; --i) {
        RoundRect(cr, 10, 10, w - 20, h - 20, radius);
        Stroke(cr, col.WithAlpha(0.18), 8.0 + i * 6);
    }
    RoundRect(cr, 10, 10, w - 20, h - 20, radius);
    Stroke(cr, col, 9);
    RoundRect(cr, 10, 10, w - 20, h - 20, radius);
    Stroke(cr, kWhite.WithAlpha(0.7), 3);
    // a small star on the top right corner
    Star(cr, w - 26, 26, 20, 8, 4);
    // The gradient limits are the star's own extent, 26 - 20 = 6 to 26 + 20 = 46.
    FillSoft(cr, col.Lighter(0.3), 46, 6, 2);
    return c.Png();
}

std::vector<std::uint8_t> Polaroid(const json& r) {
    const int w = static_cast<int>(Num(r, "w")), h = static_cast<int>(Num(r, "h"));
    const Rgba col = Col(r, "color");
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    Shadow(cr, 10, 10, w - 20, h - 24, 28);
    RoundRect(cr, 10, 8, w - 20, h - 24, 28);
    FillSoft(cr, Rgba::Hex("fffaf4"), h - 16, 8, 0);
    cairo_new_path(cr);
    RoundRect(cr, 10, 8, w - 20, h - 24, 28);
    Stroke(cr, col, 6);
    // tape at the top
    cairo_save(cr);
    // Moving the origin to the middle of the tape first makes the rotation turn it in place. The
    // angle of -0.06 is about 3.4 degrees and lifts the right end, as y points down.
    cairo_translate(cr, w / 2.0, 14);
    cairo_rotate(cr, -0.06);
    RoundRect(cr, -90, -22, 180, 44, 6);
    SetColor(cr, col.Lighter(0.45).WithAlpha(0.85));
    cairo_fill(cr);
    cairo_restore(cr);
    return c.Png();
}

std::vector<std::uint8_t> Rays(const json& r) {
    const int size = static_cast<int>(Num(r, "size"));
    const Rgba col = Col(r, "color");
    const int rays = static_cast<int>(Num(r, "rays"));
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const double cx = size / 2.0;
    cairo_pattern_t* fade = cairo_pattern_create_radial(cx, cx, 0, cx, cx, cx);
    cairo_pattern_add_color_stop_rgba(fade, 0, col.r, col.g, col.b, 0.85);
    cairo_pattern_add_color_stop_rgba(fade, 0.6, col.r, col.g, col.b, 0.35);
    cairo_pattern_add_color_stop_rgba(fade, 1, col.r, col.g, col.b, 0);
    for (int i = 0; i < rays; ++i) {
        // Each ray fills 55% of its share of the circle: with 12 rays the step is 30 degrees, the
        // ray 16.5 and the gap 13.5. With 0 rays the loop is skipped and only the central glow is
        // drawn.
        const double a = i * 2 * M_PI / rays, half = M_PI / rays * 0.55;
        cairo_move_to(cr, cx, cx);
        cairo_arc(cr, cx, cx, cx, a - half, a + half);
        cairo_close_path(cr);
    }
    // All rays form one path and are filled once with a shared gradient, which reaches alpha 0 at
    // the rim so the arcs leave no hard edge.
    cairo_set_source(cr, fade);
    cairo_fill(cr);
    cairo_pattern_destroy(fade);
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cx, 0, cx, cx, cx * 0.5);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
    Ellipse(cr, cx, cx, cx * 0.5, cx * 0.5);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    return c.Png();
}

std::vector<std::uint8_t> Ribbon(const json& r) {
    const int w = static_cast<int>(Num(r, "w")), h = static_cast<int>(Num(r, "h"));
    const Rgba col = Col(r, "color");
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // With h = 200 the tails are 110 long, the strip is 144 high from y = 22, and the tails hang
    // 22 lower, from 44 to 188.
    const double tail = h * 0.55, body = h * 0.72, top = (h - body) / 2 - 6;
    for (int side = 0; side < 2; ++side) {
        const double x = side ? w - tail - 4 : 4, dir = side ? 1 : -1;
        // inner is the end of the tail next to the strip, and dir points outwards from it. The
        // left tail runs from 4 + tail back to 4, the right one from w - tail - 4 to w - 4.
        const double inner = side ? x : x + tail;
        cairo_new_path(cr);
        cairo_move_to(cr, inner, top + 22);
        cairo_line_to(cr, inner + dir * tail, top + 22);
        // This corner lies further in than the two outer ones and cuts the notch into the tail's
        // end.
        cairo_line_to(cr, inner + dir * tail * 0.7, top + 22 + body / 2);
        cairo_line_to(cr, inner + dir * tail, top + 22 + body);
        cairo_line_to(cr, inner, top + 22 + body);
        cairo_close_path(cr);
        FillSoft(cr, col.Darker(0.18), top + 22 + body, top + 22, 0);
    }
    cairo_new_path(cr);
    // The strip begins at 0.6 of a tail and so covers the inner ends of both tails, which then
    // look folded behind it.
    RoundRect(cr, tail * 0.6, top, w - tail * 1.2, body, 18);
    FillSoft(cr, col, top + body, top, 0);
    cairo_new_path(cr);
    RoundRect(cr, tail * 0.6 + 10, top + 8, w - tail * 1.2 - 20, body - 16, 12);
    Stroke(cr, kWhite.WithAlpha(0.55), 3);
    return c.Png();
}

std::vector<std::uint8_t> Shelf(const json& r) {
    const int w = static_cast<int>(Num(r, "w")), h = static_cast<int>(Num(r, "h"));
    const Rgba col = Col(r, "color"), glow = Col(r, "glow");
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    Shadow(cr, 8, 8, w - 16, h - 20, 36);
    RoundRect(cr, 8, 6, w - 16, h - 20, 36);
    FillSoft(cr, Rgba::Hex("fff7fb"), h - 14, 6, 0);
    cairo_save(cr);
    // Keeps the wall, light and stars inside the rounded body. The clip uses up the body's path,
    // so the outline after cairo_restore builds it again.
    cairo_clip(cr);
    // the stage: a coloured wall with a spot of light and a floor ellipse
    cairo_rectangle(cr, 0, 0, w, h * 0.7);
    FillSoft(cr, col.Lighter(0.35), h * 0.7, 0, 0);
    cairo_new_path(cr);
    cairo_pattern_t* spot =
        cairo_pattern_create_radial(w / 2.0, h * 0.3, 0, w / 2.0, h * 0.3, w * 0.5);
    cairo_pattern_add_color_stop_rgba(spot, 0, glow.r, glow.g, glow.b, 0.75);
    cairo_pattern_add_color_stop_rgba(spot, 1, glow.r, glow.g, glow.b, 0);
    cairo_rectangle(cr, 0, 0, w, h * 0.7);
    cairo_set_source(cr, spot);
    cairo_fill(cr);
    cairo_pattern_destroy(spot);
    // The ellipse spans 0.61 h to 0.71 h and so slightly crosses the foot of the wall at 0.7 h.
    Ellipse(cr, w / 2.0, h * 0.66, w * 0.36, h * 0.05);
    SetColor(cr, col.Darker(0.2).WithAlpha(0.35));
    cairo_fill(cr);
    // The seed depends on the size alone, so shelves of equal size have the same stars whatever
    // their colours: 400 x 500 gives 12900.
    Dice d(static_cast<std::uint64_t>(w * 31 + h));
    for (int i = 0; i < 6; ++i) {
        Star(cr, d.Range(w * 0.1, w * 0.9), d.Range(h * 0.06, h * 0.5), 9, 3.5, 4);
        SetColor(cr, kWhite.WithAlpha(0.85));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    RoundRect(cr, 8, 6, w - 16, h - 20, 36);
    Stroke(cr, col, 5);
    return c.Png();
}

}  // namespace

// This list must match the chain in DrawPhotoArt; a name added only there would not be recognised
// here.
bool IsPhotoArt(std::string_view gen) {
    return gen == "viewfinder" || gen == "roundbtn" || gen == "cell" || gen == "ring" ||
           gen == "polaroid" || gen == "rays" || gen == "ribbon" || gen == "shelf";
}

std::vector<std::uint8_t> DrawPhotoArt(const json& r) {
    const std::string gen = r.value("gen", std::string());
    if (gen == "viewfinder") return Viewfinder(r);
    if (gen == "roundbtn") return RoundButton(r);
    if (gen == "cell") return Cell(r);
    if (gen == "ring") return Ring(r);
    if (gen == "polaroid") return Polaroid(r);
    if (gen == "rays") return Rays(r);
    if (gen == "ribbon") return Ribbon(r);
    // The fallback for any remaining "gen", so callers should ask IsPhotoArt first; a wrong name
    // would be treated as a shelf.
    return Shelf(r);
}

}  // namespace bake
