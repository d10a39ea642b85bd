// Hair in three layers on the head bone: the back mass behind the body ("hair_back"), the
// fringe and the locks that fall in front ("hair_front") and the crown ("hair_top", which a hat
// hides, so the fringe runs up under the brim).
#include <cmath>

#include "tools/bake/FigureKit.h"

namespace bake::fig {
namespace {

// Groups the kinds that share the tall back piece. "curly" counts as long for the size of the
// pieces, but BackMass draws it on a path of its own and HairPieces gives it no front locks, so
// callers pair this test with a check for "curly" where that matters.
bool IsLong(const std::string& k) {
    return k == "long" || k == "waves" || k == "curly";
}

// The glossy band across the crown.
void Gloss(cairo_t* cr, double y, double half) {
    // Both edges start and end at the same two points, so the band tapers to nothing at its ends.
    // For y = 296 and half = 90 the tips lie at 286, while the middle spans about 295 to 304.
    cairo_new_path(cr);
    cairo_move_to(cr, -half, y - 10);
    cairo_curve_to(cr, -half * 0.5, y + 14, half * 0.5, y + 14, half, y - 10);
    cairo_curve_to(cr, half * 0.5, y + 2, -half * 0.5, y + 2, -half, y - 10);
    cairo_close_path(cr);
    SetColor(cr, Rgba{1, 1, 1, 0.32});
    cairo_fill(cr);
}

// Fine strands drawn over a mass, from the crown down.
void Strands(cairo_t* cr, const Rgba& c, double x, double top, double bottom, double sway) {
    // y grows upwards here, so `top` is the larger value and the control points sit 40% and 70% of
    // the way down. The strand ends 1.2 * sway to the side, and a negative sway mirrors it.
    // move_to does not clear the path, so callers must not leave one pending.
    cairo_move_to(cr, x, top);
    cairo_curve_to(cr, x + sway, top - (top - bottom) * 0.4, x + sway * 0.4,
                   top - (top - bottom) * 0.7, x + sway * 1.2, bottom);
    Line(cr, c.Darker(0.28).WithAlpha(0.55), 2.5);
}

// Draws in head coordinates, with the top of the head near y = 326, and picks one of three
// outlines: curls, long or waves, and a short cap for every other kind, unknown ones included.
// HairPieces must give it a box that reaches below the chosen outline.
void BackMass(cairo_t* cr, const ItemLook& look) {
    const std::string& k = look.kind;
    const Rgba c = look.main.Darker(0.08);
    cairo_new_path(cr);
    if (k == "curly") {
        // a cloud of curls round the head down to the shoulders
        for (int i = 0; i < 22; ++i) {
            // The angles run from -0.42 pi to 1.42 pi, which leaves a gap at the bottom, under the
            // neck. The sine on the radius varies the curls between 38 and 54 without random
            // numbers, so each bake comes out alike.
            const double a = M_PI * (-0.42 + 1.84 * i / 21.0);
            const double x = 176 * std::cos(a), y = 110 + 220 * std::sin(a);
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, 46 + 8 * std::sin(i * 1.7), 0, 2 * M_PI);
        }
        // Fills the middle of the ring. The scale makes an ellipse of the unit circle, and the
        // restore comes before the fill because cairo keeps the path but drops the scale. The new
        // sub path stops a line being drawn from the last curl.
        cairo_new_sub_path(cr);
        cairo_save(cr);
        cairo_translate(cr, 0, 110);
        cairo_scale(cr, 176, 220);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        FillMass(cr, c, -150, 340);
        for (int i = 0; i < 14; ++i) {
            const double a = M_PI * (-0.3 + 1.6 * i / 13.0);
            const double x = 150 * std::cos(a), y = 110 + 190 * std::sin(a);
            // Open arcs inside the cloud hint at single curls. Each is stroked on its own, since
            // cairo_arc would otherwise join it to the end of the one before.
            cairo_arc(cr, x, y, 18, M_PI * 0.1, M_PI * 1.2);
            Line(cr, c.Darker(0.25).WithAlpha(0.5), 3);
        }
        return;
    }
    if (IsLong(k)) {
        const double bottom = k == "waves" ? -300 : -330;
        cairo_move_to(cr, 0, 326);
        cairo_curve_to(cr, 120, 326, 152, 240, 150, 140);
        if (k == "waves") {
            // Each pass goes down 100 units, from y to y - 100, so four passes end at (172, -300),
            // exactly the `bottom` of this kind. Changing the count or the step means changing
            // `bottom` too.
            for (int i = 0; i < 4; ++i) {
                const double y = 100 - i * 100;
                cairo_curve_to(cr, 175, y - 30, 150, y - 60, 172, y - 100);
            }
        } else {
            cairo_curve_to(cr, 150, 20, 170, -160, 168, bottom + 20);
        }
        cairo_curve_to(cr, 120, bottom - 14, 60, bottom + 10, 0, bottom);
        cairo_curve_to(cr, -60, bottom + 10, -120, bottom - 14, -168, bottom + 20);
        if (k == "waves") {
            // The left side is traced upwards, so the index runs backwards and each pass ends at
            // its own y: -200, -100, 0, then 100, where the curve to the crown takes over.
            for (int i = 3; i >= 0; --i) {
                const double y = 100 - i * 100;
                cairo_curve_to(cr, -150, y - 60, -175, y - 30, -150, y);
            }
            cairo_curve_to(cr, -152, 240, -120, 326, 0, 326);
        } else {
            cairo_curve_to(cr, -170, -160, -150, 20, -150, 140);
            cairo_curve_to(cr, -152, 240, -120, 326, 0, 326);
        }
        cairo_close_path(cr);
        FillMass(cr, c, bottom, 326);
        for (double x : {-130.0, -110.0, 110.0, 130.0})
            Strands(cr, c, x, 150, bottom + 60, x > 0 ? 12 : -12);
        return;
    }
    // short styles: a cap that ends at the jaw (bob) or at the nape
    const double low = k == "bob" ? 0 : k == "pixie" ? 96 : 70;
    const double half = k == "bob" ? 150 : 140;
    cairo_move_to(cr, 0, 326);
    cairo_curve_to(cr, 118, 326, half, 250, half, 160);
    cairo_curve_to(cr, half, 90, half - 4, low + 30, half - 24, low);
    cairo_curve_to(cr, 60, low - 10, -60, low - 10, -half + 24, low);
    cairo_curve_to(cr, -half + 4, low + 30, -half, 90, -half, 160);
    cairo_curve_to(cr, -half, 250, -118, 326, 0, 326);
    cairo_close_path(cr);
    FillMass(cr, c, low, 326);
}

// A hanging tail (ponytail, twintail), root at the origin, swinging out to `s` (+1 right).
void Tail(cairo_t* cr, const Rgba& c, double s, double length) {
    // Only x is multiplied by `s`, so -1 gives an exact mirror image. Lengths count down from the
    // root: with 500 the tip ends at -480. The caller sets the root and the tilt through the cairo
    // matrix before the call.
    cairo_new_path(cr);
    const double l = length;
    // full at the top, narrowing, the end curling back in
    cairo_move_to(cr, 0, 26);
    cairo_curve_to(cr, s * 80, 34, s * 108, -l * 0.25, s * 90, -l * 0.55);
    cairo_curve_to(cr, s * 78, -l * 0.8, s * 40, -l * 0.99, s * 2, -l * 0.96);
    cairo_curve_to(cr, -s * 16, -l * 0.94, -s * 18, -l * 0.84, -s * 2, -l * 0.8);
    cairo_curve_to(cr, s * 26, -l * 0.8, s * 40, -l * 0.62, s * 26, -l * 0.45);
    cairo_curve_to(cr, s * 14, -l * 0.3, -s * 20, -l * 0.1, -s * 22, 8);
    cairo_close_path(cr);
    FillMass(cr, c, -l, 30);
    Strands(cr, c, s * 20, 0, -l * 0.6, s * 34);
    Strands(cr, c, s * 44, -10, -l * 0.45, s * 26);
    Shine(cr, s * 44, -l * 0.2, 10, 40, 0.22);
}

// The translation comes before the rotation, so the band turns about its own centre at (x, y).
void Tie(cairo_t* cr, double x, double y, double angle) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    RoundRect(cr, -24, -11, 48, 22, 11);
    FillSoft(cr, Rgba::Hex("e8577e"), -11, 11, 2.5);
    cairo_new_path(cr);
    Shine(cr, -8, 4, 8, 3, 0.5);
    cairo_restore(cr);
}

// A braid from its root down to `length`, its links alternating.
void Braid(cairo_t* cr, const Rgba& c, double length, double sway) {
    const int n = 10;
    // Links are painted from the tip up, so each one overlaps the link below it. At length 360
    // they sit 40 apart and are 48 to 68 tall before tilting, which leaves no gaps.
    for (int i = n - 1; i >= 0; --i) {
        const double t = i / static_cast<double>(n - 1);
        const double y = -t * length, x = sway * std::sin(t * 2.2);
        const double r = 34 - 10 * t;
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, x + (i % 2 ? 8 : -8), y);
        cairo_rotate(cr, i % 2 ? 0.6 : -0.6);
        Ellipse(cr, 0, 0, r * 0.62, r);
        // Undoes the link's shift and tilt before the fill, because y - r and y + r are measured
        // from the braid's root.
        cairo_restore(cr);
        FillSoft(cr, c, y - r, y + r, 3);
        cairo_new_path(cr);
    }
    // the tuft under the tie
    LockPath(cr, sway * std::sin(2.2), -length - 10, sway * std::sin(2.2) + 4, -length - 58, 34, 6);
    FillMass(cr, c, -length - 58, -length - 10);
    Tie(cr, sway * std::sin(2.2), -length - 14, 0);
}

// The fringe: a band over the forehead running up under the crown, and locks hanging from it.
void Fringe(cairo_t* cr, const ItemLook& look) {
    const std::string& k = look.kind;
    const Rgba c = look.main;
    // The dome, the bangs and the side locks below gather in one path, and the single FillMass at
    // the end colours them together, so no seams show between locks.
    DomePath(cr, 136, 168, 300, -72);
    if (k == "bob" || k == "long" || k == "twintails") {
        // straight bangs
        for (int i = 0; i < 7; ++i) {
            // Seven roots from -96 to 96. The first three tips lean left and the rest right, and
            // every second tip hangs 8 lower, so the edge is not a ruler line.
            const double x = -96 + i * 32;
            LockPath(cr, x, 262, x + (i < 3 ? -4 : 4), 170 - (i % 2) * 8, 44, i < 3 ? 4 : -4);
        }
    } else if (k == "pixie" || k == "side" || k == "ponytail") {
        // swept to the right of the picture
        for (int i = 0; i < 6; ++i) {
            // Roots run from -110 to 60 and the shift grows from 44 to 74, so the tips fan out
            // from -66 to 134 while rising from 172 to 197. A pixie's tips hang 8 lower.
            const double x = -110 + i * 34;
            LockPath(cr, x, 272, x + 44 + i * 6, 172 + i * 5 - (k == "pixie" ? 8 : 0), 52, -14);
        }
    } else {
        // parted in the middle, curtains to either side
        for (double s : {-1.0, 1.0})
            for (int i = 0; i < 3; ++i)
                LockPath(cr, s * (14 + i * 30), 286 - i * 6, s * (70 + i * 26), 180 - i * 16, 44,
                         s * 10);
    }
    // side locks down the cheeks
    const double cheek = k == "pixie" ? 120 : k == "bun" ? 96 : 70;
    for (double s : {-1.0, 1.0}) {
        LockPath(cr, s * 116, 240, s * 118, cheek, 40, s * -8);
        LockPath(cr, s * 100, 236, s * 104, cheek + 40, 32, s * -6);
    }
    FillMass(cr, c, 150, 300);
    for (double x : {-40.0, 50.0}) Strands(cr, c, x, 284, 214, x * 0.1);
}

}  // namespace

// Returns back, front and crown, in that order. Each piece gets a centre and a size, and its
// recipe first moves the origin back from that centre so that all the drawing shares head
// coordinates. The recipes capture by value, `look` included, so they do not depend on the
// caller's object staying alive.
std::vector<Piece> HairPieces(const ItemLook& look) {
    const std::string k = look.kind;
    const Rgba c = look.main;
    std::vector<Piece> out;
    const bool longHair = IsLong(k);
    // The box runs from backBottom up to 340: for long hair the centre is -5 and the height 690,
    // for most short styles 190 and 300. A style that hangs lower needs a new value here.
    const double backBottom = longHair ? -350 : k == "bob" ? -20 : 40;
    const double backHalf = longHair ? 230 : 170;
    out.push_back(Make("hair_back", 0, (340 + backBottom) / 2, 2 * backHalf, 340 - backBottom,
                       [=](cairo_t* cr) {
                           cairo_translate(cr, 0, -(340 + backBottom) / 2);
                           BackMass(cr, look);
                       }));
    if (k == "ponytail") {
        // Replaces the plain back piece with a box from -170 to 250 across and -270 to 350 up, to
        // make room for the tail. The tail is painted first so that the cap covers its root, and
        // the tilt brings its tip back in to about (-21, -173).
        out.back() = Make("hair_back", 40, 40, 420, 620, [=](cairo_t* cr) {
            cairo_translate(cr, -40, -40);
            cairo_save(cr);
            cairo_translate(cr, 96, 292);
            cairo_rotate(cr, -0.25);
            Tail(cr, c.Darker(0.08), 1, 500);
            cairo_restore(cr);
            BackMass(cr, look);
        });
    }
    if (k == "twintails") {
        // This box is centred on the head's origin, so no shift back is needed. The tails reach
        // less than 236 to either side and down to about -235, within its 260 and 340.
        out.back() = Make("hair_back", 0, 0, 520, 680, [=](cairo_t* cr) {
            for (double s : {-1.0, 1.0}) {
                cairo_save(cr);
                cairo_translate(cr, s * 128, 226);
                Tail(cr, c.Darker(0.08), s, 480);
                cairo_restore(cr);
            }
            BackMass(cr, look);
        });
    }
    // the locks that fall in front, over the shoulders
    const double frontBottom = longHair && k != "curly" ? -170
                               : k == "side"            ? -260
                               : k == "braid"           ? -300
                                                        : 40;
    const double frontHalf = (k == "side" || k == "braid") ? 220 : longHair ? 190 : 170;
    out.push_back(Make("hair_front", 0, (320 + frontBottom) / 2, 2 * frontHalf, 320 - frontBottom,
                       [=](cairo_t* cr) {
                           cairo_translate(cr, 0, -(320 + frontBottom) / 2);
                           if (longHair && k != "curly") {
                               cairo_new_path(cr);
                               for (double s : {-1.0, 1.0}) {
                                   const double w = 46;
                                   // In waves the outer and inner locks bend opposite ways, 26
                                   // against -20. In long hair both bend gently the same way.
                                   LockPath(cr, s * 118, 200, s * 150, -150, w,
                                            s * (k == "waves" ? 26 : 10));
                                   LockPath(cr, s * 104, 180, s * 128, -100, w * 0.8,
                                            s * (k == "waves" ? -20 : 6));
                               }
                               FillMass(cr, c, -150, 200);
                               for (double s : {-1.0, 1.0})
                                   Strands(cr, c, s * 124, 160, -110, s * 12);
                           }
                           if (k == "side") {
                               cairo_save(cr);
                               cairo_translate(cr, -124, 150);
                               cairo_rotate(cr, 0.12);
                               Tail(cr, c, -1, 400);
                               cairo_restore(cr);
                               Tie(cr, -126, 150, 0.4);
                           }
                           if (k == "braid") {
                               cairo_save(cr);
                               cairo_translate(cr, 120, 130);
                               Braid(cr, c, 360, 30);
                               cairo_restore(cr);
                           }
                           // Painted after the locks, tail and braid so that the fringe and cheek
                           // locks lie over their roots. The twintail ties come later still, to
                           // stay on top.
                           Fringe(cr, look);
                           if (k == "twintails")
                               for (double s : {-1.0, 1.0}) Tie(cr, s * 136, 232, s * 1.1);
                       }));
    // the crown, with a bun on top for that style
    out.push_back(
        Make("hair_top", 0, k == "bun" ? 300 : 260, 310, k == "bun" ? 250 : 170, [=](cairo_t* cr) {
            cairo_translate(cr, 0, k == "bun" ? -300 : -260);
            if (k == "bun") {
                cairo_new_path(cr);
                Ellipse(cr, 0, 350, 70, 62);
                FillSoft(cr, c, 288, 412, 3);
                cairo_new_path(cr);
                cairo_arc(cr, 0, 350, 40, M_PI * 0.2, M_PI * 0.9);
                Line(cr, c.Darker(0.3).WithAlpha(0.6), 3);
                Shine(cr, -22, 376, 16, 9, 0.35);
                Tie(cr, 0, 296, 0);
            }
            cairo_new_path(cr);
            // A crescent 68 thick in the middle, from 262 to 330, running to points at x = 146 on
            // either side. It is painted after the bun and overlaps its foot.
            cairo_move_to(cr, -146, 180);
            cairo_curve_to(cr, -150, 280, -90, 330, 0, 330);
            cairo_curve_to(cr, 90, 330, 150, 280, 146, 180);
            cairo_curve_to(cr, 120, 250, 60, 262, 0, 262);
            cairo_curve_to(cr, -60, 262, -120, 250, -146, 180);
            cairo_close_path(cr);
            FillSoft(cr, c, 180, 330, 0);
            cairo_new_path(cr);
            // Retraces only the upper edge as an open path, so no outline cuts across where the
            // crown meets the fringe.
            cairo_move_to(cr, 146, 180);
            cairo_curve_to(cr, 150, 280, 90, 330, 0, 330);
            cairo_curve_to(cr, -90, 330, -150, 280, -146, 180);
            Line(cr, ClothLine(c), 3);
            Gloss(cr, 296, 90);
        }));
    return out;
}

}  // namespace bake::fig
