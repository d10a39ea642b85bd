/*
 * Builds the cairo paths and paint steps that the body and clothing pictures are put together
 * from, and wraps them as pieces whose drawing runs later. The context is the shared state: its
 * current path, transform, clip and fill rule carry over from one call to the next, so an outline
 * has to be built before the helper that paints it. Sleeves shows the whole chain: it sizes a
 * piece in the bone's frame, moves the origin back to the joint, builds a limb, paints it flat,
 * outlines it and adds a mirrored copy. Drawing closures capture by value because they outlive the
 * function that made them.
 */
#include "tools/bake/FigureKit.h"

#include <algorithm>
#include <cmath>

namespace bake::fig {

Piece Make(std::string slot, double x, double y, double w, double h, Draw draw) {
    // The list stops before `resolution`, which therefore keeps its default of 1.
    return Piece{std::move(slot), x, y, w, h, std::move(draw)};
}

Piece Mirror(const Piece& p, std::string slot) {
    // The closure holds its own copy of the drawing, so the mirrored piece does not depend on `p`
    // staying alive.
    Draw inner = p.draw;
    return Make(std::move(slot), -p.x, p.y, p.width, p.height, [inner](cairo_t* cr) {
        // The flip comes before the inner drawing, so that piece's own translation and paths are
        // all mirrored with it.
        cairo_scale(cr, -1, 1);
        inner(cr);
    });
}

// `right` must not be an element of `out`: the first push_back may reallocate the vector and leave
// the reference dangling for Mirror.
void AddPair(std::vector<Piece>& out, const Piece& right, const std::string& leftSlot) {
    out.push_back(right);
    out.push_back(Mirror(right, leftSlot));
}

namespace {

// Down the left side from the top joint to the bottom one, then the bottom end and back up the
// right side; `topCap` closes the path over the top end.
void LimbSides(cairo_t* cr, const Limb& l) {
    // `at` is the height of the widest part. An upper sleeve from 0 to -185 with bulgeAt 0.3 gives
    // len 185 and at -55.5, so the side's control points lie at -33.3 and -111. The path must
    // already stand at (-rTop, top). The bulge moves control points only, so the edge itself
    // widens by less than `bulge`, and a negative bulge narrows it.
    const double len = l.top - l.bottom, at = l.top - len * l.bulgeAt;
    cairo_curve_to(cr, -l.rTop - l.bulge, at + len * 0.12, -l.rBottom - l.bulge * 0.6,
                   at - len * 0.3, -l.rBottom, l.bottom);
    if (l.flat) {
        // Both control points lie 9 below the bottom, so the hem sags by three quarters of that,
        // 6.75, in the middle.
        cairo_curve_to(cr, -l.rBottom * 0.5, l.bottom - 9, l.rBottom * 0.5, l.bottom - 9, l.rBottom,
                       l.bottom);
    } else {
        cairo_arc(cr, 0, l.bottom, l.rBottom, M_PI, 2 * M_PI);
    }
    cairo_curve_to(cr, l.rBottom + l.bulge * 0.6, at - len * 0.3, l.rTop + l.bulge, at + len * 0.12,
                   l.rTop, l.top);
}

}  // namespace

void LimbPath(cairo_t* cr, const Limb& l) {
    cairo_new_path(cr);
    // With y up, the arc runs from the right end over the top to (-rTop, top), exactly where
    // LimbSides takes over.
    cairo_arc(cr, 0, l.top, l.rTop, 0, M_PI);
    LimbSides(cr, l);
    cairo_close_path(cr);
}

void LimbOutline(cairo_t* cr, const Limb& l, const Rgba& c, double width, bool topCap) {
    cairo_save(cr);
    if (l.innerOpen > 0) {
        // For a short sleeve of length 80 with innerOpen 0.3 this is y = -24; everything right of
        // the axis and above it is masked. The mask comes before the outline is built because
        // ClipOut replaces the current path, and the save and restore are needed because a clip
        // can otherwise only shrink.
        const double y = l.top - (l.top - l.bottom) * l.innerOpen;
        ClipOut(cr, {0, y, 1000, y, 1000, 1000, 0, 1000});
    }
    cairo_new_path(cr);
    if (topCap) {
        cairo_arc(cr, 0, l.top, l.rTop, 0, M_PI);
    } else {
        cairo_move_to(cr, -l.rTop, l.top);
    }
    LimbSides(cr, l);
    Line(cr, c, width);
    cairo_restore(cr);
}

Rgba SkinLine(const Rgba& skin) {
    return skin.Darker(0.32).Mix(Rgba::Hex("b0306a"), 0.12).WithAlpha(0.9);
}

void FillSkin(cairo_t* cr, const Rgba& skin) {
    SetColor(cr, skin);
    cairo_fill_preserve(cr);
}

Rgba ClothLine(const Rgba& c) {
    // The line's alpha follows the cloth's, so a translucent fabric does not get a hard opaque
    // edge.
    return c.Darker(0.38).WithAlpha(0.85 * c.a);
}

void Cloth(cairo_t* cr, const ItemLook& look, double yBottom, double yTop, double x0, double x1,
           double line) {
    // Fill, pattern and outline all use the same path, in that order, so the pattern cannot cover
    // the outline. FillSoft gets the heights as given, while Pattern gets them sorted.
    FillSoft(cr, look.main, yBottom, yTop, 0);
    Pattern(cr, look.pattern, look.accent, x0, std::min(yBottom, yTop), x1, std::max(yBottom, yTop),
            0.8);
    if (line > 0) Stroke(cr, ClothLine(look.main), line);
    cairo_new_path(cr);
}

// Adds no outline and does not clear the path; callers start a new path and then use LimbOutline,
// which can leave a joint open.
void ClothFlat(cairo_t* cr, const ItemLook& look, double x0, double y0, double x1, double y1) {
    FillFlat(cr, look.main);
    Pattern(cr, look.pattern, look.accent, x0, y0, x1, y1, 0.8);
}

void FillMass(cairo_t* cr, const Rgba& c, double yBottom, double yTop, double line) {
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    Stroke(cr, ClothLine(c), 2 * line);
    FillSoft(cr, c, yBottom, yTop, 0);
    cairo_new_path(cr);
}

void LockPath(cairo_t* cr, double x0, double y0, double x1, double y1, double width, double bend) {
    // Root and tip must differ, since `len` is a divisor. For a lock from (0, 0) to (0, -100) the
    // normal is (1, 0), so a positive bend pushes its middle towards +x. No new path is started,
    // which lets many locks gather for one FillMass.
    const double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
    const double nx = -dy / len, ny = dx / len;  // the lock's left hand
    const double h = width / 2;
    const double mx = x0 + dx * 0.5 + nx * bend, my = y0 + dy * 0.5 + ny * bend;
    cairo_move_to(cr, x0 + nx * h, y0 + ny * h);
    cairo_curve_to(cr, mx + nx * h * 0.8, my + ny * h * 0.8, x1 + nx * h * 0.2 - dx * 0.15,
                   y1 + ny * h * 0.2 - dy * 0.15, x1, y1);
    cairo_curve_to(cr, x1 - nx * h * 0.2 - dx * 0.2, y1 - ny * h * 0.2 - dy * 0.2,
                   mx - nx * h * 0.8, my - ny * h * 0.8, x0 - nx * h, y0 - ny * h);
    cairo_close_path(cr);
}

void DomePath(cairo_t* cr, double half, double base, double top, double sag) {
    const double rise = top - base;
    cairo_new_path(cr);
    cairo_move_to(cr, -half, base);
    cairo_curve_to(cr, -half - 4, base + rise * 0.7, -half * 0.6, top, 0, top);
    cairo_curve_to(cr, half * 0.6, top, half + 4, base + rise * 0.7, half, base);
    // The control points lie at base - sag, so the middle of the edge drops by three quarters of
    // `sag`: 6 for a sag of 8.
    cairo_curve_to(cr, half * 0.55, base - sag, -half * 0.55, base - sag, -half, base);
    cairo_close_path(cr);
}

void ClipOut(cairo_t* cr, std::initializer_list<double> xy) {
    cairo_new_path(cr);
    // Under the even-odd rule a point inside both the large rectangle and the polygon counts twice
    // and is left out. The clip stays in force until the caller restores the context, and the
    // winding rule is put back for later fills. At least three points are needed to enclose an
    // opening.
    cairo_rectangle(cr, -1000, -1000, 2000, 2000);
    const double* p = xy.begin();
    cairo_move_to(cr, p[0], p[1]);
    for (std::size_t i = 2; i + 1 < xy.size(); i += 2) cairo_line_to(cr, p[i], p[i + 1]);
    cairo_close_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void Shine(cairo_t* cr, double x, double y, double rx, double ry, double alpha) {
    Ellipse(cr, x, y, rx, ry);
    SetColor(cr, Rgba{1, 1, 1, alpha});
    cairo_fill(cr);
}

void Line(cairo_t* cr, const Rgba& c, double width) {
    Stroke(cr, c, width);
    cairo_new_path(cr);
}

std::vector<Piece> Sleeves(const ItemLook& look, const std::string& prefix, const SleeveCut& cut) {
    std::vector<Piece> out;
    const Rgba line = ClothLine(look.main);
    const double upEnd = cut.lower ? -kArmUp : -cut.length;
    // A short sleeve ends at the width the full one would have there: 37 at the shoulder, 27 at
    // the elbow and length 80 give 37 - 10 * 80 / 185, about 32.7. A long one takes the elbow
    // radius, which the forearm piece repeats so that the round ends coincide.
    const double upR = cut.lower
                           ? cut.rElbow
                           : cut.rShoulder + (cut.rElbow - cut.rShoulder) * (cut.length / kArmUp);
    const double wUp = 2 * (cut.rShoulder + cut.puff) + 16;
    Piece up = Make(
        prefix + "armR_up", 0, (cut.rShoulder + upEnd - upR) / 2, wUp,
        cut.rShoulder - upEnd + upR + 16 + cut.puff, [=](cairo_t* cr) {
            // A piece is drawn from its picture's centre; this shift undoes the piece's y, so the
            // code below can use bone coordinates with the joint at 0.
            cairo_translate(cr, 0, -(cut.rShoulder + upEnd - upR) / 2);
            const Limb l{0, upEnd, cut.rShoulder, upR, cut.puff, 0.3, !cut.lower, 0.3};
            LimbPath(cr, l);
            ClothFlat(cr, look, -wUp, upEnd - upR, wUp, cut.rShoulder + cut.puff);
            cairo_new_path(cr);
            if (cut.puff > 0)
                for (double x : {-0.45, 0.0, 0.45}) {
                    cairo_move_to(cr, x * cut.rShoulder, cut.rShoulder * 0.6);
                    cairo_curve_to(cr, x * 1.4 * cut.rShoulder, -cut.length * 0.3,
                                   x * 1.3 * cut.rShoulder, -cut.length * 0.6, x * upR, upEnd + 6);
                    Line(cr, look.main.Darker(0.16), 2.5);
                }
            LimbOutline(cr, l, line, 3, false);
            if (!cut.lower) {
                // the hem band of a short sleeve
                cairo_move_to(cr, -upR - 1, upEnd + 2);
                cairo_curve_to(cr, -upR * 0.4, upEnd - 6, upR * 0.4, upEnd - 6, upR + 1, upEnd + 2);
                Line(cr, look.accent, 8);
            }
        });
    AddPair(out, up, prefix + "armL_up");
    if (!cut.lower) return out;
    const double rW = cut.rWrist + cut.bell;
    Piece down = Make(
        prefix + "armR_down", 0, (cut.rElbow - kForearm - rW) / 2,
        2 * std::max(cut.rElbow, rW) + 16, cut.rElbow + kForearm + rW + 16, [=](cairo_t* cr) {
            cairo_translate(cr, 0, -(cut.rElbow - kForearm - rW) / 2);
            // ends just above the wrist, where the hand starts
            const Limb l{0, -kForearm + 12, cut.rElbow, rW, cut.bell > 0 ? -2.0 : 1.5, 0.3, true};
            LimbPath(cr, l);
            ClothFlat(cr, look, -rW - 20, -kForearm - rW, rW + 20, cut.rElbow);
            cairo_new_path(cr);
            LimbOutline(cr, l, line, 3, false);
            // the cuff
            const double y = l.bottom - 2;
            cairo_move_to(cr, -rW + 1, y + 10);
            cairo_curve_to(cr, -rW * 0.4, y + 2, rW * 0.4, y + 2, rW - 1, y + 10);
            Line(cr, look.accent, 9);
        });
    AddPair(out, down, prefix + "armL_down");
    return out;
}

void TopPath(cairo_t* cr, const TopCut& c) {
    // The outline runs clockwise from the middle of the neckline down the right side, along the
    // hem and up the left. Each curve on the left is its right-hand partner reversed with x
    // negated, so a change to one side must be made to the other.
    const double sx = kShoulderX, sy = kShoulderY, r = c.rShoulder;
    cairo_new_path(cr);
    if (c.strapTop > 0 || c.strapless) {
        // Strapless wins over strapTop, and neither form uses the shoulder radius or the neckline
        // sizes. The edge dips in the middle by 8, or by 18 for a V.
        const double top = c.strapless ? 54 : c.strapTop;
        cairo_move_to(cr, 0, top - (c.vNeck ? 18 : 8));
        cairo_curve_to(cr, 24, top + 2, 56, top + 10, 88, top);
        cairo_curve_to(cr, 94, top - 20, 94, 10, 92, 0);
    } else {
        cairo_move_to(cr, 0, sy + 34 - c.neckDepth);
        if (c.vNeck) {
            cairo_line_to(cr, c.neckHalf, sy + 36);
        } else {
            cairo_curve_to(cr, c.neckHalf * 0.6, sy + 34 - c.neckDepth, c.neckHalf, sy + 30,
                           c.neckHalf, sy + 36);
        }
        cairo_curve_to(cr, c.neckHalf + 20, sy + 38, sx - 20, sy + r + 2, sx, sy + r);
        cairo_arc_negative(cr, sx, sy, r, M_PI / 2, -M_PI * 0.3);
        cairo_curve_to(cr, sx + r * 0.3, sy - 60, 90, 20, 88, 0);
    }
    cairo_curve_to(cr, 86, -50, c.waistHalf, -80, c.waistHalf, -110);
    cairo_curve_to(cr, c.waistHalf, -140, c.hemHalf, c.hem + 50, c.hemHalf, c.hem);
    cairo_curve_to(cr, c.hemHalf * 0.5, c.hem - 8, -c.hemHalf * 0.5, c.hem - 8, -c.hemHalf, c.hem);
    cairo_curve_to(cr, -c.hemHalf, c.hem + 50, -c.waistHalf, -140, -c.waistHalf, -110);
    cairo_curve_to(cr, -c.waistHalf, -80, -86, -50, -88, 0);
    if (c.strapTop > 0 || c.strapless) {
        const double top = c.strapless ? 54 : c.strapTop;
        cairo_curve_to(cr, -94, 10, -94, top - 20, -88, top);
        cairo_curve_to(cr, -56, top + 10, -24, top + 2, 0, top - (c.vNeck ? 18 : 8));
    } else {
        cairo_curve_to(cr, -90, 20, -sx - r * 0.3, sy - 60, -sx + r * std::cos(M_PI * 1.3),
                       sy + r * std::sin(M_PI * 1.3));
        // The start angle 1.3 pi is the mirror image of the right arc's end at -0.3 pi.
        cairo_arc_negative(cr, -sx, sy, r, M_PI * 1.3, M_PI / 2);
        cairo_curve_to(cr, -sx + 20, sy + r + 2, -c.neckHalf - 20, sy + 38, -c.neckHalf, sy + 36);
        if (c.vNeck) {
            cairo_line_to(cr, 0, sy + 34 - c.neckDepth);
        } else {
            cairo_curve_to(cr, -c.neckHalf, sy + 30, -c.neckHalf * 0.6, sy + 34 - c.neckDepth, 0,
                           sy + 34 - c.neckDepth);
        }
    }
    cairo_close_path(cr);
}

void SkirtPath(cairo_t* cr, double waist, double waistHalf, double hem, double hemHalf, int waves,
               double flare) {
    const double drop = waist - hem;
    cairo_new_path(cr);
    cairo_move_to(cr, -waistHalf, waist);
    cairo_curve_to(cr, -waistHalf * 0.4, waist - 6, waistHalf * 0.4, waist - 6, waistHalf, waist);
    cairo_curve_to(cr, waistHalf + 18, waist - drop * 0.25,
                   hemHalf - (hemHalf - waistHalf) * flare * 0.4, hem + drop * 0.3, hemHalf, hem);
    if (waves > 0) {
        // The scallops run from right to left: half width 184 with 8 waves gives steps of 46, the
        // first from 184 to 138. Alternating control depths of 16 and 10 make real dips of 12 and
        // 7.5.
        const double step = 2 * hemHalf / waves;
        for (int i = 0; i < waves; ++i) {
            const double x0 = hemHalf - i * step;
            const double dip = (i % 2 ? 10 : 16);
            cairo_curve_to(cr, x0 - step * 0.2, hem - dip, x0 - step * 0.8, hem - dip, x0 - step,
                           hem);
        }
    } else {
        cairo_curve_to(cr, hemHalf * 0.5, hem - 16, -hemHalf * 0.5, hem - 16, -hemHalf, hem);
    }
    cairo_curve_to(cr, -hemHalf + (hemHalf - waistHalf) * flare * 0.4, hem + drop * 0.3,
                   -waistHalf - 18, waist - drop * 0.25, -waistHalf, waist);
    cairo_close_path(cr);
}

}  // namespace bake::fig
