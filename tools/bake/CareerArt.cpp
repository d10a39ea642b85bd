/*
 * Paints five kinds of picture from JSON recipes and builds the paths of five symbols.
 * DrawCareerArt picks a painter by the recipe's "gen"; the painter reads its sizes and colours,
 * draws on a Canvas of its own and returns the bytes from Png. Shapes go on from back to front, so
 * the order of the fills decides what covers what. CareerSymbol stands apart: it leaves a path on
 * the caller's context and paints nothing itself.
 */
#include "tools/bake/CareerArt.h"

#include <cmath>
#include <stdexcept>

#include "tools/bake/Paint.h"
#include "tools/bake/RecipeFields.h"

namespace bake {
namespace {

using nlohmann::json;

std::vector<std::uint8_t> WorldSea(const json& r) {
    const int w = static_cast<int>(Num(r, "w")), h = static_cast<int>(Num(r, "h"));
    const Rgba top = Col(r, "top"), bottom = Col(r, "bottom");
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, 1);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    // cairo_set_source took its own reference to the gradient, so this gives up only the one from
    // the create call.
    cairo_pattern_destroy(g);
    // Waves, islands and glows draw from this one sequence in turn, so adding or removing a draw
    // moves whatever is placed after it.
    Dice d(static_cast<std::uint64_t>(Num(r, "seed")));
    // soft wave lines
    for (int i = 0; i < 26; ++i) {
        const double y = d.Range(0, h), x = d.Range(-50, w), len = d.Range(60, 160);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        // The first curve bends up and then down over three quarters of the length; the second
        // adds a small lift over the rest and ends level with the start.
        cairo_curve_to(cr, x + len * 0.25, y - 10, x + len * 0.5, y + 10, x + len * 0.75, y);
        cairo_curve_to(cr, x + len * 0.85, y - 6, x + len * 0.95, y - 4, x + len, y);
        SetColor(cr, Rgba::Hex("ffffff").WithAlpha(0.35));
        cairo_set_line_width(cr, 5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    // small sandy islands along the edges
    for (int i = 0; i < 7; ++i) {
        // Even turns go to the left edge and odd ones to the right, which gives four islands on
        // the left and three on the right.
        const bool left = i % 2 == 0;
        // With w = 1000 the centres lie between -40 and 120 or between 880 and 1040, so the middle
        // stays open and some islands are cut by the edge.
        const double cx = left ? d.Range(-40, w * 0.12) : d.Range(w * 0.88, w + 40);
        const double cy = d.Range(0.05, 0.95) * h, rx = d.Range(70, 140), ry = rx * 0.6;
        // Three ellipses from back to front: a pale rim 14 wider and 12 taller on each side than
        // the sand, the sand itself, and a smaller green top set slightly higher.
        Ellipse(cr, cx, cy, rx + 14, ry + 12);
        SetColor(cr, Rgba::Hex("ffffff").WithAlpha(0.35));
        cairo_fill(cr);
        Ellipse(cr, cx, cy, rx, ry);
        FillSoft(cr, Rgba::Hex("f7e3b0"), cy + ry, cy - ry, 0);
        Ellipse(cr, cx, cy - ry * 0.1, rx * 0.7, ry * 0.6);
        FillSoft(cr, Rgba::Hex("8fdcc2"), cy + ry * 0.5, cy - ry * 0.7, 0);
    }
    for (int i = 0; i < 14; ++i) {
        Glow(cr, d.Range(0, w), d.Range(0, h), d.Range(40, 120), Rgba::Hex("ffffff"),
             d.Range(0.1, 0.3));
    }
    return c.Png();
}

void Plinth(cairo_t* cr, double x, double y, double w, double h, const Rgba& c, double rank) {
    RoundRect(cr, x, y, w, h, 18);
    FillSoft(cr, c, y + h, y, 4);
    cairo_new_path(cr);
    // A pale strip 10 pixels in from the sides and the top, which reads as light on the upper
    // edge.
    RoundRect(cr, x + 10, y + 10, w - 20, 16, 8);
    SetColor(cr, Rgba{1, 1, 1, 0.35});
    cairo_fill(cr);
    // stars count the place: three on the top step, two and one beside it
    for (int i = 0; i < rank; ++i) {
        // Centres the row of stars on the plinth at 46 pixel steps: rank 3 gives offsets of -46, 0
        // and 46, rank 2 gives -23 and 23.
        const double sx = x + w / 2 + (i - (rank - 1) / 2.0) * 46;
        cairo_new_path(cr);
        Star(cr, sx, y + h * 0.45, 20, 9, 5, M_PI);
        FillFlat(cr, Rgba::Hex("ffffff"));
    }
}

std::vector<std::uint8_t> Podium(const json& r) {
    const int w = static_cast<int>(Num(r, "w")), h = static_cast<int>(Num(r, "h"));
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // With w = 600 a plinth is 188 wide and they stand at 6, 206 and 406, with gaps of 12 between
    // them.
    const double pw = w / 3.0 - 12;
    Plinth(cr, 6, h * 0.38, pw, h * 0.62 - 4, Rgba::Hex("b9c3d6"), 2);
    Plinth(cr, w - pw - 6, h * 0.52, pw, h * 0.48 - 4, Rgba::Hex("e3a77a"), 1);
    Plinth(cr, (w - pw) / 2, h * 0.18, pw, h * 0.82 - 4, Rgba::Hex("f5c84c"), 3);
    return c.Png();
}

std::vector<std::uint8_t> LightBar(const json& r) {
    const int w = static_cast<int>(Num(r, "w")), h = static_cast<int>(Num(r, "h"));
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // The gradient runs sideways, clear at both canvas edges and brightest in the middle.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 0.85);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    // A leaning four-sided shape, 65 percent of the width at both ends: with w = 200 the top runs
    // from 70 to 200 and the bottom from 0 to 130.
    cairo_move_to(cr, w * 0.35, 0);
    cairo_line_to(cr, w, 0);
    cairo_line_to(cr, w * 0.65, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    return c.Png();
}

std::vector<std::uint8_t> Ribbon(const json& r) {
    const int w = static_cast<int>(Num(r, "w")), h = static_cast<int>(Num(r, "h"));
    const Rgba col = Col(r, "color");
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // With h = 100 the band is 62 high and starts at 19; the tails reach lower, to 96, and show
    // beneath it.
    const double band = h * 0.62, top = (h - band) / 2, tail = w * 0.14;
    for (int side = 0; side < 2; ++side) {
        // dir mirrors the outline, so one list of points serves both ends. The tail reaches 1.6
        // tail inwards while the band starts at tail, so the band, painted later, hides the inner
        // end.
        const double x0 = side == 0 ? 4 : w - 4, dir = side == 0 ? 1 : -1;
        cairo_new_path(cr);
        cairo_move_to(cr, x0, top + band * 0.35);
        cairo_line_to(cr, x0 + dir * tail * 1.6, top + band * 0.35);
        cairo_line_to(cr, x0 + dir * tail * 1.6, h - 4);
        cairo_line_to(cr, x0, h - 4);
        // The notch: a point pulled inwards at half the tail's height, which gives the end its two
        // tips.
        cairo_line_to(cr, x0 + dir * tail * 0.55,
                      top + band * 0.35 + (h - 4 - top - band * 0.35) / 2);
        cairo_close_path(cr);
        FillSoft(cr, col.Darker(0.2), h, top, 3);
    }
    cairo_new_path(cr);
    RoundRect(cr, tail, top, w - 2 * tail, band, band * 0.25);
    FillSoft(cr, col, top + band, top, 4);
    cairo_new_path(cr);
    RoundRect(cr, tail + 16, top + 10, w - 2 * tail - 32, band * 0.22, band * 0.1);
    SetColor(cr, Rgba{1, 1, 1, 0.35});
    cairo_fill(cr);
    return c.Png();
}

std::vector<std::uint8_t> Pin(const json& r) {
    const int size = static_cast<int>(Num(r, "size"));
    const Rgba col = Col(r, "color");
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const double cx = size / 2.0, rr = size * 0.3, cy = size * 0.36;
    cairo_new_path(cr);
    // Angles grow clockwise here because y points down. The arc goes from the lower left over the
    // top to the lower right; the line to the tip and the closing line form the straight sides.
    cairo_arc(cr, cx, cy, rr, M_PI * 0.8, M_PI * 2.2);
    cairo_line_to(cr, cx, size * 0.94);
    cairo_close_path(cr);
    FillSoft(cr, col, size * 0.94, cy - rr, 4);
    cairo_new_path(cr);
    Heart(cr, cx, cy + size * 0.02, rr * 1.1);
    FillFlat(cr, Rgba::Hex("ffffff"));
    return c.Png();
}

// A rounded rectangle added to the current path as a sub-path (RoundRect starts a new path).
void AddRoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Without a new sub-path cairo_arc would draw a line from the current point to the start of
    // the arc.
    cairo_new_sub_path(cr);
    // The corners run clockwise, so overlapping rectangles add up under the winding rule and fill
    // as one shape.
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

// A five-pointed star added to the current path as a sub-path, point up.
void AddStar(cairo_t* cr, double cx, double cy, double outer, double inner) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart, starting straight up and switching between the outer and
        // the inner radius.
        const double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 == 0 ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

}  // namespace

// The caller paints the path. "lock", "hand" and "stamp" also set the fill rule, which stays on
// the context after the return; "tick" and "plane" are single outlines that need no particular
// rule.
bool CareerSymbol(cairo_t* cr, const std::string& name, double cx, double cy, double s) {
    if (name == "lock") {
        cairo_new_path(cr);
        AddRoundRect(cr, cx - s * 0.36, cy - s * 0.05, s * 0.72, s * 0.52, s * 0.1);
        cairo_new_sub_path(cr);
        // The shackle goes over the top on the outer radius and back on the inner one. Its legs
        // end at cy, a little below the top of the body at cy - 0.05 s, so no gap shows.
        cairo_arc(cr, cx, cy - s * 0.08, s * 0.25, M_PI, 2 * M_PI);
        cairo_line_to(cr, cx + s * 0.25, cy);
        cairo_line_to(cr, cx + s * 0.14, cy);
        cairo_arc_negative(cr, cx, cy - s * 0.08, s * 0.14, 2 * M_PI, M_PI);
        cairo_line_to(cr, cx - s * 0.14, cy);
        cairo_line_to(cr, cx - s * 0.25, cy);
        cairo_close_path(cr);
        // The legs overlap the body; an even-odd fill would cut holes there.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        return true;
    }
    if (name == "tick") {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - s * 0.42, cy + s * 0.02);
        cairo_line_to(cr, cx - s * 0.26, cy - s * 0.14);
        cairo_line_to(cr, cx - s * 0.1, cy + s * 0.04);
        cairo_line_to(cr, cx + s * 0.3, cy - s * 0.38);
        cairo_line_to(cr, cx + s * 0.46, cy - s * 0.22);
        cairo_line_to(cr, cx - s * 0.1, cy + s * 0.36);
        cairo_close_path(cr);
        return true;
    }
    if (name == "plane") {
        // drawn nose up, then turned 45 degrees to the upper right
        cairo_new_path(cr);
        // The path is not part of the state that save and restore handle, and its points are fixed
        // under the matrix in force when they are added. The outline therefore stays turned after
        // the restore.
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, M_PI / 4);
        const double u = s;
        cairo_move_to(cr, 0, -u * 0.5);
        cairo_curve_to(cr, u * 0.07, -u * 0.45, u * 0.07, -u * 0.3, u * 0.07, -u * 0.14);
        cairo_line_to(cr, u * 0.46, u * 0.06);
        cairo_line_to(cr, u * 0.46, u * 0.16);
        cairo_line_to(cr, u * 0.07, u * 0.06);
        cairo_line_to(cr, u * 0.06, u * 0.32);
        cairo_line_to(cr, u * 0.18, u * 0.42);
        cairo_line_to(cr, u * 0.18, u * 0.5);
        cairo_line_to(cr, 0, u * 0.44);
        cairo_line_to(cr, -u * 0.18, u * 0.5);
        cairo_line_to(cr, -u * 0.18, u * 0.42);
        cairo_line_to(cr, -u * 0.06, u * 0.32);
        cairo_line_to(cr, -u * 0.07, u * 0.06);
        cairo_line_to(cr, -u * 0.46, u * 0.16);
        cairo_line_to(cr, -u * 0.46, u * 0.06);
        cairo_line_to(cr, -u * 0.07, -u * 0.14);
        cairo_curve_to(cr, -u * 0.07, -u * 0.3, -u * 0.07, -u * 0.45, 0, -u * 0.5);
        cairo_close_path(cr);
        cairo_restore(cr);
        return true;
    }
    if (name == "hand") {
        cairo_new_path(cr);
        // the pointing finger, the fist with its folded fingers, and the thumb
        AddRoundRect(cr, cx - s * 0.12, cy - s * 0.5, s * 0.22, s * 0.56, s * 0.11);
        AddRoundRect(cr, cx - s * 0.3, cy - s * 0.06, s * 0.62, s * 0.52, s * 0.18);
        AddRoundRect(cr, cx + s * 0.06, cy - s * 0.1, s * 0.2, s * 0.3, s * 0.1);
        AddRoundRect(cr, cx - s * 0.46, cy - s * 0.02, s * 0.24, s * 0.32, s * 0.12);
        // The four parts overlap, and the winding rule joins them into one silhouette.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        return true;
    }
    if (name == "stamp") {
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, s * 0.5, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, cx, cy, s * 0.42, 2 * M_PI, 0);
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, s * 0.36, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
        AddStar(cr, cx, cy, s * 0.26, s * 0.11);
        // Counting inwards, the rule fills the ring from 0.5 to 0.42 s, leaves the gap down to
        // 0.36 s empty, fills the inner disc and cuts the star out of it.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        return true;
    }
    return false;
}

// These names must match the branches in DrawCareerArt; a new kind has to be added in both places.
bool IsCareerArt(std::string_view gen) {
    return gen == "worldsea" || gen == "podium" || gen == "lightbar" || gen == "ribbon" ||
           gen == "pin";
}

std::vector<std::uint8_t> DrawCareerArt(const json& r) {
    // A missing "gen" becomes an empty string, which matches no branch and ends in the throw
    // below.
    const std::string gen = r.value("gen", std::string());
    if (gen == "worldsea") return WorldSea(r);
    if (gen == "podium") return Podium(r);
    if (gen == "lightbar") return LightBar(r);
    if (gen == "ribbon") return Ribbon(r);
    if (gen == "pin") return Pin(r);
    throw std::runtime_error(r.value("url", std::string("?")) + ": unknown picture kind \"" + gen +
                             "\"");
}

}  // namespace bake
