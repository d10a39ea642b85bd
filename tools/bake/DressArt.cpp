/*
 * Paints eight kinds of picture for the dress screens: sheet, rail, cell, selection ring, badge,
 * round button, pill and card. DrawDressArt wraps the JSON in a Recipe, which fills in defaults
 * and rejects fields of the wrong type, and hands it to the painter that "gen" names. The painter
 * makes its own Canvas, lays shapes from back to front and returns the bytes from Png, with
 * Shadow, Gloss and Icon as shared helpers. Colour, line width, dash and clip stay on the cairo
 * context until they are changed or restored, so the order of calls matters.
 */
#include "tools/bake/DressArt.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <tuple>

#include "tools/bake/Paint.h"

namespace bake {
namespace {

using nlohmann::json;

// A recipe's fields with their defaults; a field of the wrong kind is a recipe error.
struct Recipe {
    // A reference, not a copy: the json must outlive the Recipe, as the parameter of DrawDressArt
    // does.
    const json& r;

    double Size(const char* key, double fallback) const {
        // The const operator[] of the json library must not be used with an absent key, so
        // contains has to come first. A field that is present but null does not get the fallback;
        // it fails the type check and throws.
        if (!r.contains(key)) return fallback;
        if (!r[key].is_number())
            throw std::runtime_error(Where() + ": \"" + key + "\" must be a number");
        return r[key].get<double>();
    }
    Rgba Colour(const char* key, const char* fallback) const {
        // Goes through Text, so a colour that is not a string gives the same error, with the url
        // and the key.
        return Rgba::Hex(Text(key, fallback));
    }
    std::string Text(const char* key, const char* fallback) const {
        if (!r.contains(key)) return fallback;
        if (!r[key].is_string())
            throw std::runtime_error(Where() + ": \"" + key + "\" must be text");
        return r[key].get<std::string>();
    }
    bool Flag(const char* key) const {
        // An absent flag counts as false, so options are off unless the recipe turns them on.
        if (!r.contains(key)) return false;
        if (!r[key].is_boolean())
            throw std::runtime_error(Where() + ": \"" + key + "\" must be true or false");
        return r[key].get<bool>();
    }
    // Prefix for error messages; a recipe without a url still gets one, as "?".
    std::string Where() const { return r.value("url", std::string("?")); }
};

const Rgba kInk = Rgba::Hex("5b3a66");
const Rgba kWhite = Rgba::Hex("ffffff");

void Shadow(cairo_t* cr, double x, double y, double w, double h, double radius, double spread) {
    for (int i = 0; i < 6; ++i) {
        // Six faint layers from the largest to the smallest: a spread of 12 grows them by 12, 10,
        // 8, 6, 4 and 2. Where they all overlap the alphas build up to about 0.19, and towards the
        // rim fewer layers lie on top of each other, which makes the soft edge.
        const double grow = spread * (6 - i) / 6.0;
        // The shift of half the spread pushes the shadow down: with 12 it reaches 6 above the box
        // and 18 below. The radius grows with the layer, so the corners stay concentric.
        RoundRect(cr, x - grow, y - grow + spread * 0.5, w + 2 * grow, h + 2 * grow, radius + grow);
        SetColor(cr, Rgba::Hex("7d4e9e").WithAlpha(0.035));
        cairo_fill(cr);
    }
}

void Gloss(cairo_t* cr, double x, double y, double w, double h, double radius) {
    RoundRect(cr, x + w * 0.08, y + h * 0.06, w * 0.84, h * 0.36, radius * 0.8);
    // The fade ends at 0.42 h, exactly where the shape ends (0.06 + 0.36), so the highlight has no
    // visible lower edge.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h * 0.42);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// --- icons, white, centred at (cx, cy), about s across -------------------------------------

void IconPath(cairo_t* cr, const std::string& icon, double cx, double cy, double s) {
    // Leaves one path for Icon to colour and fill, except for "close", which paints its bars
    // itself.
    cairo_new_path(cr);
    if (icon == "back") {
        cairo_move_to(cr, cx - s * 0.42, cy);
        cairo_line_to(cr, cx - s * 0.02, cy - s * 0.38);
        cairo_line_to(cr, cx - s * 0.02, cy - s * 0.14);
        cairo_line_to(cr, cx + s * 0.4, cy - s * 0.14);
        cairo_line_to(cr, cx + s * 0.4, cy + s * 0.14);
        cairo_line_to(cr, cx - s * 0.02, cy + s * 0.14);
        cairo_line_to(cr, cx - s * 0.02, cy + s * 0.38);
        cairo_close_path(cr);
    } else if (icon == "reset") {
        const double r = s * 0.34;
        // A band 0.16 s thick: out along the larger radius and back along the smaller one. It
        // covers 1.6 pi of the circle and leaves a gap of 0.4 pi.
        cairo_arc(cr, cx, cy, r + s * 0.08, M_PI * 1.15, M_PI * 2.75);
        cairo_arc_negative(cr, cx, cy, r - s * 0.08, M_PI * 2.75, M_PI * 1.15);
        cairo_close_path(cr);
        // The arrowhead sits where the band starts, on its middle line.
        const double ax = cx + r * std::cos(M_PI * 1.15), ay = cy + r * std::sin(M_PI * 1.15);
        cairo_move_to(cr, ax - s * 0.2, ay - s * 0.02);
        cairo_line_to(cr, ax + s * 0.2, ay - s * 0.06);
        cairo_line_to(cr, ax + s * 0.02, ay + s * 0.24);
        cairo_close_path(cr);
    } else if (icon == "close") {
        for (double turn : {M_PI / 4, -M_PI / 4}) {
            // The bar is built in turned coordinates and filled after the restore; its points were
            // already fixed under the rotation. It is filled inside the loop because RoundRect
            // starts a new path and would drop the first bar.
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, turn);
            RoundRect(cr, -s * 0.44, -s * 0.09, s * 0.88, s * 0.18, s * 0.09);
            cairo_restore(cr);
            SetColor(cr, kWhite);
            cairo_fill(cr);
        }
        // Leaves an empty path, so the fill that follows in Icon adds nothing.
        cairo_new_path(cr);
    } else if (icon == "check") {
        cairo_move_to(cr, cx - s * 0.42, cy + s * 0.02);
        cairo_line_to(cr, cx - s * 0.26, cy - s * 0.14);
        cairo_line_to(cr, cx - s * 0.1, cy + s * 0.04);
        cairo_line_to(cr, cx + s * 0.3, cy - s * 0.36);
        cairo_line_to(cr, cx + s * 0.46, cy - s * 0.2);
        cairo_line_to(cr, cx - s * 0.1, cy + s * 0.36);
        cairo_close_path(cr);
    } else if (icon == "play") {
        cairo_move_to(cr, cx - s * 0.26, cy - s * 0.36);
        cairo_line_to(cr, cx + s * 0.38, cy);
        cairo_line_to(cr, cx - s * 0.26, cy + s * 0.36);
        cairo_close_path(cr);
    } else if (icon == "lock") {
        RoundRect(cr, cx - s * 0.34, cy - s * 0.06, s * 0.68, s * 0.5, s * 0.1);
        cairo_new_sub_path(cr);
        // The shackle goes from right to left over the top on the outer radius and back on the
        // inner one. Both ends stop at cy - 0.06 s, the top edge of the body.
        cairo_arc_negative(cr, cx, cy - s * 0.06, s * 0.24, 0, M_PI);
        cairo_line_to(cr, cx - s * 0.13, cy - s * 0.06);
        cairo_arc(cr, cx, cy - s * 0.06, s * 0.13, M_PI, 2 * M_PI);
        cairo_close_path(cr);
    } else if (icon == "diamond") {
        Diamond(cr, cx, cy, s * 0.9, s * 0.78);
    } else if (icon == "crown") {
        cairo_move_to(cr, cx - s * 0.45, cy + s * 0.3);
        cairo_line_to(cr, cx - s * 0.45, cy - s * 0.25);
        cairo_line_to(cr, cx - s * 0.22, cy);
        cairo_line_to(cr, cx, cy - s * 0.4);
        cairo_line_to(cr, cx + s * 0.22, cy);
        cairo_line_to(cr, cx + s * 0.45, cy - s * 0.25);
        cairo_line_to(cr, cx + s * 0.45, cy + s * 0.3);
        cairo_close_path(cr);
    } else if (icon == "save") {
        Heart(cr, cx, cy + s * 0.04, s * 0.9);
    } else if (icon == "undo") {
        // A hooked arrow turning back to the left.
        const double r = s * 0.3, ox = cx + s * 0.04, oy = cy + s * 0.06;
        // Runs from the bottom through the right side to the top, so the hook is open to the left.
        cairo_arc_negative(cr, ox, oy, r + s * 0.08, M_PI * 0.5, -M_PI * 0.5);
        // The arrowhead: its tip lies on the band's middle line at oy - r, and its sides reach
        // 0.26 s above and below it, against 0.08 s for the band.
        cairo_line_to(cr, ox - s * 0.12, oy - r - s * 0.08);
        cairo_line_to(cr, ox - s * 0.12, oy - r - s * 0.26);
        cairo_line_to(cr, ox - s * 0.46, oy - r);
        cairo_line_to(cr, ox - s * 0.12, oy - r + s * 0.26);
        cairo_line_to(cr, ox - s * 0.12, oy - r + s * 0.08);
        cairo_line_to(cr, ox, oy - r + s * 0.08);
        cairo_arc(cr, ox, oy, r - s * 0.08, -M_PI * 0.5, M_PI * 0.5);
        // The lower end of the band goes on 0.2 s to the left before the outline closes.
        cairo_line_to(cr, ox - s * 0.2, oy + r - s * 0.08);
        cairo_line_to(cr, ox - s * 0.2, oy + r + s * 0.08);
        cairo_close_path(cr);
    } else if (icon == "alert") {
        RoundRect(cr, cx - s * 0.09, cy - s * 0.42, s * 0.18, s * 0.54, s * 0.09);
        // Keeps the dot apart from the bar; otherwise cairo_arc would join them with a line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy + s * 0.32, s * 0.11, 0, 2 * M_PI);
    } else if (icon != "none") {
        // "none" is a valid name and leaves the path empty, so only a name that has no branch
        // above gets here.
        throw std::runtime_error("unknown dress icon \"" + icon + "\"");
    }
}

void Icon(cairo_t* cr, const std::string& icon, double cx, double cy, double s, const Rgba& c) {
    if (icon == "random") {
        // Two tilted dice.
        for (int i = 0; i < 2; ++i) {
            cairo_save(cr);
            // The first die sits up and to the left, the second down and to the right. The second
            // is painted later and covers part of the first.
            cairo_translate(cr, cx + (i ? s * 0.18 : -s * 0.16), cy + (i ? s * 0.1 : -s * 0.1));
            cairo_rotate(cr, i ? 0.35 : -0.25);
            const double d = s * (i ? 0.5 : 0.46);
            RoundRect(cr, -d / 2, -d / 2, d, d, d * 0.22);
            SetColor(cr, c);
            // Keeps the path so that the stroke below can outline the same square.
            cairo_fill_preserve(cr);
            SetColor(cr, kInk.WithAlpha(0.25));
            cairo_set_line_width(cr, s * 0.03);
            cairo_stroke(cr);
            const int pips = i ? 3 : 2;
            for (int p = 0; p < pips; ++p) {
                // Spaces the pips along the die's diagonal: three pips give -0.25 d, 0 and 0.25 d,
                // two give -0.25 d and 0.25 d. The die is at the origin here, so t serves as both
                // x and y.
                const double t = pips == 1 ? 0 : (p / double(pips - 1) - 0.5) * d * 0.5;
                cairo_arc(cr, t, t, d * 0.09, 0, 2 * M_PI);
                SetColor(cr, Rgba::Hex("e8577e"));
                cairo_fill(cr);
            }
            cairo_restore(cr);
        }
        return;
    }
    if (icon == "plus") {
        SetColor(cr, c);
        // The bars are filled one by one because the second RoundRect starts a new path.
        RoundRect(cr, cx - s * 0.08, cy - s * 0.4, s * 0.16, s * 0.8, s * 0.08);
        cairo_fill(cr);
        RoundRect(cr, cx - s * 0.4, cy - s * 0.08, s * 0.8, s * 0.16, s * 0.08);
        cairo_fill(cr);
        return;
    }
    if (icon == "hanger") {
        // A clothes hanger with a little heart hanging from its bar.
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy - s * 0.3, s * 0.1, M_PI, M_PI * 2.4);
        cairo_line_to(cr, cx, cy - s * 0.1);
        cairo_line_to(cr, cx + s * 0.46, cy + s * 0.2);
        cairo_line_to(cr, cx - s * 0.46, cy + s * 0.2);
        cairo_close_path(cr);
        // The hanger is an outline, not a filled shape: the round joins and caps soften its
        // corners and ends.
        cairo_set_line_width(cr, s * 0.1);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        SetColor(cr, c);
        cairo_stroke(cr);
        // The colour set for the stroke is still the source, so the heart gets the same one.
        Heart(cr, cx, cy + s * 0.4, s * 0.32);
        cairo_fill(cr);
        return;
    }
    IconPath(cr, icon, cx, cy, s);
    SetColor(cr, c);
    cairo_fill(cr);
}

// --- pictures ----------------------------------------------------------------------------

std::vector<std::uint8_t> Sheet(const Recipe& r) {
    const int w = static_cast<int>(r.Size("w", 1080)), h = static_cast<int>(r.Size("h", 760));
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const double radius = r.Size("radius", 64), top = 18;
    // Rounded top corners only: the sheet runs off the bottom of the screen.
    cairo_new_path(cr);
    // Up the left side, round both upper corners and down the right side; the closing line lies on
    // the bottom edge of the canvas.
    cairo_move_to(cr, 0, h);
    cairo_line_to(cr, 0, top + radius);
    cairo_arc(cr, radius, top + radius, radius, M_PI, 1.5 * M_PI);
    cairo_line_to(cr, w - radius, top);
    cairo_arc(cr, w - radius, top + radius, radius, 1.5 * M_PI, 2 * M_PI);
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    const Rgba base = r.Colour("color", "fff1f5");
    FillSoft(cr, base, h, top, 0);
    Pattern(cr, "sparkle", kWhite.WithAlpha(0.55), 0, top, w, h, 1.4);
    // Drops whatever is left on the current path, so the stroke below draws the rim alone.
    cairo_new_path(cr);
    // A bright rim along the top edge and the grab handle.
    cairo_move_to(cr, radius * 0.6, top + 6);
    cairo_line_to(cr, w - radius * 0.6, top + 6);
    SetColor(cr, kWhite.WithAlpha(0.9));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // A 120 by 12 bar centred across the sheet; a radius of 6, half its height, makes the ends
    // round.
    RoundRect(cr, w / 2.0 - 60, top + 18, 120, 12, 6);
    SetColor(cr, r.Colour("accent", "f7b2c4"));
    cairo_fill(cr);
    return c.Png();
}

std::vector<std::uint8_t> Rail(const Recipe& r) {
    const int w = static_cast<int>(r.Size("w", 180)), h = static_cast<int>(r.Size("h", 700));
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // Fully round ends unless the recipe gives a corner radius (the looks strip's bar).
    const double radius = r.Size("radius", (w - 12) * 0.45);
    RoundRect(cr, 6, 6, w - 12, h - 12, radius);
    FillSoft(cr, r.Colour("color", "f7c6d6"), h - 6, 6, 0);
    // The inner line is 16 pixels narrower than the bar, and 7.2 is 0.45 of that, so it keeps the
    // default proportion: with w = 180 the radii are 75.6 for the bar and 68.4 for the line.
    RoundRect(cr, 14, 14, w - 28, h - 28, radius - 7.2);
    SetColor(cr, kWhite.WithAlpha(0.35));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    return c.Png();
}

// A card: the item cell (square, "size") or a look slot ("w" x "h"). Options: "spot" (a soft
// round backdrop colour in the middle), "dashed" (an empty slot: dashed outline, no gloss) and
// "icon" (drawn in the middle in "ink").
std::vector<std::uint8_t> Cell(const Recipe& r) {
    const double size = r.Size("size", 240);
    // "size" is the fallback for both sides, so "size" alone gives a square and "w" or "h"
    // overrides one side.
    const int w = static_cast<int>(r.Size("w", size)), h = static_cast<int>(r.Size("h", size));
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // Margin and radius follow the shorter side, so a long slot has the same corners as a square
    // cell of that size. For 240 they are 14.4 and 48.
    const double small = std::min(w, h), m = small * 0.06, radius = small * 0.2;
    const double iw = w - 2 * m, ih = h - 2 * m;
    const bool dashed = r.Flag("dashed");
    if (!dashed) Shadow(cr, m, m, iw, ih, radius, m * 0.8);
    RoundRect(cr, m, m, iw, ih, radius);
    FillSoft(cr, r.Colour("color", "fffaf3"), h - m, m, 0);
    if (r.r.contains("spot")) {
        // The glow is larger than the card: in a 240 cell it starts at y = -9.6 while the card
        // starts at 14.4. The clip keeps it inside the rounded card, and the restore lifts the
        // clip before the outline is drawn.
        cairo_save(cr);
        RoundRect(cr, m, m, iw, ih, radius);
        cairo_clip(cr);
        Glow(cr, w / 2.0, h * 0.46, small * 0.5, r.Colour("spot", "ffe3ee"), 0.9);
        cairo_restore(cr);
    }
    RoundRect(cr, m + 2, m + 2, iw - 4, ih - 4, radius - 2);
    SetColor(cr, r.Colour("line", "f3cfdc"));
    cairo_set_line_width(cr, dashed ? 5 : 4);
    if (dashed) {
        // Lengths on and off: 21.6 and 14.4 pixels for a side of 240. The round caps add half the
        // line width at both ends of a dash, so the gaps look about 5 pixels shorter than the
        // number says.
        const double dash[] = {small * 0.09, small * 0.06};
        cairo_set_dash(cr, dash, 2, 0);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    }
    cairo_stroke(cr);
    // A count of zero turns dashing off; otherwise the strokes inside Icon would be dashed as
    // well.
    cairo_set_dash(cr, nullptr, 0, 0);
    if (!dashed) Gloss(cr, m, m, iw, ih, radius);
    const std::string icon = r.Text("icon", "none");
    // Drawn last, so the icon lies on top of the gloss.
    if (icon != "none") Icon(cr, icon, w / 2.0, h / 2.0, small * 0.36, r.Colour("ink", "f2a6c2"));
    return c.Png();
}

// The selection border: a glowing ring over the cell, open in the middle.
std::vector<std::uint8_t> Selected(const Recipe& r) {
    const double edge = r.Size("size", 240);
    const int w = static_cast<int>(r.Size("w", edge)), h = static_cast<int>(r.Size("h", edge));
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const double size = std::min(w, h);
    const double m = size * 0.045, radius = size * 0.21;
    const Rgba ring = r.Colour("color", "ff5f9e");
    // The halo: four faint outlines, each 2.5 pixels further out than the one before. At 6 pixels
    // wide they overlap, so the colour is strongest in the middle of the group and fades to both
    // sides.
    for (int i = 0; i < 4; ++i) {
        RoundRect(cr, m - i * 2.5, m - i * 2.5, w - 2 * m + i * 5, h - 2 * m + i * 5,
                  radius + i * 2.5);
        SetColor(cr, ring.WithAlpha(0.12));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
    RoundRect(cr, m + 3, m + 3, w - 2 * m - 6, h - 2 * m - 6, radius);
    // Runs from the upper left corner to the lower right one, from a lighter shade of the ring
    // colour to orange.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, h);
    const Rgba a = ring.Lighter(0.25), b = Rgba::Hex("ffb36b");
    cairo_pattern_add_color_stop_rgba(g, 0, a.r, a.g, a.b, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, b.r, b.g, b.b, 1);
    cairo_set_source(cr, g);
    cairo_set_line_width(cr, size * 0.035);
    cairo_stroke(cr);
    cairo_pattern_destroy(g);
    // Little sparkles on two corners.
    for (auto [x, y, s] : {std::tuple{m + size * 0.1, m + size * 0.08, size * 0.09},
                           std::tuple{w - m - size * 0.09, h - m - size * 0.12, size * 0.07}}) {
        Star(cr, x, y, s, s * 0.28, 4);
        SetColor(cr, kWhite);
        // Keeps the star's path so that it can be outlined in the ring colour, which sets the
        // white star off from the ring.
        cairo_fill_preserve(cr);
        SetColor(cr, ring);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    return c.Png();
}

// A round badge with an icon: the cell marks.
std::vector<std::uint8_t> Badge(const Recipe& r) {
    const int size = static_cast<int>(r.Size("size", 72));
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const double cx = size / 2.0, rad = size * 0.44;
    // The canvas is square, so cx serves as the y centre too. This shadow disc sits 0.03 of the
    // size lower than the face painted over it, and only a thin crescent shows below.
    cairo_arc(cr, cx, cx + size * 0.02, rad, 0, 2 * M_PI);
    SetColor(cr, Rgba::Hex("7d4e9e").WithAlpha(0.18));
    cairo_fill(cr);
    cairo_arc(cr, cx, cx - size * 0.01, rad, 0, 2 * M_PI);
    FillSoft(cr, r.Colour("color", "ff5f9e"), cx + rad, cx - rad, 0);
    // The ring's middle lies 0.04 of the size inside the face and the line is 0.06 wide, so a rim
    // of 0.01 in the badge colour stays visible outside it.
    cairo_arc(cr, cx, cx - size * 0.01, rad - size * 0.04, 0, 2 * M_PI);
    SetColor(cr, kWhite);
    cairo_set_line_width(cr, size * 0.06);
    cairo_stroke(cr);
    Icon(cr, r.Text("icon", "check"), cx, cx - size * 0.01, size * 0.5, r.Colour("ink", "ffffff"));
    return c.Png();
}

// A round button with an icon: back, reset, random, save, close.
std::vector<std::uint8_t> RoundButton(const Recipe& r) {
    const int size = static_cast<int>(r.Size("size", 150));
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const double cx = size / 2.0, rad = size * 0.42;
    const Rgba base = r.Colour("color", "ff7fb0");
    // A darker disc set lower shows under the face as the button's thickness. Its lowest point is
    // at 0.96 of the size, so it still fits on the canvas.
    cairo_arc(cr, cx, cx + size * 0.04, rad, 0, 2 * M_PI);
    SetColor(cr, base.Darker(0.35).WithAlpha(0.5));
    cairo_fill(cr);
    cairo_arc(cr, cx, cx, rad, 0, 2 * M_PI);
    FillSoft(cr, base, cx + rad, cx - rad, 0);
    cairo_arc(cr, cx, cx, rad - size * 0.035, 0, 2 * M_PI);
    SetColor(cr, kWhite.WithAlpha(0.85));
    cairo_set_line_width(cr, size * 0.04);
    cairo_stroke(cr);
    // Gloss expects a box, so it gets the square around the disc, with the disc's radius as the
    // corner radius.
    Gloss(cr, cx - rad, cx - rad, rad * 2, rad * 2, rad);
    Icon(cr, r.Text("icon", "none"), cx, cx + size * 0.01, size * 0.44, kWhite);
    return c.Png();
}

// A pill button (the popup's price and video buttons), optional icon at its left.
std::vector<std::uint8_t> Pill(const Recipe& r) {
    const int w = static_cast<int>(r.Size("w", 360)), h = static_cast<int>(r.Size("h", 120));
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const Rgba base = r.Colour("color", "ff7fb0");
    // The darker lower edge: the same shape as the face but 6 pixels further down. With h = 120
    // the face runs from 4 to 110 and this one from 10 to 116. A radius of half the height makes
    // the ends half circles.
    RoundRect(cr, 4, 10, w - 8, h - 14, (h - 14) / 2.0);
    SetColor(cr, base.Darker(0.35).WithAlpha(0.55));
    cairo_fill(cr);
    RoundRect(cr, 4, 4, w - 8, h - 14, (h - 14) / 2.0);
    FillSoft(cr, base, h - 10, 4, 0);
    Gloss(cr, 4, 4, w - 8, h - 14, (h - 14) / 2.0);
    const std::string icon = r.Text("icon", "none");
    // (h - 6) / 2 is the middle of the face, not of the canvas: 57 for h = 120, halfway between 4
    // and 110.
    if (icon != "none") Icon(cr, icon, h * 0.55, (h - 6) / 2.0, h * 0.5, kWhite);
    return c.Png();
}

// The popup card: a rounded card with a coloured header band and a ribbon.
std::vector<std::uint8_t> Card(const Recipe& r) {
    const int w = static_cast<int>(r.Size("w", 840)), h = static_cast<int>(r.Size("h", 900));
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const double m = 16, radius = 64, header = r.Size("header", 170);
    Shadow(cr, m, m, w - 2 * m, h - 2 * m, radius, 12);
    RoundRect(cr, m, m, w - 2 * m, h - 2 * m, radius);
    FillSoft(cr, r.Colour("color", "fff6f9"), h - m, m, 0);
    cairo_save(cr);
    // The header is a plain rectangle with square corners; this clip cuts the band and its dots to
    // the card's rounded outline.
    RoundRect(cr, m, m, w - 2 * m, h - 2 * m, radius);
    cairo_clip(cr);
    // The header height counts from the card's top edge, not the canvas: with the default of 170
    // the band ends at y = 186.
    cairo_rectangle(cr, 0, 0, w, m + header);
    FillSoft(cr, r.Colour("accent", "ff8cc0"), m + header, m, 0);
    Pattern(cr, "dots", kWhite.WithAlpha(0.25), 0, 0, w, m + header, 1.2);
    cairo_restore(cr);
    // Drawn after the restore and on top of the header, so the white rim runs unbroken around the
    // whole card.
    RoundRect(cr, m + 4, m + 4, w - 2 * m - 8, h - 2 * m - 8, radius - 4);
    SetColor(cr, kWhite.WithAlpha(0.9));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // The item's stage: a soft round spot under the thumbnail.
    const double spot = r.Size("spotR", w * 0.25);
    // One radius for both directions makes a circle. With the defaults it spans y from 150 to 570;
    // it is painted last, so it covers the header where the two meet.
    Ellipse(cr, w / 2.0, r.Size("spotY", h * 0.4), spot, spot);
    SetColor(cr, r.Colour("spot", "ffe3ee"));
    cairo_fill(cr);
    return c.Png();
}

}  // namespace

// These names must match the branches in DrawDressArt; a new kind has to be added in both places.
bool IsDressArt(std::string_view gen) {
    return gen == "dresssheet" || gen == "dressrail" || gen == "dresscell" || gen == "dresssel" ||
           gen == "dressbadge" || gen == "dressbutton" || gen == "dresspill" || gen == "dresscard";
}

std::vector<std::uint8_t> DrawDressArt(const json& recipe) {
    const Recipe r{recipe};
    const std::string gen = recipe.value("gen", std::string());
    if (gen == "dresssheet") return Sheet(r);
    if (gen == "dressrail") return Rail(r);
    if (gen == "dresscell") return Cell(r);
    if (gen == "dresssel") return Selected(r);
    if (gen == "dressbadge") return Badge(r);
    if (gen == "dressbutton") return RoundButton(r);
    if (gen == "dresspill") return Pill(r);
    if (gen == "dresscard") return Card(r);
    // Also reached when "gen" is missing, since it is then read as an empty string.
    throw std::runtime_error(r.Where() + ": unknown dress picture kind \"" + gen + "\"");
}

}  // namespace bake
