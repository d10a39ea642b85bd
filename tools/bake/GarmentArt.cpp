// Clothes: tops and dress bodices on the chest bone, skirts and trousers on the hips and leg
// bones, coats over both, shoes on the feet. Cut to the body of FigureKit.h so that they
// follow it: round shoulders under the sleeves, legs and sleeves in segments that bend.
#include <algorithm>
#include <cmath>

#include "tools/bake/FigureKit.h"

namespace bake::fig {
namespace {

// The height of a piece box from `top` down to `bottom` and its centre.
struct Box {
    // With y up, `top` has to be the larger value, or the height comes out negative.
    double top, bottom;
    double cy() const { return (top + bottom) / 2; }
    double h() const { return top - bottom; }
};

// Retraces the round-shouldered neckline of TopPath from left to right with the same points, so
// the two must change together. It does not fit strap or strapless cuts, whose upper edge is a
// different curve.
void Neckband(cairo_t* cr, const TopCut& c, const Rgba& col, double width) {
    const double sy = kShoulderY;
    cairo_new_path(cr);
    cairo_move_to(cr, -c.neckHalf, sy + 36);
    if (c.vNeck) {
        cairo_line_to(cr, 0, sy + 34 - c.neckDepth);
        cairo_line_to(cr, c.neckHalf, sy + 36);
    } else {
        cairo_curve_to(cr, -c.neckHalf, sy + 30, -c.neckHalf * 0.6, sy + 34 - c.neckDepth, 0,
                       sy + 34 - c.neckDepth);
        cairo_curve_to(cr, c.neckHalf * 0.6, sy + 34 - c.neckDepth, c.neckHalf, sy + 30, c.neckHalf,
                       sy + 36);
    }
    Line(cr, col, width);
}

void HemBand(cairo_t* cr, double hem, double half, const Rgba& col, double width) {
    cairo_new_path(cr);
    // The band is raised by 0.4 of its width so that most of it lies on the cloth: at width 16 its
    // centre is 6.4 above the hem and it reaches only 1.6 below. The 8 in the next curve repeats
    // the sag of TopPath's hem, which keeps the two parallel.
    cairo_move_to(cr, -half + 3, hem + width * 0.4);
    cairo_curve_to(cr, -half * 0.5, hem - 8 + width * 0.4, half * 0.5, hem - 8 + width * 0.4,
                   half - 3, hem + width * 0.4);
    Line(cr, col, width);
}

// The body of a top or bodice as a chest piece.
Piece TopPiece(std::string slot, const ItemLook& look, const TopCut& cut,
               std::function<void(cairo_t*)> details) {
    // The box leaves 20 above the shoulder caps and 20 below the hem. The default cut gives 149 to
    // -210, so the centre is -30.5 and the height 359; the width is 2 * 129 + 24 = 282, set by the
    // shoulders because they are wider than the hem.
    const Box b{kShoulderY + cut.rShoulder + 20, cut.hem - 20};
    const double w = 2 * std::max(kShoulderX + cut.rShoulder, cut.hemHalf) + 24;
    return Make(std::move(slot), 0, b.cy(), w, b.h(), [=](cairo_t* cr) {
        cairo_translate(cr, 0, -b.cy());
        TopPath(cr, cut);
        Cloth(cr, look, cut.hem, b.top, -w / 2, w / 2);
        // The details run last, over the finished cloth, in the chest frame and with an empty
        // path. They may be left out.
        if (details) details(cr);
    });
}

// ---------------------------------------------------------------- skirts

struct SkirtCut {
    double hem = -300, hemHalf = 190, waistHalf = 78, flare = 0.5;
    int waves = 0;
    // At most one of tulle, mermaid and bubble takes effect, tested in that order by SkirtPiece.
    // Pleats and slit matter only when none of the three is set, and so does the flounce that
    // `waves` can add.
    bool pleats = false, tulle = false, mermaid = false, bubble = false, slit = false;
};

SkirtCut SkirtOf(const std::string& k, bool dress) {
    // Starts from the defaults, which a kind without a row below keeps. The commas in each row are
    // operators, so the one `if` guards the whole chain; a semicolon in the middle would apply the
    // rest to every kind.
    SkirtCut c;
    if (k == "mini") c.hem = -150, c.hemHalf = 176, c.flare = 0.8;
    if (k == "pencil") c.hem = -330, c.hemHalf = 108, c.flare = 0.1, c.slit = true;
    if (k == "pleated") c.hem = -236, c.hemHalf = 184, c.pleats = true, c.waves = 8;
    if (k == "tutu") c.hem = -190, c.hemHalf = 236, c.tulle = true, c.flare = 0.9;
    if (k == "gown") c.hem = -730, c.hemHalf = 330, c.flare = 0.7, c.waves = 6;
    if (k == "mermaid") c.hem = -720, c.hemHalf = 250, c.mermaid = true;
    if (k == "puff") c.hem = -250, c.hemHalf = 196, c.bubble = true;
    if (k == "slip") c.hem = -470, c.hemHalf = 140, c.flare = 0.2, c.slit = true;
    // The same kind is longer and wider on a dress: -330 and 206 against the default -300 and 190
    // of a separate skirt.
    if (dress && k == "aline") c.hem = -330, c.hemHalf = 206;
    return c;
}

void MermaidPath(cairo_t* cr, double waist, const SkirtCut& c) {
    cairo_new_path(cr);
    cairo_move_to(cr, -c.waistHalf, waist);
    cairo_curve_to(cr, -c.waistHalf * 0.4, waist - 6, c.waistHalf * 0.4, waist - 6, c.waistHalf,
                   waist);
    // The side hugs the hips, narrows to 92 at y -390 and then swings out to the hem. The control
    // point at y -600 is fixed, so the hem has to lie below it for the flare to hang down.
    cairo_curve_to(cr, 116, 0, 112, -250, 92, -390);
    cairo_curve_to(cr, 140, -520, c.hemHalf, -600, c.hemHalf, c.hem);
    // Five scallops of 0.4 * hemHalf cover the full width of 2 * hemHalf. At hemHalf 250 each is
    // 100 wide, which is what the fixed offsets of 20 and 80 are fitted to; the path ends at -250,
    // where the left side starts.
    for (int i = 0; i < 5; ++i) {
        const double x0 = c.hemHalf - i * c.hemHalf * 0.4;
        cairo_curve_to(cr, x0 - 20, c.hem - 18, x0 - 80, c.hem - 18, x0 - c.hemHalf * 0.4, c.hem);
    }
    cairo_curve_to(cr, -c.hemHalf, -600, -140, -520, -92, -390);
    cairo_curve_to(cr, -112, -250, -116, 0, -c.waistHalf, waist);
    cairo_close_path(cr);
}

Piece SkirtPiece(std::string slot, const ItemLook& look, const SkirtCut& c, bool band) {
    const double waist = kWaist;
    // The box keeps 20 above the waist and 30 below the hem. The default cut gives 132 to -330:
    // centre -99, height 462. The room below the hem also holds its scallops and sag.
    const Box b{waist + 20, c.hem - 30};
    const double w = 2 * c.hemHalf + 40;
    return Make(std::move(slot), 0, b.cy(), w, b.h(), [=](cairo_t* cr) {
        cairo_translate(cr, 0, -b.cy());
        const Rgba dark = look.main.Darker(0.2);
        if (c.tulle) {
            // three layers of net, the back one deepest
            for (int layer = 0; layer < 3; ++layer) {
                // For the tutu the hems are -160, -180 and -200 with half widths 236, 214 and 192,
                // and 12, 10 and 8 waves. The widest and shortest layer is painted first, so each
                // later one leaves the rim of the one behind it visible. The longest reaches -212
                // with its scallops, inside the box that ends at -220.
                const double hem = c.hem + 30 - layer * 20, half = c.hemHalf - layer * 22;
                SkirtPath(cr, waist, c.waistHalf, hem, half, 12 - layer * 2, c.flare);
                const Rgba col = look.main.Lighter(0.12 * layer).WithAlpha(0.92);
                FillSoft(cr, col, hem, waist, 2.5);
                Pattern(cr, look.pattern, look.accent, -half, hem, half, waist, 0.8);
                cairo_new_path(cr);
            }
        } else if (c.mermaid) {
            MermaidPath(cr, waist, c);
            Cloth(cr, look, c.hem, waist, -w / 2, w / 2);
            // Folds fan out from the knee into the flare. The outer ones start at x = 54 and end
            // at 192, at the same rate as the skirt widens there; the middle one stays straight.
            for (double x : {-60.0, 0.0, 60.0}) {
                cairo_move_to(cr, x * 0.9, -400);
                cairo_curve_to(cr, x * 1.2, -500, x * 2.2, -600, x * 3.2, c.hem + 16);
                Line(cr, dark.WithAlpha(0.5), 3);
            }
        } else if (c.bubble) {
            cairo_new_path(cr);
            cairo_move_to(cr, -c.waistHalf, waist);
            cairo_curve_to(cr, -c.waistHalf * 0.4, waist - 6, c.waistHalf * 0.4, waist - 6,
                           c.waistHalf, waist);
            // The sides swell beyond hemHalf and are then drawn in to hemHalf - 40 at the hem,
            // which makes the balloon shape: 196 ends at 156.
            cairo_curve_to(cr, c.hemHalf + 30, 30, c.hemHalf + 20, c.hem + 40, c.hemHalf - 40,
                           c.hem);
            cairo_curve_to(cr, 40, c.hem - 14, -40, c.hem - 14, -c.hemHalf + 40, c.hem);
            cairo_curve_to(cr, -c.hemHalf - 20, c.hem + 40, -c.hemHalf - 30, 30, -c.waistHalf,
                           waist);
            cairo_close_path(cr);
            Cloth(cr, look, c.hem, waist, -w / 2, w / 2);
            for (double x : {-0.55, 0.0, 0.55}) {
                cairo_move_to(cr, x * c.waistHalf, waist - 14);
                // The fold's control points follow the swelling side and its end follows the
                // gathered hem, so the lines bend with the bubble.
                cairo_curve_to(cr, x * c.hemHalf * 1.3, waist - 120, x * c.hemHalf * 1.2,
                               c.hem + 80, x * (c.hemHalf - 40), c.hem + 6);
                Line(cr, dark.WithAlpha(0.45), 3);
            }
        } else {
            SkirtPath(cr, waist, c.waistHalf, c.hem, c.hemHalf, c.waves, c.flare);
            Cloth(cr, look, c.hem, waist, -w / 2, w / 2);
            const int folds = c.pleats ? 7 : 4;
            for (int i = 0; i < folds; ++i) {
                // Folds sit at the middle of equal strips, so none falls on the outline: four give
                // t = -0.75, -0.25, 0.25 and 0.75, and seven put one at 0. The same t is scaled by
                // the waist above and the hem below, which spreads the folds with the skirt.
                const double t = (i + 0.5) / folds * 2 - 1;
                cairo_move_to(cr, t * c.waistHalf * 0.9, waist - 16);
                cairo_line_to(cr, t * (c.hemHalf - 6), c.hem + (c.pleats ? 8 : 20));
                Line(cr, dark.WithAlpha(c.pleats ? 0.6 : 0.3), c.pleats ? 3 : 2.5);
            }
            // The slit is only a dark line; no cloth is cut away. On the pencil skirt it runs from
            // (48.6, -336) up to (43.2, -220).
            if (c.slit) {
                cairo_move_to(cr, c.hemHalf * 0.45, c.hem - 6);
                cairo_line_to(cr, c.hemHalf * 0.4, c.hem + 110);
                Line(cr, dark, 3);
            }
            // Pleated skirts also have more than four waves, hence the second test. For the gown,
            // SkirtPath is reused as a strip from y -640 to -730 with half widths 314 and 330 and
            // twice the waves; the translucent fill lets the skirt show through.
            if (c.waves > 4 && !c.pleats) {
                // a ruffle at the hem of long gowns
                SkirtPath(cr, c.hem + 90, c.hemHalf - 16, c.hem, c.hemHalf, c.waves * 2, 1);
                FillSoft(cr, look.accent.WithAlpha(0.55), c.hem, c.hem + 90, 2);
                cairo_new_path(cr);
            }
        }
        // The band straddles the waistline, from 90 to 116. A dress passes false, since its bodice
        // piece brings a sash of its own.
        if (band) {
            RoundRect(cr, -c.waistHalf - 2, waist - 22, 2 * c.waistHalf + 4, 26, 10);
            FillSoft(cr, look.accent, waist - 22, waist + 4, 2);
            cairo_new_path(cr);
        }
    });
}

// ---------------------------------------------------------------- trousers

struct LegCut {
    double rHip = 62, rKnee = 43, rHem = 30;
    // Without `lower` the leg ends here and `rKnee` becomes the radius at the hem instead of at
    // the knee.
    double upTo = -kThigh;  // shorts stop on the thigh
    bool lower = true, wide = false, cargo = false;
};

// A kind not listed keeps the default straight leg. As in SkirtOf, each comma chain hangs on its
// single `if`.
LegCut LegOf(const std::string& k) {
    LegCut c;
    if (k == "leggings") c.rHip = 59, c.rKnee = 38, c.rHem = 21;
    if (k == "wide") c.rHip = 66, c.rKnee = 52, c.rHem = 64, c.wide = true;
    if (k == "cargo") c.rHip = 64, c.rKnee = 46, c.rHem = 34, c.cargo = true;
    if (k == "shorts") c.rHip = 64, c.rKnee = 56, c.upTo = -130, c.lower = false;
    return c;
}

}  // namespace

std::vector<Piece> PantsPieces(const ItemLook& look) {
    const std::string k = look.kind;
    const LegCut c = LegOf(k);
    const Rgba line = ClothLine(look.main);
    std::vector<Piece> out;
    // the seat and waistband, over the tops of both legs
    out.push_back(Make("pants_waist", 0, 10, 250, 230, [=](cairo_t* cr) {
        // Cancels the piece's centre at y 10. The height of 230 covers -105 to 125, which holds
        // the outline from -96 at the crotch to 116 at the waist.
        cairo_translate(cr, 0, -10);
        cairo_new_path(cr);
        cairo_move_to(cr, -80, kWaist + 4);
        cairo_curve_to(cr, -40, kWaist, 40, kWaist, 80, kWaist + 4);
        cairo_curve_to(cr, 96, 60, 112, 20, 110, -20);
        cairo_curve_to(cr, 110, -46, 106, -60, 100, -74);
        cairo_curve_to(cr, 60, -80, 24, -86, 0, -96);
        cairo_curve_to(cr, -24, -86, -60, -80, -100, -74);
        cairo_curve_to(cr, -106, -60, -110, -46, -110, -20);
        cairo_curve_to(cr, -112, 20, -96, 60, -80, kWaist + 4);
        cairo_close_path(cr);
        Cloth(cr, look, -96, kWaist, -120, 120);
        // The waistband is painted after the cloth because it has to cover the outline along the
        // upper edge.
        RoundRect(cr, -82, kWaist - 20, 164, 24, 8);
        FillSoft(cr, look.main.Darker(0.12), kWaist - 20, kWaist + 4, 2);
        cairo_new_path(cr);
        // Leggings stay plain: no fly, pockets or button. The factor `s` draws the second pocket
        // as the mirror image of the first.
        if (k != "leggings") {
            // fly and pockets
            cairo_move_to(cr, 2, kWaist - 22);
            cairo_curve_to(cr, 4, 40, 4, 0, -14, -40);
            Line(cr, line, 2.5);
            for (double s : {-1.0, 1.0}) {
                cairo_move_to(cr, s * 84, kWaist - 24);
                cairo_curve_to(cr, s * 70, 60, s * 66, 50, s * 98, 40);
                Line(cr, line.WithAlpha(0.6), 2.5);
            }
            // Comes after the waistband and the fly so that the button lies on top of both.
            Ellipse(cr, 0, kWaist - 8, 6, 6);
            FillSoft(cr, Rgba::Hex("e8b84a"), kWaist - 14, kWaist - 2, 1.5);
            cairo_new_path(cr);
        }
    }));
    const double upEnd = c.upTo, upR = c.lower ? c.rKnee : c.rKnee;
    const double wUp = 2 * c.rHip + 20;
    // The extra 28 in the height and the shift of -6 leave 8 above the hip circle and 20 below the
    // lower end. The default leg spans 62 to -373, and its box 70 to -393.
    Piece up = Make("pants_legR_up", 0, (c.rHip + upEnd - upR) / 2 - 6, wUp,
                    c.rHip - upEnd + upR + 28, [=](cairo_t* cr) {
                        cairo_translate(cr, 0, -((c.rHip + upEnd - upR) / 2 - 6));
                        // Only shorts get a flat hem. A long leg ends in a circle of the knee
                        // radius, and the lower leg starts with the same circle, so the cloth
                        // stays closed when the knee bends.
                        const Limb l{0, upEnd, c.rHip, upR, 4, 0.25, !c.lower};
                        LimbPath(cr, l);
                        ClothFlat(cr, look, -wUp, upEnd - upR, wUp, c.rHip);
                        cairo_new_path(cr);
                        if (c.cargo) {
                            // The pocket sits on the outer side, which is -x on the right leg:
                            // from -56 to -10 at hip radius 64. The flap is a little wider and
                            // overlaps the pocket's top by 8, so it has to be painted second.
                            RoundRect(cr, -c.rHip + 8, -190, 46, 60, 8);
                            FillSoft(cr, look.main.Darker(0.1), -190, -130, 2.5);
                            cairo_new_path(cr);
                            RoundRect(cr, -c.rHip + 4, -138, 54, 16, 6);
                            FillSoft(cr, look.main.Darker(0.18), -138, -122, 2);
                            cairo_new_path(cr);
                        }
                        // Drawn after the pocket so that the outline stays on top, and without the
                        // top cap so that no seam shows at the hip.
                        LimbOutline(cr, l, line, 3, false);
                        if (!c.lower) {
                            cairo_move_to(cr, -upR, upEnd + 6);
                            cairo_curve_to(cr, -upR * 0.5, upEnd - 3, upR * 0.5, upEnd - 3, upR,
                                           upEnd + 6);
                            Line(cr, look.accent, 10);
                        }
                    });
    AddPair(out, up, "pants_legL_up");
    // Shorts are complete with the two upper pieces.
    if (!c.lower) return out;
    // Wide legs run 50 past the end of the shin, to -396; the others stop 6 before it, at -340.
    const double hemY = c.wide ? -kShin - 50 : -kShin + 6;
    Piece down = Make("pants_legR_down", 0, (c.rKnee + hemY) / 2 - 6,
                      2 * std::max(c.rKnee, c.rHem) + 24, c.rKnee - hemY + 30, [=](cairo_t* cr) {
                          cairo_translate(cr, 0, -((c.rKnee + hemY) / 2 - 6));
                          // Wide legs have no bulge, which would spoil the straight fall from knee
                          // radius 52 to hem radius 64.
                          const Limb l{0, hemY, c.rKnee, c.rHem, c.wide ? 0.0 : 3.0, 0.3, true};
                          LimbPath(cr, l);
                          ClothFlat(cr, look, -c.rHem - 30, hemY, c.rHem + 30, c.rKnee);
                          cairo_new_path(cr);
                          if (c.wide) {
                              cairo_move_to(cr, 0, -30);
                              cairo_line_to(cr, c.rHem * 0.3, hemY + 6);
                              Line(cr, look.main.Darker(0.2).WithAlpha(0.5), 3);
                          }
                          LimbOutline(cr, l, line, 3, false);
                          cairo_move_to(cr, -c.rHem + 1, hemY + 8);
                          cairo_curve_to(cr, -c.rHem * 0.5, hemY - 1, c.rHem * 0.5, hemY - 1,
                                         c.rHem - 1, hemY + 8);
                          Line(cr, look.accent, k == "leggings" ? 5 : 8);
                      });
    AddPair(out, down, "pants_legL_down");
    return out;
}

std::vector<Piece> SkirtPieces(const ItemLook& look) {
    // A skirt worn on its own needs the waistband.
    return {SkirtPiece("skirt", look, SkirtOf(look.kind, false), true)};
}

std::vector<Piece> ShirtPieces(const ItemLook& look) {
    const std::string k = look.kind;
    // Body and sleeve are set side by side: each kind changes only what differs from the defaults,
    // and a kind without a row gets the plain short-sleeved shirt.
    TopCut cut;
    SleeveCut sleeve;
    if (k == "crop") cut.hem = -72, cut.hemHalf = 80, cut.waistHalf = 74;
    if (k == "tank") cut.strapTop = 70, cut.vNeck = false;
    if (k == "blouse") cut.hem = -176, cut.hemHalf = 98, cut.neckHalf = 30, cut.neckDepth = 18;
    if (k == "long") cut.hem = -196, cut.neckDepth = 10, cut.neckHalf = 30;
    if (k == "hoodie") {
        // Both shoulder radii are 40 because the sleeve's round top has to coincide with the
        // shoulder cap of the body; change them together.
        cut.rShoulder = 40, cut.hem = -206, cut.hemHalf = 108, cut.waistHalf = 88;
        sleeve.rShoulder = 40, sleeve.rElbow = 31, sleeve.rWrist = 24;
    }
    if (k == "blouse") sleeve.puff = 14, sleeve.length = 76;
    if (k == "long" || k == "hoodie") sleeve.lower = true;
    const Rgba accent = look.accent;
    std::vector<Piece> out;
    out.push_back(TopPiece("lsts_body", look, cut, [=](cairo_t* cr) {
        if (k == "tank") {
            for (double s : {-1.0, 1.0}) {
                // The straps start 2 below the bodice edge so that no gap opens, and the trim
                // painted afterwards covers the join.
                cairo_move_to(cr, s * 54, cut.strapTop - 2);
                cairo_line_to(cr, s * 66, kShoulderY + 34);
                Line(cr, look.main.Darker(0.1), 14);
            }
            // Follows the bodice edge of TopPath point for point, including the dip of 8 that goes
            // with vNeck being false; a V would need 18.
            cairo_move_to(cr, -88, cut.strapTop);
            cairo_curve_to(cr, -56, cut.strapTop + 10, -24, cut.strapTop + 2, 0, cut.strapTop - 8);
            cairo_curve_to(cr, 24, cut.strapTop + 2, 56, cut.strapTop + 10, 88, cut.strapTop);
            Line(cr, accent, 5);
        } else if (k == "blouse") {
            // a soft collar with a bow
            for (double s : {-1.0, 1.0}) {
                cairo_move_to(cr, 0, kShoulderY + 14);
                cairo_curve_to(cr, s * 20, kShoulderY + 18, s * 34, kShoulderY + 30, s * 36,
                               kShoulderY + 40);
                cairo_curve_to(cr, s * 60, kShoulderY + 20, s * 50, kShoulderY - 4, s * 8,
                               kShoulderY + 4);
                cairo_close_path(cr);
                FillSoft(cr, accent, kShoulderY - 4, kShoulderY + 40, 2.5);
                cairo_new_path(cr);
            }
            for (double s : {-1.0, 1.0}) {
                // Each loop of the bow starts and ends at the same knot point, so it fills as a
                // closed shape without closing the path. It comes after the collar, which it lies
                // on.
                cairo_move_to(cr, 0, kShoulderY + 2);
                cairo_curve_to(cr, s * 14, kShoulderY + 20, s * 30, kShoulderY + 12, s * 28,
                               kShoulderY - 2);
                cairo_curve_to(cr, s * 26, kShoulderY - 14, s * 12, kShoulderY - 10, 0,
                               kShoulderY + 2);
                FillSoft(cr, Rgba::Hex("e8577e"), kShoulderY - 14, kShoulderY + 20, 2);
                cairo_new_path(cr);
            }
            for (int i = 0; i < 3; ++i) {
                // The buttons sit at y 40, -10 and -60 on the centre line.
                Ellipse(cr, 0, 40 - i * 50, 5, 5);
                FillSoft(cr, accent, 35 - i * 50, 45 - i * 50, 1.5);
                cairo_new_path(cr);
            }
        } else if (k == "hoodie") {
            // the hood lies round the neck, with a pocket and drawstrings in front
            cairo_move_to(cr, -64, kShoulderY + 40);
            // The edge goes out along a deep curve and back along a shallower one between the same
            // two corners, leaving a crescent that tapers at the sides.
            cairo_curve_to(cr, -50, kShoulderY + 4, 50, kShoulderY + 4, 64, kShoulderY + 40);
            cairo_curve_to(cr, 40, kShoulderY + 16, -40, kShoulderY + 16, -64, kShoulderY + 40);
            cairo_close_path(cr);
            FillSoft(cr, look.main.Darker(0.14), kShoulderY + 8, kShoulderY + 40, 2.5);
            cairo_new_path(cr);
            for (double s : {-1.0, 1.0}) {
                cairo_move_to(cr, s * 16, kShoulderY + 10);
                cairo_line_to(cr, s * 20, kShoulderY - 56);
                Line(cr, accent, 4);
                Ellipse(cr, s * 20, kShoulderY - 60, 5, 6);
                FillSoft(cr, accent, kShoulderY - 66, kShoulderY - 54, 1.5);
                cairo_new_path(cr);
            }
            cairo_move_to(cr, -62, -110);
            cairo_line_to(cr, 62, -110);
            cairo_line_to(cr, 76, -176);
            cairo_line_to(cr, -76, -176);
            cairo_close_path(cr);
            FillSoft(cr, look.main.Darker(0.08), -176, -110, 2.5);
            cairo_new_path(cr);
            // Raised by 6, the 16 wide rib starts 4.4 above the hem, so the cloth's outline below
            // it stays visible.
            HemBand(cr, cut.hem + 6, cut.hemHalf, look.main.Darker(0.14), 16);
        } else {
            Neckband(cr, cut, accent, k == "long" ? 10 : 7);
        }
        // Apart from the chain above, because these kinds have already had their neckband there
        // and get the hem trim as well.
        if (k == "tee" || k == "crop" || k == "long") HemBand(cr, cut.hem, cut.hemHalf, accent, 6);
        if (k == "tee") {
            // a small heart print
            cairo_save(cr);
            cairo_translate(cr, 0, 20);
            // Turns y downwards for the heart only. Cairo keeps the current path outside the saved
            // state, so the shape survives the restore in its place, and FillSoft then reads its
            // range of 0 to 40 in the upright chest frame.
            cairo_scale(cr, 1, -1);
            Heart(cr, 0, 0, 44);
            cairo_restore(cr);
            FillSoft(cr, accent, 0, 40, 2);
            cairo_new_path(cr);
        }
    }));
    // A tank top has no shoulder caps for sleeves to join, so it ends with the body piece.
    if (k == "tank") return out;
    for (auto& p : Sleeves(look, "lsts_", sleeve)) out.push_back(p);
    return out;
}

std::vector<Piece> DressPieces(const ItemLook& look) {
    const std::string k = look.kind;
    TopCut cut;
    // The bodice stops at the waist, where the sash covers its lower edge; the skirt is a separate
    // piece on the hips bone.
    cut.hem = -126, cut.hemHalf = 74, cut.waistHalf = 68;
    cut.rShoulder = 34;
    // A positive strapTop switches TopPath to the strap form, in which neckHalf, neckDepth and
    // rShoulder have no effect; vNeck still deepens the middle, here to 64 - 18 = 46.
    if (k == "slip") cut.strapTop = 64, cut.vNeck = true;
    if (k == "mermaid") cut.strapTop = 70;
    if (k == "gown") cut.strapless = true;
    if (k == "mini") cut.strapTop = 72;
    if (k == "aline") cut.neckDepth = 22;
    if (k == "puff") cut.neckHalf = 40, cut.neckDepth = 24;
    std::vector<Piece> out;
    out.push_back(SkirtPiece("dress_skirt", look, SkirtOf(k, true), false));
    out.push_back(TopPiece("dress_body", look, cut, [=](cairo_t* cr) {
        // The strapless height of 54 repeats the one in TopPath and must stay equal to it. For a
        // cut with neither straps nor a strapless edge the value is 0 and is not used.
        const double top = cut.strapless ? 54 : cut.strapTop;
        if (cut.strapTop > 0) {
            for (double s : {-1.0, 1.0}) {
                // Mermaid straps lean inwards, from x 40 to 22, towards the neck; the others lean
                // slightly outwards, from 58 to 64. They start 4 below the edge so that they
                // overlap the cloth.
                cairo_move_to(cr, s * (k == "mermaid" ? 40 : 58), top - 4);
                cairo_line_to(cr, s * (k == "mermaid" ? 22 : 64), kShoulderY + 34);
                Line(cr, k == "slip" ? look.accent : look.main.Darker(0.08), k == "slip" ? 5 : 12);
            }
        }
        if (cut.strapless) {
            // a sweetheart edge with a sparkling trim
            cairo_move_to(cr, -88, top);
            // The trim shares its ends (-88, 54) and (88, 54) and its middle (0, 46) with the
            // bodice edge but arches higher between them, which gives the heart shape.
            cairo_curve_to(cr, -60, top + 20, -20, top + 16, 0, top - 8);
            cairo_curve_to(cr, 20, top + 16, 60, top + 20, 88, top);
            Line(cr, look.accent, 6);
        } else if (cut.strapTop <= 0) {
            Neckband(cr, cut, look.accent, 6);
        }
        // the waist: a sash, tied in a bow for the fuller cuts
        RoundRect(cr, -cut.waistHalf - 2, cut.hem - 4, 2 * cut.waistHalf + 4, 28, 10);
        FillSoft(cr, look.accent, cut.hem - 4, cut.hem + 24, 2);
        cairo_new_path(cr);
        // The two loops meet at (0, hem + 10) and the knot is painted last, over the point where
        // they join.
        if (k == "aline" || k == "puff" || k == "gown") {
            for (double s : {-1.0, 1.0}) {
                cairo_move_to(cr, 0, cut.hem + 10);
                cairo_curve_to(cr, s * 16, cut.hem + 34, s * 34, cut.hem + 26, s * 32,
                               cut.hem + 10);
                cairo_curve_to(cr, s * 30, cut.hem - 6, s * 14, cut.hem - 4, 0, cut.hem + 10);
                FillSoft(cr, look.accent.Darker(0.08), cut.hem - 6, cut.hem + 34, 2);
                cairo_new_path(cr);
            }
            Ellipse(cr, 0, cut.hem + 10, 8, 8);
            FillSoft(cr, look.accent.Darker(0.15), cut.hem + 2, cut.hem + 18, 1.5);
            cairo_new_path(cr);
        }
    }));
    if (k == "puff") {
        SleeveCut sleeve;
        // The shoulder radius repeats the bodice's 34 so that sleeve and body join. Length 74 is
        // 0.4 of the upper arm, so the sleeve ends at radius 34 - 7 * 0.4 = 31.2 before the
        // gathers are drawn.
        sleeve.rShoulder = 34, sleeve.puff = 16, sleeve.length = 74;
        for (auto& p : Sleeves(look, "lsts_", sleeve)) out.push_back(p);
    }
    return out;
}

std::vector<Piece> CoatPieces(const ItemLook& look) {
    const std::string k = look.kind;
    const Rgba line = ClothLine(look.main);
    std::vector<Piece> out;
    // A cape covers the shoulders in one piece and returns early, without the front opening or
    // sleeves of the other coats.
    if (k == "cape") {
        // a capelet over the shoulders, closed at the throat
        out.push_back(Make("coat_body", 0, 30, 400, 250, [=](cairo_t* cr) {
            cairo_translate(cr, 0, -30);
            cairo_new_path(cr);
            cairo_move_to(cr, -34, 136);
            cairo_curve_to(cr, -90, 136, -150, 110, -170, 30);
            cairo_curve_to(cr, -186, -20, -180, -70, -176, -84);
            for (int i = 0; i < 6; ++i) {
                // Six scallops of 58.7 lead from -176 to 176.2, where the right side takes over.
                // Their control points at -100 give a lowest point of -96, the bottom passed to
                // Cloth below.
                const double x0 = -176 + i * 58.7;
                cairo_curve_to(cr, x0 + 14, -100, x0 + 44, -100, x0 + 58.7, -84);
            }
            cairo_curve_to(cr, 180, -70, 186, -20, 170, 30);
            cairo_curve_to(cr, 150, 110, 90, 136, 34, 136);
            cairo_close_path(cr);
            Cloth(cr, look, -96, 136, -190, 190);
            // the collar and the clasp
            for (double s : {-1.0, 1.0}) {
                cairo_move_to(cr, 0, 120);
                cairo_curve_to(cr, s * 30, 140, s * 70, 132, s * 78, 104);
                cairo_curve_to(cr, s * 50, 90, s * 20, 96, 0, 120);
                FillSoft(cr, look.accent, 90, 140, 2.5);
                cairo_new_path(cr);
            }
            // The clasp goes on after both collar halves, over the point where they meet.
            Ellipse(cr, 0, 116, 12, 12);
            FillSoft(cr, Rgba::Hex("e8b84a"), 104, 128, 2);
            cairo_new_path(cr);
        }));
        return out;
    }
    TopCut cut;
    // These are the long cuts; jacket and puffer override them. The shoulder and waist are wider
    // than those of the shirts, which leaves room for a top underneath.
    cut.rShoulder = 42, cut.waistHalf = 88, cut.hemHalf = 112, cut.hem = -216;
    cut.neckHalf = 40, cut.neckDepth = 0;
    if (k == "jacket") cut.hem = -132, cut.hemHalf = 96, cut.waistHalf = 90;
    if (k == "puffer") cut.rShoulder = 46, cut.hem = -200, cut.hemHalf = 116, cut.waistHalf = 100;
    const bool belt = k == "trench";
    const double open = k == "puffer" ? 0 : 1;  // the front hangs open
    out.push_back(
        Make("coat_body", 0, -30, 2 * (kShoulderX + cut.rShoulder) + 40, 400, [=](cairo_t* cr) {
            cairo_translate(cr, 0, 30);
            // The clip has to be set before TopPath, because ClipOut discards the current path,
            // and it must be undone before the lapels, which reach into the opening.
            cairo_save(cr);
            if (open > 0) {
                // cut away the front opening, so the top under it shows
                ClipOut(cr, {-30, 160, 30, 160, 20, -60, 46, cut.hem - 20, -46, cut.hem - 20, -20,
                             -60});
            }
            TopPath(cr, cut);
            Cloth(cr, look, cut.hem, kShoulderY + cut.rShoulder, -200, 200);
            if (open > 0) {
                // Cloth strokes only the outline of TopPath, so the edges of the opening need
                // lines of their own. Both are gathered in one path and stroked together.
                cairo_move_to(cr, 20, 130);
                cairo_line_to(cr, 20, -60);
                cairo_line_to(cr, 46, cut.hem);
                cairo_move_to(cr, -20, 130);
                cairo_line_to(cr, -20, -60);
                cairo_line_to(cr, -46, cut.hem);
                Line(cr, line, 3);
            }
            cairo_restore(cr);
            if (k == "puffer") {
                for (int i = 0; i < 4; ++i) {
                    // Quilting seams at y 60, -4, -68 and -132, each sagging in the middle; their
                    // ends reach 8 past the waist's half width.
                    const double y = 60 - i * 64;
                    cairo_move_to(cr, -cut.waistHalf - 8, y);
                    cairo_curve_to(cr, -40, y - 12, 40, y - 12, cut.waistHalf + 8, y);
                    Line(cr, look.main.Darker(0.22), 3);
                }
                cairo_move_to(cr, 0, kShoulderY + 30);
                cairo_line_to(cr, 0, cut.hem);
                Line(cr, look.accent, 4);
                // a high collar
                RoundRect(cr, -52, kShoulderY + 10, 104, 44, 18);
                FillSoft(cr, look.main.Darker(0.06), kShoulderY + 10, kShoulderY + 54, 3);
                cairo_new_path(cr);
            } else {
                // lapels
                for (double s : {-1.0, 1.0}) {
                    cairo_move_to(cr, s * 30, 150);
                    cairo_line_to(cr, s * 74, 126);
                    // The jacket's lapels are wider here, 70 against 60. Both sides come from one
                    // set of points, with `s` flipping x.
                    cairo_line_to(cr, s * (k == "jacket" ? 70 : 60), 60);
                    cairo_line_to(cr, s * 22, -50);
                    cairo_line_to(cr, s * 20, 128);
                    cairo_close_path(cr);
                    FillSoft(cr, k == "blazer" ? look.main.Darker(0.15) : look.accent, -50, 150,
                             2.5);
                    cairo_new_path(cr);
                }
                const int buttons = k == "trench" ? 3 : 2;
                for (int i = 0; i < buttons; ++i) {
                    for (double s : {-1.0, 1.0}) {
                        // Only the trench is double-breasted: three rows of two buttons, six in
                        // all. The others have two, both on the +x side, at y -30 and -76.
                        if (k != "trench" && s < 0) continue;
                        Ellipse(cr, s * 36, -30 - i * 46, 7, 7);
                        FillSoft(cr, look.accent.Darker(0.2), -37 - i * 46, -23 - i * 46, 1.5);
                        cairo_new_path(cr);
                    }
                }
                if (k == "jacket") {
                    for (double s : {-1.0, 1.0}) {
                        RoundRect(cr, s * 62 - 22, 14, 44, 16, 5);
                        FillSoft(cr, look.main.Darker(0.12), 14, 30, 2);
                        cairo_new_path(cr);
                    }
                    HemBand(cr, cut.hem + 8, cut.hemHalf, look.main.Darker(0.12), 16);
                }
                if (k == "blazer")
                    for (double s : {-1.0, 1.0}) {
                        cairo_move_to(cr, s * 50, -150);
                        cairo_line_to(cr, s * 90, -146);
                        Line(cr, line, 3);
                    }
            }
            if (belt) {
                for (double s : {-1.0, 1.0}) {
                    // The belt is two halves that leave the front open. At waistHalf 88 each is 72
                    // wide: 22 to 94 on the right, and -92 to -20 on the left.
                    RoundRect(cr, s > 0 ? 22 : -cut.waistHalf - 4, -122, cut.waistHalf - 16, 22, 6);
                    FillSoft(cr, look.main.Darker(0.12), -122, -100, 2);
                    cairo_new_path(cr);
                }
            }
        }));
    if (k == "trench") {
        // the skirt of a long coat, split in front
        out.push_back(Make("coat_tail", 0, -150, 340, 440, [=](cairo_t* cr) {
            cairo_translate(cr, 0, 150);
            cairo_save(cr);
            // A wedge taken out of the front, 16 wide at the top and 120 at the bottom. It starts
            // above the waist at 60 and ends below the hem at -360, so the split runs through the
            // whole length.
            ClipOut(cr, {-8, 80, 8, 80, 60, -380, -60, -380});
            SkirtPath(cr, 60, 108, -360, 150, 0, 0.3);
            Cloth(cr, look, -360, 60, -170, 170);
            cairo_restore(cr);
            for (double s : {-1.0, 1.0}) {
                // Drawn after the restore, so the clip does not shave off the side of each line
                // that lies over the gap.
                cairo_move_to(cr, s * 8, 50);
                cairo_line_to(cr, s * 58, -352);
                Line(cr, line, 3);
            }
        }));
    }
    SleeveCut sleeve;
    sleeve.lower = true;
    // Taken from the body's cut, so the caps still match when a coat changes its shoulder radius:
    // 46 for the puffer, 42 for the others.
    sleeve.rShoulder = cut.rShoulder, sleeve.rElbow = k == "puffer" ? 38 : 31;
    sleeve.rWrist = k == "puffer" ? 30 : 25;
    for (auto& p : Sleeves(look, "coat_", sleeve)) out.push_back(p);
    return out;
}

std::vector<Piece> ShoePieces(const ItemLook& look) {
    const std::string k = look.kind;
    // Besides the outline, the shaft height sets the size of the picture: a boot's box reaches y
    // 218, any other shoe's only 28, and both end at -94.
    const double shaft = k == "boot" ? 190 : 0;
    const Rgba line = ClothLine(look.main);
    // the right shoe, its outer side at -x; the left one is its mirror
    Piece right =
        Make("shoeR", 0, (shaft + 20 + kGround - 24) / 2, 90, shaft + 20 - kGround + 40,
             [=](cairo_t* cr) {
                 cairo_translate(cr, 0, -(shaft + 20 + kGround - 24) / 2);
                 // Widens everything drawn below by a fifth, so the picture's half width of 45
                 // leaves room for x up to 37.5 in these coordinates.
                 cairo_scale(cr, 1.2, 1);
                 const double sole = k == "platform" ? 26 : k == "sneaker" ? 16 : 7;
                 const double top = k == "boot"       ? shaft
                                    : k == "sneaker"  ? 12
                                    : k == "platform" ? -8
                                                      : -28;
                 // The upper ends 4 below the top of the sole: at -40 for the platform, -50 for
                 // the sneaker and -59 for the rest. The sole is painted later and a little higher
                 // than its nominal thickness, so it hides the seam.
                 const double toe = kGround + sole - 4;
                 cairo_new_path(cr);
                 if (k == "boot") {
                     cairo_move_to(cr, -24, top);
                     cairo_curve_to(cr, -26, 80, -22, 20, -24, -10);
                 } else {
                     cairo_move_to(cr, -22, top);
                 }
                 cairo_curve_to(cr, -30, top - 20, -30, toe + 12, -24, toe);
                 cairo_curve_to(cr, -16, toe - 10, 12, toe - 10, 20, toe);
                 cairo_curve_to(cr, 26, toe + 12, 24, top - 20, 21, top);
                 if (k == "boot") {
                     cairo_curve_to(cr, 22, 20, 24, 80, 22, top);
                 }
                 if (k == "flat" || k == "heel") {
                     // Flats and heels have an opening that dips towards the toe, while the others
                     // rise slightly in the middle.
                     cairo_curve_to(cr, 10, top - 10, -10, top - 10, -22, top);
                 } else {
                     cairo_curve_to(cr, 10, top + 4, -10, top + 4, k == "boot" ? -24 : -22, top);
                 }
                 cairo_close_path(cr);
                 // The outline follows the pattern so that it stays on top, and all three steps
                 // share the path, which is cleared only afterwards.
                 FillSoft(cr, look.main, toe, top, 0);
                 Pattern(cr, look.pattern, look.accent, -30, toe, 30, top, 0.6);
                 Stroke(cr, line, 3);
                 cairo_new_path(cr);
                 // the sole
                 RoundRect(cr, -27, kGround, 50, sole + 4, std::min(8.0, sole));
                 FillSoft(cr, k == "sneaker" ? Rgba::Hex("ffffff") : look.accent, kGround,
                          kGround + sole, 2.5);
                 cairo_new_path(cr);
                 if (k == "heel") {
                     // a slim heel behind the outer side, and a pointed toe cap
                     RoundRect(cr, -30, kGround, 9, 30, 4);
                     FillSoft(cr, look.accent.Darker(0.2), kGround, kGround + 30, 2);
                     cairo_new_path(cr);
                     Shine(cr, -6, toe + 14, 10, 5, 0.4);
                 }
                 if (k == "flat") {
                     for (double s : {-1.0, 1.0}) {
                         cairo_move_to(cr, 0, top - 8);
                         cairo_curve_to(cr, s * 8, top, s * 14, top - 2, s * 14, top - 8);
                         cairo_curve_to(cr, s * 14, top - 14, s * 8, top - 16, 0, top - 8);
                         FillSoft(cr, look.accent, top - 16, top, 1.5);
                         cairo_new_path(cr);
                     }
                 }
                 if (k == "sneaker") {
                     for (int i = 0; i < 3; ++i) {
                         // Each pass strokes one crossed pair of laces as two separate lines; the
                         // pairs start at y -6, -18 and -30.
                         cairo_move_to(cr, -10, -6 - i * 12);
                         cairo_line_to(cr, 10, -14 - i * 12);
                         cairo_move_to(cr, 10, -6 - i * 12);
                         cairo_line_to(cr, -10, -14 - i * 12);
                         Line(cr, look.accent, 3.5);
                     }
                     cairo_move_to(cr, -26, -30);
                     cairo_curve_to(cr, -20, -40, -14, -44, -6, -52);
                     Line(cr, look.accent, 5);
                 }
                 if (k == "platform") {
                     for (double y : {-22.0, -4.0}) {
                         cairo_move_to(cr, -24, y);
                         cairo_line_to(cr, 22, y - 2);
                         Line(cr, look.accent, 6);
                     }
                 }
                 if (k == "boot") {
                     RoundRect(cr, -28, top - 26, 54, 30, 10);
                     FillSoft(cr, look.accent, top - 26, top + 4, 2.5);
                     cairo_new_path(cr);
                     // The boot's heel goes on after the sole, at its outer end, and stands on the
                     // same ground line.
                     RoundRect(cr, -29, kGround, 10, 26, 3);
                     FillSoft(cr, look.accent.Darker(0.2), kGround, kGround + 26, 2);
                     cairo_new_path(cr);
                 }
             });
    // The list copies `right`, and Mirror flips the whole drawing, so heels and stripes placed at
    // -x stay on the outer side of both feet.
    return {right, Mirror(right, "shoeL")};
}

}  // namespace bake::fig
