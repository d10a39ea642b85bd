/*
 * Wraps cairo for the pictures the bake draws: colour arithmetic, a canvas that becomes PNG bytes,
 * shape paths, fills, overlays and a repeatable random source. A caller makes a Canvas, lays a
 * path on its context with a shape helper, paints it with FillSoft, FillFlat or Stroke, and ends
 * with Png. Those three keep the path, so one shape can be filled and then outlined, but a raw
 * cairo call that follows adds to it unless cairo_new_path comes first.
 */
#include "tools/bake/Paint.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace bake {

// Each pair of digits becomes one channel as value / 255, so "ff7fb0" gives about 1, 0.498, 0.69.
// With six digits the fourth slot keeps its initial 1, which makes the colour opaque. A bad digit
// shows up as white and raises no error.
Rgba Rgba::Hex(std::string_view hex) {
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    if (hex.size() != 6 && hex.size() != 8) return {};
    double v[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < hex.size() / 2; ++i) {
        const int hi = nibble(hex[2 * i]), lo = nibble(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return {};
        v[i] = (hi * 16 + lo) / 255.0;
    }
    return {v[0], v[1], v[2], v[3]};
}

// Moves each channel the share t of the way to o: 0.5 mixed with 1 at t = 0.28 gives 0.64. Nothing
// is clamped, so t should stay within 0..1.
Rgba Rgba::Mix(const Rgba& o, double t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

Rgba Rgba::Grey() const {
    const double l = 0.3 * r + 0.59 * g + 0.11 * b;
    // Squeezes the result into a pale band: black gives 0.55 and white 0.95, so the extra 0.03 of
    // blue below still stays under 1.
    const double f = 0.55 + 0.4 * l;
    return {f, f, f + 0.03, a};
}

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    // On failure cairo hands back an error object, not null, so the status can be checked after
    // both objects are made.
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot make a " + std::to_string(width) + "x" +
                                 std::to_string(height) + " canvas");
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

std::vector<std::uint8_t> Canvas::Png() const {
    cairo_surface_flush(surface_);
    std::vector<std::uint8_t> out;
    // cairo takes a plain function pointer, so the lambda captures nothing and reaches the vector
    // through closure. Each chunk is appended in turn.
    auto write = [](void* closure, const unsigned char* data, unsigned int length) {
        auto* v = static_cast<std::vector<std::uint8_t>*>(closure);
        v->insert(v->end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
    };
    if (cairo_surface_write_to_png_stream(surface_, write, &out) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot encode a picture as PNG");
    return out;
}

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Half the shorter side is the largest radius whose corners still fit: w = 100, h = 20, r = 44
    // becomes 10. The straight sides come from cairo_arc, which joins each arc to the one before.
    r = std::min({r, w / 2, h / 2});
    cairo_new_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The scale holds only while the path is built. The path survives cairo_restore, and a later
    // stroke then has the same width all round.
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_close_path(cr);
}

void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
    cairo_new_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Corners lie M_PI / points apart, so 4 points give 8 corners at 45 degrees. With turn 0
        // the first outer corner points towards +y, which is down in a picture.
        const double a = turn + M_PI / 2 + i * M_PI / points;
        const double rad = (i % 2) ? inner : outer;
        const double x = cx + rad * std::cos(a), y = cy + rad * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void Heart(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy + 0.45 * s);
    cairo_curve_to(cr, cx - 0.6 * s, cy + 0.05 * s, cx - 0.55 * s, cy - 0.5 * s, cx, cy - 0.22 * s);
    cairo_curve_to(cr, cx + 0.55 * s, cy - 0.5 * s, cx + 0.6 * s, cy + 0.05 * s, cx, cy + 0.45 * s);
    cairo_close_path(cr);
}

void Diamond(cairo_t* cr, double cx, double cy, double w, double h) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w / 2, cy - h * 0.2);
    cairo_line_to(cr, cx - w * 0.3, cy - h / 2);
    cairo_line_to(cr, cx + w * 0.3, cy - h / 2);
    cairo_line_to(cr, cx + w / 2, cy - h * 0.2);
    cairo_line_to(cr, cx, cy + h / 2);
    cairo_close_path(cr);
}

// Expects y-up space with top above bottom: the first arc bulges towards +y, the second towards
// -y. Each centre is inset by its radius, so the limb ends exactly at top and bottom.
void Capsule(cairo_t* cr, double top, double bottom, double wTop, double wBottom) {
    const double rt = wTop / 2, rb = wBottom / 2;
    cairo_new_path(cr);
    cairo_arc(cr, 0, top - rt, rt, 0, M_PI);
    cairo_arc(cr, 0, bottom + rb, rb, M_PI, 2 * M_PI);
    cairo_close_path(cr);
}

void SetColor(cairo_t* cr, const Rgba& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void FillFlat(cairo_t* cr, const Rgba& c) {
    SetColor(cr, c);
    cairo_fill_preserve(cr);
}

void FillSoft(cairo_t* cr, const Rgba& base, double yBottom, double yTop, double line) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, yTop, 0, yBottom);
    const Rgba top = base.Lighter(0.28), bottom = base.Darker(0.12);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(g, 0.55, base.r, base.g, base.b, base.a);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the gradient, so this one can be dropped.
    cairo_pattern_destroy(g);
    if (line > 0) Stroke(cr, base.Darker(0.35).WithAlpha(0.85 * base.a), line);
}

void Stroke(cairo_t* cr, const Rgba& c, double width) {
    SetColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
}

// s must be above 0, since the loops step by multiples of it. Except for "plain" and empty, the
// caller's path is gone on return, because cairo_restore brings back the clip but not the path;
// build it again to outline the shape.
void Pattern(cairo_t* cr, std::string_view kind, const Rgba& c, double x0, double y0, double x1,
             double y1, double s) {
    if (kind == "plain" || kind.empty()) return;
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    const Rgba soft = c.WithAlpha(0.75);
    if (kind == "dots") {
        const double step = 34 * s;
        int row = 0;
        for (double y = y0; y <= y1; y += step, ++row)
            for (double x = x0 + (row % 2) * step / 2; x <= x1; x += step) {
                Ellipse(cr, x, y, 6 * s, 6 * s);
                SetColor(cr, soft);
                cairo_fill(cr);
            }
    } else if (kind == "stripes") {
        for (double y = y0; y <= y1; y += 36 * s) {
            cairo_rectangle(cr, x0, y, x1 - x0, 13 * s);
            SetColor(cr, soft);
            cairo_fill(cr);
        }
    } else if (kind == "check") {
        const double step = 40 * s;
        for (double x = x0; x <= x1; x += step) {
            cairo_rectangle(cr, x, y0, 12 * s, y1 - y0);
            // Columns and rows are painted separately, so where they cross the alpha builds up to
            // 1 - 0.65 * 0.65, about 0.58.
            SetColor(cr, c.WithAlpha(0.35));
            cairo_fill(cr);
        }
        for (double y = y0; y <= y1; y += step) {
            cairo_rectangle(cr, x0, y, x1 - x0, 12 * s);
            SetColor(cr, c.WithAlpha(0.35));
            cairo_fill(cr);
        }
    } else if (kind == "flowers") {
        // Seeded from the bounds, so the same area gets the same jitter in every bake.
        Dice d(static_cast<std::uint64_t>(x1 * 7 + y1 * 13));
        const double step = 56 * s;
        for (double y = y0; y <= y1; y += step)
            for (double x = x0; x <= x1; x += step) {
                const double fx = x + d.Range(-10, 10) * s, fy = y + d.Range(-10, 10) * s;
                for (int k = 0; k < 5; ++k) {
                    const double a = k * 2 * M_PI / 5;
                    Ellipse(cr, fx + 9 * s * std::cos(a), fy + 9 * s * std::sin(a), 6 * s, 6 * s);
                    SetColor(cr, soft);
                    cairo_fill(cr);
                }
                Ellipse(cr, fx, fy, 4.5 * s, 4.5 * s);
                SetColor(cr, Rgba::Hex("ffe27a"));
                cairo_fill(cr);
            }
    } else if (kind == "sparkle") {
        Dice d(static_cast<std::uint64_t>(x1 * 11 + y1 * 3));
        const double area = (x1 - x0) * (y1 - y0);
        // Dividing by s * s keeps the density in step with the star size: 280 x 200 at s = 1 gives
        // 40 + 3 = 43 stars, and a tiny area still gets 3.
        const int n = static_cast<int>(area / (1400 * s * s)) + 3;
        for (int i = 0; i < n; ++i) {
            const double r = d.Range(4, 11) * s;
            Star(cr, d.Range(x0, x1), d.Range(y0, y1), r, r * 0.35, 4);
            SetColor(cr, c.WithAlpha(d.Range(0.5, 0.95)));
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

// An xorshift64* step. The state must not be zero, as the shifts would keep it there. Dropping 11
// bits leaves 53, as many as a double holds exactly, and dividing by 2^53 keeps the result below
// 1.
double Dice::Unit() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return static_cast<double>((state_ * 0x2545F4914F6CDD1Dull) >> 11) / 9007199254740992.0;
}

void Glow(cairo_t* cr, double x, double y, double radius, const Rgba& c, double alpha) {
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, radius);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, alpha);
    // The rim keeps the colour and loses only alpha, so the fade does not darken. c.a is not used.
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

}  // namespace bake
