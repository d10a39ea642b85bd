/*
 * Paints the background, dialog card and signal pictures of the panels from a JSON recipe.
 * DrawPanelArt picks a painter by "gen"; the painter reads its sizes and colours, makes a Canvas,
 * paints from back to front and returns PNG bytes. A backdrop passes one Dice by reference through
 * its style painter and Lights, so adding or moving a random draw shifts every later one in that
 * picture. Fills and strokes from Paint.h keep the current path, which is why cairo_new_path
 * stands between many shapes.
 */
#include "tools/bake/PanelArt.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "tools/bake/Paint.h"
#include "tools/bake/RecipeFields.h"

namespace bake {
namespace {

using nlohmann::json;

// Both stops use alpha 1 whatever the recipe colours carry, so the backdrop is opaque from edge to
// edge.
void Gradient(cairo_t* cr, double w, double h, const Rgba& top, const Rgba& bottom) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, 1);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void Lights(cairo_t* cr, Dice& d, int n, double w, double h, const Rgba& c) {
    for (int i = 0; i < n; ++i)
        Glow(cr, d.Range(0, w), d.Range(0, h), d.Range(w * 0.02, w * 0.1), c, d.Range(0.15, 0.5));
}

void MenuBackdrop(cairo_t* cr, double w, double h, Dice& d) {
    const Rgba white = Rgba::Hex("ffffff");
    Glow(cr, w * 0.15, h * 0.18, w * 0.7, white, 0.45);
    Glow(cr, w * 0.9, h * 0.55, w * 0.6, Rgba::Hex("ffd1e3"), 0.5);
    // two ribbons sweeping across the lower half
    for (int i = 0; i < 2; ++i) {
        // With h = 1000 the ribbons start at y = 720 and 810. Each lower edge runs back from right
        // to left, which closes a band 60 thick on the left and 70 on the right. Starting 20
        // pixels outside the canvas hides the ends.
        const double y = h * (0.72 + i * 0.09);
        cairo_new_path(cr);
        cairo_move_to(cr, -20, y);
        cairo_curve_to(cr, w * 0.3, y - h * 0.08, w * 0.6, y + h * 0.06, w + 20, y - h * 0.04);
        cairo_line_to(cr, w + 20, y + h * 0.03);
        cairo_curve_to(cr, w * 0.6, y + h * 0.12, w * 0.3, y - h * 0.02, -20, y + h * 0.06);
        cairo_close_path(cr);
        SetColor(cr, (i == 0 ? Rgba::Hex("ff7fb0") : Rgba::Hex("ffffff")).WithAlpha(0.28));
        cairo_fill(cr);
    }
    Lights(cr, d, 34, w, h, white);
    for (int i = 0; i < 14; ++i) {
        Star(cr, d.Range(0, w), d.Range(0, h * 0.7), w * 0.012, w * 0.004, 4);
        SetColor(cr, white.WithAlpha(0.8));
        cairo_fill(cr);
    }
}

void DressingBackdrop(cairo_t* cr, double w, double h, Dice& d) {
    const Rgba white = Rgba::Hex("ffffff");
    for (int i = 1; i < 9; ++i) {
        // The stripes are centred on ninths of the width and stop at 0.78 h, where the floor
        // begins.
        cairo_rectangle(cr, w * i / 9.0 - w * 0.018, 0, w * 0.036, h * 0.78);
        SetColor(cr, white.WithAlpha(0.1));
        cairo_fill(cr);
    }
    // the floor and a round rug
    cairo_rectangle(cr, 0, h * 0.78, w, h * 0.22);
    FillSoft(cr, Rgba::Hex("b69ad8"), h, h * 0.78, 0);
    cairo_new_path(cr);
    Ellipse(cr, w / 2, h * 0.88, w * 0.4, h * 0.05);
    // The gradient ends match the rug, whose centre 0.88 h and radius 0.05 h span 0.83 h to 0.93
    // h.
    FillSoft(cr, Rgba::Hex("ff9ccc"), h * 0.93, h * 0.83, 0);
    cairo_new_path(cr);
    // the mirror: a golden frame, glass with two shines, bulbs along the top
    const double mx = w * 0.2, my = h * 0.12, mw = w * 0.6, mh = h * 0.5;
    RoundRect(cr, mx, my, mw, mh, w * 0.05);
    FillSoft(cr, Rgba::Hex("f5c46a"), my + mh, my, 4);
    cairo_new_path(cr);
    RoundRect(cr, mx + 22, my + 22, mw - 44, mh - 44, w * 0.035);
    cairo_save(cr);
    // The clip trims the shines to the glass, and keeping the path lets the next call fill that
    // same shape.
    cairo_clip_preserve(cr);
    FillSoft(cr, Rgba::Hex("e6f1ff"), my + mh, my, 0);
    // Each shine is a slanted band 0.18 of the mirror wide whose top is shifted right by 0.3: the
    // first runs from 0.1..0.28 at the bottom to 0.4..0.58 at the top.
    for (double off : {0.1, 0.32}) {
        cairo_new_path(cr);
        cairo_move_to(cr, mx + mw * off, my + mh);
        cairo_line_to(cr, mx + mw * (off + 0.18), my + mh);
        cairo_line_to(cr, mx + mw * (off + 0.48), my);
        cairo_line_to(cr, mx + mw * (off + 0.3), my);
        cairo_close_path(cr);
        SetColor(cr, white.WithAlpha(0.45));
        cairo_fill(cr);
    }
    // The clip must go before the bulbs, because they sit on the frame's top edge, outside the
    // glass.
    cairo_restore(cr);
    cairo_new_path(cr);
    for (int i = 0; i < 7; ++i) {
        // The half step centres each bulb in its seventh of the mirror, so the row has equal
        // margins at both ends.
        const double bx = mx + mw * (i + 0.5) / 7.0;
        Glow(cr, bx, my, w * 0.04, Rgba::Hex("fff1c2"), 0.8);
        cairo_arc(cr, bx, my, w * 0.014, 0, 2 * M_PI);
        FillFlat(cr, Rgba::Hex("fffaf0"));
        cairo_new_path(cr);
    }
    // the rail with a few hangers
    const double rail = w * 0.012;
    RoundRect(cr, w * 0.05, h * 0.678, w * 0.9, rail, rail / 2);
    FillSoft(cr, Rgba::Hex("a27ccf"), h * 0.678 + rail, h * 0.678, 1);
    cairo_new_path(cr);
    for (int i = 0; i < 6; ++i) {
        // Hangers run from 0.14 w to 0.14 + 5 * 0.145 = 0.865 w, inside the rail's 0.05 w to 0.95
        // w.
        const double hx = w * (0.14 + i * 0.145), arm = w * 0.035;
        cairo_move_to(cr, hx - arm, h * 0.7);
        cairo_line_to(cr, hx, h * 0.686);
        cairo_line_to(cr, hx + arm, h * 0.7);
        Stroke(cr, Rgba::Hex("8c66b8"), w * 0.005);
        // Stroke kept the path; without this each hanger would be drawn again with the next one.
        cairo_new_path(cr);
    }
    Lights(cr, d, 22, w, h * 0.7, white);
}

std::vector<std::uint8_t> Backdrop(const json& r) {
    const int w = static_cast<int>(Num(r, "w")), h = static_cast<int>(Num(r, "h"));
    Canvas c(w, h);
    Gradient(c.cr(), w, h, Col(r, "top"), Col(r, "bottom"));
    // The seed loses its fraction before the arithmetic: 3 and 3.9 both give 3 * 17 + 5 = 56.
    Dice d(static_cast<std::uint64_t>(Num(r, "seed")) * 17 + 5);
    const std::string style = r.value("style", std::string());
    if (style == "menu") {
        MenuBackdrop(c.cr(), w, h, d);
    } else if (style == "dressing") {
        DressingBackdrop(c.cr(), w, h, d);
    } else {
        throw std::runtime_error(r.value("url", std::string("?")) + ": unknown backdrop style \"" +
                                 style + "\"");
    }
    return c.Png();
}

std::vector<std::uint8_t> Card(const json& r) {
    const int w = static_cast<int>(Num(r, "w")), h = static_cast<int>(Num(r, "h"));
    const double header = Num(r, "header");
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    RoundRect(cr, 4, 8, w - 8, h - 12, 44);
    SetColor(cr, Rgba::Hex("3b1446").WithAlpha(0.25));
    cairo_fill(cr);
    RoundRect(cr, 4, 4, w - 8, h - 12, 44);
    FillSoft(cr, Rgba::Hex("fff7fb"), h - 8, 4, 0);
    // FillSoft left the body's path in place, so it becomes the clip that rounds the header's top
    // corners. cairo_clip then uses the path up.
    cairo_save(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, w, header);
    FillSoft(cr, Col(r, "color"), header, 0, 0);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, w, header * 0.3);
    SetColor(cr, Rgba::Hex("ffffff").WithAlpha(0.22));
    cairo_fill(cr);
    cairo_restore(cr);
    // The outline is rebuilt and stroked after the clip is lifted; inside the clip the outer half
    // of its 4 pixels would be cut off.
    RoundRect(cr, 4, 4, w - 8, h - 12, 44);
    Stroke(cr, Col(r, "color").Darker(0.1), 4);
    return c.Png();
}

std::vector<std::uint8_t> NoSignal(const json& r) {
    const int size = static_cast<int>(Num(r, "size"));
    const Rgba on = Col(r, "color"), off = Col(r, "off");
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const double cx = size / 2.0, cy = size * 0.78;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 1; i <= 3; ++i) {
        cairo_new_path(cr);
        // Angles of 225 to 315 degrees open the fan upwards, since y points down. For size 200 the
        // radii are 40, 80 and 120 around y = 156.
        cairo_arc(cr, cx, cy, size * 0.2 * i, M_PI * 1.25, M_PI * 1.75);
        Stroke(cr, off, size * 0.08);
    }
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, size * 0.07, 0, 2 * M_PI);
    FillFlat(cr, on);
    cairo_new_path(cr);
    const double x = size * 0.74, y = size * 0.3, s = size * 0.13;
    // The badge is painted over the fan, with a radius of 0.195 of the size, and the white cross
    // goes on top of it.
    cairo_arc(cr, x, y, s * 1.5, 0, 2 * M_PI);
    FillFlat(cr, on);
    cairo_new_path(cr);
    cairo_move_to(cr, x - s * 0.6, y - s * 0.6);
    cairo_line_to(cr, x + s * 0.6, y + s * 0.6);
    cairo_move_to(cr, x + s * 0.6, y - s * 0.6);
    cairo_line_to(cr, x - s * 0.6, y + s * 0.6);
    Stroke(cr, Rgba::Hex("ffffff"), size * 0.05);
    return c.Png();
}

}  // namespace

// Check a name here before calling DrawPanelArt, and extend both together when a kind is added.
bool IsPanelArt(std::string_view gen) {
    return gen == "backdrop" || gen == "card" || gen == "nosignal";
}

std::vector<std::uint8_t> DrawPanelArt(const json& r) {
    const std::string gen = r.value("gen", std::string());
    if (gen == "backdrop") return Backdrop(r);
    if (gen == "card") return Card(r);
    // Any other "gen", even a missing one, ends up here and is not reported as unknown.
    return NoSignal(r);
}

}  // namespace bake
