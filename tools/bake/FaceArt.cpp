// Eyes, brows and mouths, drawn on the head bone (the chin at y = 0, the eye line at 98).
#include <cmath>

#include "tools/bake/FigureKit.h"

namespace bake::fig {
namespace {

const Rgba kLash = Rgba::Hex("2a2630");
const double kEyeX = 52, kEyeY = 98;

// The defaults are the round eye, used for kinds that CutOf does not list; "star" and "sparkle"
// are among them and differ just in their highlights. CutOf fills the fields by position, so their
// order here matters.
struct EyeCut {
    double rx = 27, ry = 31;  // the opening
    double lid = 0;           // how far the upper lid comes down (sleepy)
    double lift = 0;          // outer corner raised (cat)
    double iris = 1;          // iris size
};

EyeCut CutOf(const std::string& k) {
    if (k == "almond") return {31, 26, 0, 4, 0.92};
    if (k == "cat") return {29, 27, 0, 11, 0.9};
    if (k == "sleepy") return {28, 29, 13, 0, 0.95};
    return {};
}

// The opening of one eye, outer corner at -x, with the lid line along its top.
void EyeOpening(cairo_t* cr, const EyeCut& e) {
    // With y up, the outer corner sits at 4 + lift and the inner one at 6: a cat eye has 15
    // against 6, a round eye 4 against 6. The lid lowers just the upper curve, so a sleepy eye
    // closes from above and its bottom stays at -ry.
    cairo_new_path(cr);
    cairo_move_to(cr, -e.rx, 4 + e.lift);
    cairo_curve_to(cr, -e.rx + 2, e.ry - e.lid + 4, e.rx - 6, e.ry - e.lid + 2, e.rx, 6);
    cairo_curve_to(cr, e.rx, -e.ry * 0.6, 8, -e.ry, -2, -e.ry);
    cairo_curve_to(cr, -14, -e.ry, -e.rx, -e.ry * 0.5, -e.rx, 4 + e.lift);
    cairo_close_path(cr);
}

// One eye centred on the origin, its outer corner at -x.
void Eye(cairo_t* cr, const ItemLook& look) {
    const std::string& k = look.kind;
    const EyeCut e = CutOf(k);
    EyeOpening(cr, e);
    FillFlat(cr, Rgba::Hex("ffffff"));
    // The opening's path becomes the clip, so the iris, the lid's shadow and the highlights cannot
    // spill over the skin. It holds until the restore below.
    cairo_save(cr);
    cairo_clip(cr);
    // iris: deep at the top under the lid, bright at the bottom
    const double ir = 20 * e.iris, iy = -2;
    Ellipse(cr, 1, iy, ir, ir * 1.24);
    // The gradient runs from the top down, so stop 0 is the dark end. For a round eye ir is 20,
    // the half height 24.8, and the iris spans y = 22.8 to -26.8.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, iy + ir * 1.24, 0, iy - ir * 1.24);
    const Rgba top = look.main.Darker(0.45), mid = look.main, bottom = look.main.Lighter(0.45);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.55, mid.r, mid.g, mid.b, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, 1);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    Line(cr, look.main.Darker(0.5), 2.5);
    Ellipse(cr, 1, iy + 1, ir * 0.48, ir * 0.62);
    SetColor(cr, kLash.Mix(look.main, 0.15));
    cairo_fill(cr);
    // the lid's shadow over the white
    cairo_move_to(cr, -e.rx - 4, e.ry - e.lid - 8);
    cairo_curve_to(cr, -10, e.ry - e.lid + 10, 10, e.ry - e.lid + 10, e.rx + 4, e.ry - e.lid - 6);
    cairo_line_to(cr, e.rx + 4, e.ry + 10);
    cairo_line_to(cr, -e.rx - 4, e.ry + 10);
    cairo_close_path(cr);
    SetColor(cr, look.main.Darker(0.5).WithAlpha(0.18));
    cairo_fill(cr);
    // highlights
    if (k == "star") {
        Star(cr, -7, 9, 10, 4, 4);
        SetColor(cr, Rgba::Hex("ffffff"));
        cairo_fill(cr);
        Star(cr, 8, -12, 5, 2, 4);
        cairo_fill(cr);
    } else {
        Shine(cr, -7, 9, 7.5, 8.5, 0.95);
        Shine(cr, 8, -12, 3.6, 3.6, 0.9);
    }
    if (k == "sparkle") {
        for (auto [x, y, r] : {std::tuple{9.0, 6.0, 4.0}, {-9.0, -13.0, 3.0}}) {
            Star(cr, x, y, r * 1.8, r * 0.5, 4);
            SetColor(cr, Rgba::Hex("ffffff"));
            cairo_fill(cr);
        }
    }
    // Dropping the clip comes before the lashes, which reach outside the opening.
    cairo_restore(cr);
    // the upper lash line, thick towards the outer corner, with a flick
    cairo_new_path(cr);
    // The stroke leaves the inner corner, runs to the outer one and returns along a higher curve.
    // Its control points lie 8 apart on the inner side and 10 on the outer, which thickens it
    // outwards. The flick ends at (-39, 12) on a round eye and at (-41, 26.3) on a cat eye.
    cairo_move_to(cr, e.rx + 1, 5);
    cairo_curve_to(cr, e.rx - 4, e.ry - e.lid + 4, -e.rx + 4, e.ry - e.lid + 6, -e.rx - 3,
                   5 + e.lift);
    cairo_line_to(cr, -e.rx - 12, 12 + e.lift * 1.3);
    cairo_curve_to(cr, -e.rx - 2, e.ry - e.lid + 16, e.rx - 6, e.ry - e.lid + 12, e.rx + 1, 5);
    cairo_close_path(cr);
    SetColor(cr, kLash);
    cairo_fill_preserve(cr);
    Line(cr, kLash, 2);
    for (int i = 0; i < 2; ++i) {
        const double x = -e.rx + 4 + i * 10, y = e.ry - e.lid + 6 - i * 1.5;
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x - 4, y + 6, x - 8, y + 9, x - 12, y + 9);
        Line(cr, kLash, 3);
    }
    // the double lid and a short lower lash
    cairo_move_to(cr, -e.rx + 6, e.ry - e.lid + 15);
    cairo_curve_to(cr, -8, e.ry - e.lid + 24, 10, e.ry - e.lid + 22, e.rx - 6, e.ry - e.lid + 10);
    Line(cr, kLash.WithAlpha(0.35), 2);
    cairo_move_to(cr, -e.rx + 2, -4);
    cairo_curve_to(cr, -e.rx + 6, -e.ry * 0.75, -8, -e.ry - 2, 0, -e.ry - 1);
    Line(cr, kLash.WithAlpha(0.55), 2.5);
}

Rgba BrowColour(const Rgba& iris) {
    return iris.Darker(0.55).Mix(Rgba::Hex("4a3028"), 0.6);
}

}  // namespace

std::vector<Piece> FacePieces(const ItemLook& look) {
    const std::string k = look.kind;
    std::vector<Piece> out;
    // The box centre is raised by 6 because more is drawn above the eye than below it; the shift
    // by -6 inside brings the eyes back to the eye line. The callback holds its own copy of the
    // look, so it may outlive the caller's.
    out.push_back(Make("eyes", 0, kEyeY + 6, 2 * kEyeX + 110, 96, [=](cairo_t* cr) {
        cairo_translate(cr, 0, -6);
        for (double s : {-1.0, 1.0}) {
            cairo_save(cr);
            cairo_translate(cr, s * kEyeX, 0);
            // Eye draws its outer corner at -x, which already suits the eye at -52. The one at +52
            // is flipped, highlights included.
            cairo_scale(cr, -s, 1);
            Eye(cr, look);
            cairo_restore(cr);
        }
    }));
    out.push_back(Make("brows", 0, 150, 2 * kEyeX + 90, 40, [=](cairo_t* cr) {
        // The tilt raises the outer end and lowers the inner one by half as much: a cat brow runs
        // from -9 up to 6, a sleepy one from -4.5 to -3, and the others from -6 to 0.
        const double tilt = k == "cat" ? 6 : k == "sleepy" ? -3 : 0;
        for (double s : {-1.0, 1.0}) {
            cairo_new_path(cr);
            cairo_move_to(cr, s * 24, -6 - tilt * 0.5);
            cairo_curve_to(cr, s * 40, 8, s * 60, 10, s * 76, tilt);
            cairo_curve_to(cr, s * 60, 4, s * 40, 2, s * 24, -6 - tilt * 0.5);
            cairo_close_path(cr);
            SetColor(cr, BrowColour(look.main));
            cairo_fill_preserve(cr);
            Line(cr, BrowColour(look.main), 4);
        }
    }));
    return out;
}

std::vector<Piece> MouthPieces(const ItemLook& look) {
    const Rgba lip = look.main;
    const std::string k = look.kind;
    return {Make("mouth", 0, 34, 90, 56, [=](cairo_t* cr) {
        cairo_new_path(cr);
        const Rgba line = lip.Darker(0.35);
        if (k == "grin" || k == "open") {
            if (k == "open") {
                cairo_move_to(cr, -13, 6);
                cairo_curve_to(cr, -12, -16, 12, -16, 13, 6);
                cairo_curve_to(cr, 8, 10, -8, 10, -13, 6);
            } else {
                cairo_move_to(cr, -24, 8);
                cairo_curve_to(cr, -10, 4, 10, 4, 24, 8);
                cairo_curve_to(cr, 18, -18, -18, -18, -24, 8);
            }
            cairo_close_path(cr);
            FillFlat(cr, Rgba::Hex("8a2c48"));
            cairo_save(cr);
            // The clip cuts the tongue and teeth to the mouth. The open mouth's lower curve gets
            // down to (6 - 6 * 16 + 6) / 8 = -10.5, so of a tongue from -4 to -20 just the top
            // shows.
            cairo_clip_preserve(cr);
            cairo_new_path(cr);
            Ellipse(cr, 0, -12, 14, 8);  // the tongue
            SetColor(cr, Rgba::Hex("f58fa6"));
            cairo_fill(cr);
            if (k == "grin") {
                cairo_rectangle(cr, -24, 0, 48, 10);
                SetColor(cr, Rgba::Hex("ffffff"));
                cairo_fill(cr);
            }
            cairo_restore(cr);
            Line(cr, line, 3);
        } else if (k == "pout") {
            cairo_move_to(cr, -16, 2);
            cairo_curve_to(cr, -10, 12, -4, 8, 0, 5);
            cairo_curve_to(cr, 4, 8, 10, 12, 16, 2);
            cairo_curve_to(cr, 10, -12, -10, -12, -16, 2);
            cairo_close_path(cr);
            FillSoft(cr, lip, -9, 10, 2.5);
            cairo_new_path(cr);
            cairo_move_to(cr, -12, 2);
            cairo_curve_to(cr, -4, 0, 4, 0, 12, 2);
            Line(cr, line, 2);
            Shine(cr, 5, -4, 4, 2, 0.6);
        } else {
            // a closed smile; the smirk lifts one corner
            const double tilt = k == "smirk" ? 8 : 0;
            cairo_move_to(cr, -20, 6 - tilt * 0.4);
            cairo_curve_to(cr, -10, -6, 10, -6, 21, 6 + tilt);
            cairo_curve_to(cr, 10, -1, -10, -1, -20, 6 - tilt * 0.4);
            cairo_close_path(cr);
            FillFlat(cr, lip.Mix(Rgba::Hex("ffffff"), 0.15));
            Line(cr, line, 3.5);
            cairo_move_to(cr, 21, 6 + tilt);
            cairo_line_to(cr, 24, 9 + tilt);
            Line(cr, line, 3);
        }
    })};
}

}  // namespace bake::fig
