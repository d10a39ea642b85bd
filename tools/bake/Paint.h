#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace bake {

// A colour with straight alpha, channels 0..1.
struct Rgba {
    double r = 1, g = 1, b = 1, a = 1;
    // "rrggbb" or "rrggbbaa"; white when the text is not hexadecimal of that length.
    static Rgba Hex(std::string_view hex);
    Rgba Mix(const Rgba& other, double t) const;
    Rgba Lighter(double t) const { return Mix({1, 1, 1, a}, t); }
    Rgba Darker(double t) const { return Mix({0, 0, 0, a}, t); }
    Rgba Grey() const;  // the same luminance, slightly faded: locked looks
    Rgba WithAlpha(double alpha) const { return {r, g, b, alpha}; }
};

// An ARGB32 canvas of width x height pixels, transparent at first.
class Canvas {
  public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // PNG bytes of the canvas; the same drawing always gives the same bytes.
    std::vector<std::uint8_t> Png() const;

  private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Path helpers; each starts a new path.
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
          double turn = 0);
// Heart and Diamond point down in y-down space (pictures); flip y for y-up pieces.
void Heart(cairo_t* cr, double cx, double cy, double size);
void Diamond(cairo_t* cr, double cx, double cy, double w, double h);
// A tapered limb between (0, top) and (0, bottom) with rounded ends; widths at each end.
void Capsule(cairo_t* cr, double top, double bottom, double wTop, double wBottom);

// The house style: a soft vertical gradient of `base` filling the current path, lighter at
// `yTop` and deeper at `yBottom` (user-space y of the shape's top and bottom, whichever way y
// points), then a darker outline `line` wide. Keeps the path for further use.
void FillSoft(cairo_t* cr, const Rgba& base, double yBottom, double yTop, double line = 3);
void FillFlat(cairo_t* cr, const Rgba& c);
// A disc of `c` fading from `alpha` at (x, y) to nothing at `radius`; replaces the current path.
void Glow(cairo_t* cr, double x, double y, double radius, const Rgba& c, double alpha);
void Stroke(cairo_t* cr, const Rgba& c, double width);
void SetColor(cairo_t* cr, const Rgba& c);

// Pattern overlays clipped to the current path: "dots", "stripes", "check", "flowers",
// "sparkle"; "plain" draws nothing. The bounds give the area to cover.
void Pattern(cairo_t* cr, std::string_view kind, const Rgba& c, double x0, double y0, double x1,
             double y1, double scale = 1);

// A small deterministic generator for layout jitter (not for gameplay).
class Dice {
  public:
    explicit Dice(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    double Unit();  // [0, 1)
    double Range(double a, double b) { return a + (b - a) * Unit(); }
    int Int(int a, int b) { return a + static_cast<int>(Unit() * (b - a)); }  // [a, b)

  private:
    std::uint64_t state_;
};

}  // namespace bake
