/*
 * Paints one effect picture from a JSON recipe and returns its PNG bytes. DrawEffect reads the
 * recipe, makes a canvas and hands its Cairo context to the painter that the shape name selects.
 * The painters place things as fractions of the canvas size, with y down, and layer from back to
 * front, often with a glow first. Nothing is kept between calls.
 */
#include "tools/bake/EffectArt.h"

#include <cairo.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "tools/bake/Paint.h"

namespace bake {

namespace {

// A radial fade of `c` from the centre (alpha `a0`) to nothing at `radius`.
void RadialGlow(cairo_t* cr, double cx, double cy, double radius, const Rgba& c, double a0) {
    // The middle stop makes the glow drop faster than a straight fade: with a0 = 0.5 the alpha at
    // 35% of the radius is 0.275 instead of 0.325.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, a0);
    cairo_pattern_add_color_stop_rgba(p, 0.35, c.r, c.g, c.b, a0 * 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A fill from `top` to `bottom` over the current path (y down).
void Vertical(cairo_t* cr, double y0, double y1, const Rgba& top, const Rgba& bottom) {
    // The path survives the fill so that the caller can stroke the same outline; a caller that
    // does not must clear it before drawing on.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

const Rgba kWhite{1, 1, 1, 1};

void StarShape(cairo_t* cr, double s) {
    RadialGlow(cr, s / 2, s / 2, s * 0.5, kWhite, 0.35);
    Star(cr, s / 2, s * 0.53, s * 0.42, s * 0.19, 5, M_PI);
    Vertical(cr, s * 0.1, s * 0.9, kWhite, Rgba::Hex("fff1d6"));
    Stroke(cr, Rgba::Hex("ffffff").WithAlpha(0.9), s * 0.02);
    // a highlight on the upper left arm
    Ellipse(cr, s * 0.42, s * 0.4, s * 0.06, s * 0.035);
    FillFlat(cr, kWhite);
}

void SparkleShape(cairo_t* cr, double s) {
    RadialGlow(cr, s / 2, s / 2, s * 0.42, kWhite, 0.5);
    // a four-point glint with curved sides
    const double c = s / 2, r = s * 0.48, w = s * 0.07;
    // Both control points of a side share one spot near the centre, which bends the side inwards.
    // For s = 100 the side from (50, 2) to (98, 50) is pulled towards (57, 43) and passes (61.25,
    // 38.75); a straight side would pass (74, 26).
    cairo_new_path(cr);
    cairo_move_to(cr, c, c - r);
    cairo_curve_to(cr, c + w, c - w, c + w, c - w, c + r, c);
    cairo_curve_to(cr, c + w, c + w, c + w, c + w, c, c + r);
    cairo_curve_to(cr, c - w, c + w, c - w, c + w, c - r, c);
    cairo_curve_to(cr, c - w, c - w, c - w, c - w, c, c - r);
    cairo_close_path(cr);
    FillFlat(cr, kWhite);
}

void GlowShape(cairo_t* cr, double s) {
    RadialGlow(cr, s / 2, s / 2, s / 2, kWhite, 1);
}

void HeartShape(cairo_t* cr, double s) {
    Heart(cr, s / 2, s * 0.52, s * 0.95);
    Vertical(cr, s * 0.1, s * 0.95, kWhite, Rgba::Hex("f3e6ee"));
    Stroke(cr, kWhite, s * 0.02);
    Ellipse(cr, s * 0.33, s * 0.36, s * 0.08, s * 0.05);
    FillFlat(cr, kWhite.WithAlpha(0.95));
}

void RingShape(cairo_t* cr, double s) {
    RadialGlow(cr, s / 2, s / 2, s / 2, kWhite, 0.25);
    cairo_new_path(cr);
    cairo_arc(cr, s / 2, s / 2, s * 0.4, 0, 2 * M_PI);
    Stroke(cr, kWhite.WithAlpha(0.55), s * 0.08);
    cairo_new_path(cr);
    cairo_arc(cr, s / 2, s / 2, s * 0.4, 0, 2 * M_PI);
    Stroke(cr, kWhite, s * 0.03);
}

// A fluffy puff: overlapping round lobes on a flat-ish base, shaded lavender underneath.
void CloudShape(cairo_t* cr, double w, double h) {
    struct Lobe {
        double x, y, r;
    };
    // x is a share of the width, y and r are shares of the height, so the lobes stay round on the
    // wide canvas. Entries 1 and 2 must stay the top lobes, as the highlights pick them by index.
    const Lobe lobes[] = {{0.22, 0.62, 0.2},  {0.40, 0.42, 0.26}, {0.62, 0.38, 0.24},
                          {0.80, 0.58, 0.19}, {0.52, 0.66, 0.24}, {0.30, 0.72, 0.16},
                          {0.70, 0.72, 0.17}};
    cairo_new_path(cr);
    for (const Lobe& l : lobes) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, l.x * w, l.y * h, l.r * h * 1.05, 0, 2 * M_PI);
    }
    // The circles all run the same way, so the winding rule fills their union; even-odd would
    // leave holes where two overlap.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    Vertical(cr, h * 0.12, h * 0.92, kWhite, Rgba::Hex("e9e2f7"));
    cairo_new_path(cr);
    // soft highlights on the upper lobes
    for (const Lobe& l : {lobes[1], lobes[2]}) {
        Ellipse(cr, (l.x - 0.05) * w, (l.y - 0.08) * h, l.r * h * 0.45, l.r * h * 0.3);
        FillFlat(cr, kWhite.WithAlpha(0.8));
    }
}

void CoinShape(cairo_t* cr, double s) {
    RadialGlow(cr, s / 2, s / 2, s / 2, Rgba::Hex("d9f2ff"), 0.6);
    const Rgba blue = Rgba::Hex("5fb8f0");
    // The facets below reuse this gem's box: 0.5 plus or minus 0.39 gives 0.11 and 0.89 across,
    // 0.52 plus or minus 0.33 gives 0.19 and 0.85 down. Change them together.
    Diamond(cr, s / 2, s * 0.52, s * 0.78, s * 0.66);
    FillSoft(cr, blue, s * 0.85, s * 0.19, s * 0.025);
    cairo_new_path(cr);
    // facets: the crown's band and two bright planes
    cairo_move_to(cr, s * 0.11, s * 0.39);
    cairo_line_to(cr, s * 0.89, s * 0.39);
    Stroke(cr, blue.Darker(0.25), s * 0.02);
    cairo_new_path(cr);
    cairo_move_to(cr, s * 0.27, s * 0.19);
    cairo_line_to(cr, s * 0.42, s * 0.39);
    cairo_line_to(cr, s * 0.5, s * 0.19);
    cairo_close_path(cr);
    FillFlat(cr, kWhite.WithAlpha(0.75));
    cairo_new_path(cr);
    cairo_move_to(cr, s * 0.42, s * 0.39);
    cairo_line_to(cr, s * 0.5, s * 0.85);
    cairo_line_to(cr, s * 0.58, s * 0.39);
    cairo_close_path(cr);
    FillFlat(cr, kWhite.WithAlpha(0.35));
    SparkleShape(cr, s * 0.42);
}

}  // namespace

std::vector<std::uint8_t> DrawEffect(const nlohmann::json& r) {
    const std::string url = r.value("url", std::string("?"));
    const std::string shape = r.value("shape", std::string());
    const int size = r.value("size", 0);
    // A recipe without a size reads as 0 and ends here too, before a canvas is made.
    if (size <= 0) throw std::runtime_error(url + ": an effect picture needs a positive \"size\"");
    if (shape == "cloud") {
        // Whole-number division rounds down: size 100 gives a cloud 66 high.
        const int h = size * 2 / 3;
        Canvas c(size, h);
        CloudShape(c.cr(), size, h);
        return c.Png();
    }
    Canvas c(size, size);
    const double s = size;
    if (shape == "star")
        StarShape(c.cr(), s);
    else if (shape == "sparkle")
        SparkleShape(c.cr(), s);
    else if (shape == "glow")
        GlowShape(c.cr(), s);
    else if (shape == "heart")
        HeartShape(c.cr(), s);
    else if (shape == "ring")
        RingShape(c.cr(), s);
    else if (shape == "coin")
        CoinShape(c.cr(), s);
    else
        throw std::runtime_error(url + ": unknown effect shape \"" + shape + "\"");
    return c.Png();
}

}  // namespace bake
