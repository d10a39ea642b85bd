// Accessories: hats and head ornaments, glasses and earrings on the head bone, necklaces and
// wings on the chest, bags held in the right hand.
#include <cmath>

#include "tools/bake/FigureKit.h"

namespace bake::fig {
namespace {

// Metal parts such as studs, links and clasps keep this colour whatever colours the item has.
const Rgba kGold = Rgba::Hex("e8b84a");
const Rgba kGem = Rgba::Hex("8cc8f2");
const Rgba kPink = Rgba::Hex("e8577e");

// Draws round the origin, so the caller moves and turns the context first. The loops reach size to
// each side and the tails hang size down: with 34 the bow is 68 wide. The knot comes last because
// it covers the point where loops and tails meet.
void Bow(cairo_t* cr, double size, const Rgba& c) {
    for (double s : {-1.0, 1.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, s * size * 0.5, size * 0.75, s * size, size * 0.55, s * size, 0);
        cairo_curve_to(cr, s * size, -size * 0.55, s * size * 0.5, -size * 0.75, 0, 0);
        cairo_close_path(cr);
        FillSoft(cr, c, -size * 0.7, size * 0.7, 2.5);
        // Cairo goes on adding to the current path, so it is emptied between shapes. Anything left
        // in it would be painted again in the next colour.
        cairo_new_path(cr);
        cairo_move_to(cr, s * size * 0.2, -4);
        cairo_line_to(cr, s * size * 0.45, -size * 1.0);
        cairo_line_to(cr, s * size * 0.15, -size * 0.9);
        cairo_close_path(cr);
        FillSoft(cr, c.Darker(0.08), -size, 0, 2);
        cairo_new_path(cr);
    }
    Ellipse(cr, 0, 0, size * 0.2, size * 0.24);
    FillSoft(cr, c.Darker(0.15), -size * 0.24, size * 0.24, 2);
    cairo_new_path(cr);
}

// The highlight sits 0.3 r up and to the left of the middle, since y grows upwards in these
// drawings. It scales with r, so small and large stones look alike.
void Gem(cairo_t* cr, double x, double y, double r, const Rgba& c) {
    Diamond(cr, x, y, r * 2, r * 2.2);
    FillSoft(cr, c, y - r, y + r, 1.5);
    cairo_new_path(cr);
    Shine(cr, x - r * 0.3, y + r * 0.3, r * 0.3, r * 0.22, 0.8);
}

// Five petals, 72 degrees apart, start straight up. Each has its middle 0.62 r out and a radius of
// 0.48 r, so the flower reaches 1.1 r, about 51 for r = 46. The petals leave a gap of 0.14 r at
// the centre, which the yellow disc of 0.32 r covers, so it has to be drawn last.
void Flower(cairo_t* cr, double x, double y, double r, const Rgba& c) {
    for (int i = 0; i < 5; ++i) {
        const double a = M_PI / 2 + i * 2 * M_PI / 5;
        Ellipse(cr, x + r * 0.62 * std::cos(a), y + r * 0.62 * std::sin(a), r * 0.48, r * 0.48);
        FillSoft(cr, c, y - r, y + r, 2);
        cairo_new_path(cr);
    }
    Ellipse(cr, x, y, r * 0.32, r * 0.32);
    FillSoft(cr, Rgba::Hex("ffd15c"), y - r * 0.3, y + r * 0.3, 1.5);
    cairo_new_path(cr);
}

}  // namespace

// The kind picks one drawing, and any kind not named here falls through to the ribbon bow. Hat,
// beret and cap give a piece called "hat", the others one called "headacc". The lambdas capture by
// value, so each drawing keeps its own copy of the look and does not depend on the caller's.
std::vector<Piece> HeadAccPieces(const ItemLook& look) {
    const std::string k = look.kind;
    const Rgba c = look.main;
    if (k == "hat") {
        return {Make("hat", 0, 316, 460, 190, [=](cairo_t* cr) {
            // The shift is the negative of the position given to Make, and the same pairing
            // returns in most pieces below. Change both together, or the drawing moves within its
            // piece.
            cairo_translate(cr, 0, -316);
            // Painted from back to front: brim, crown, band, bow. The brim's middle at 252 with a
            // half height of 44 gives the range 208 to 296 passed to Cloth, so the two lines have
            // to change together.
            Ellipse(cr, 0, 252, 214, 44);
            Cloth(cr, look, 208, 296, -214, 214);
            DomePath(cr, 112, 256, 392, 12);
            Cloth(cr, look, 250, 392, -120, 120);
            // The band's lower edge runs left to right and its upper edge back again 26 higher.
            // Both sag in the middle, which makes the band follow the round crown.
            cairo_move_to(cr, -114, 262);
            cairo_curve_to(cr, -60, 250, 60, 250, 114, 262);
            cairo_line_to(cr, 116, 288);
            cairo_curve_to(cr, 60, 276, -60, 276, -116, 288);
            cairo_close_path(cr);
            FillSoft(cr, look.accent, 256, 288, 2);
            cairo_new_path(cr);
            cairo_save(cr);
            cairo_translate(cr, 84, 272);
            Bow(cr, 34, look.accent);
            cairo_restore(cr);
            Shine(cr, -50, 350, 30, 18, 0.3);
        })};
    }
    if (k == "beret") {
        return {Make("hat", 10, 300, 380, 170, [=](cairo_t* cr) {
            cairo_translate(cr, -10, -300);
            cairo_save(cr);
            // From here to the restore, coordinates count from the middle of the disc and lean
            // with it by 0.14 radians, about 8 degrees. This is why the cloth range is simply -58
            // to 58.
            cairo_translate(cr, 20, 294);
            cairo_rotate(cr, -0.14);
            Ellipse(cr, 0, 0, 170, 58);
            Cloth(cr, look, -58, 58, -170, 170);
            cairo_new_path(cr);
            cairo_move_to(cr, -150, -28);
            cairo_curve_to(cr, -60, -56, 60, -56, 150, -28);
            Line(cr, look.accent, 9);
            // The stalk runs from 52 to 76 and starts 6 below the top of the disc at 58, so no gap
            // opens between them.
            RoundRect(cr, -6, 52, 12, 24, 5);
            FillSoft(cr, c.Darker(0.2), 52, 76, 2);
            cairo_new_path(cr);
            Shine(cr, -60, 24, 40, 14, 0.3);
            cairo_restore(cr);
        })};
    }
    if (k == "cap") {
        return {Make("hat", 0, 300, 340, 170, [=](cairo_t* cr) {
            cairo_translate(cr, 0, -300);
            DomePath(cr, 146, 244, 372, 12);
            Cloth(cr, look, 240, 372, -150, 150);
            for (double x : {-50.0, 50.0}) {
                // Scaling by x draws both seams with one set of numbers: for 50 the line runs from
                // x = 10 at the top to 70 at the base, and for -50 it is the mirror image.
                cairo_move_to(cr, x * 0.2, 370);
                cairo_curve_to(cr, x * 0.9, 340, x * 1.3, 300, x * 1.4, 246);
                Line(cr, ClothLine(c).WithAlpha(0.5), 2.5);
            }
            // the peak, seen from the front
            cairo_move_to(cr, -150, 246);
            // A curve whose two control points share a height reaches three quarters of the way to
            // them. From 246, the controls at 262 and 220 put the peak's edges at 258 and 226.5 in
            // the middle, which is the range given to FillSoft.
            cairo_curve_to(cr, -90, 262, 90, 262, 150, 246);
            cairo_curve_to(cr, 120, 220, -120, 220, -150, 246);
            cairo_close_path(cr);
            FillSoft(cr, look.accent, 226, 258, 2.5);
            cairo_new_path(cr);
            Ellipse(cr, 0, 372, 12, 7);
            FillSoft(cr, look.accent, 366, 378, 2);
            cairo_new_path(cr);
            Star(cr, 0, 310, 22, 10, 5);
            FillSoft(cr, look.accent, 290, 330, 2);
            cairo_new_path(cr);
        })};
    }
    if (k == "crown" || k == "tiara") {
        const bool crown = k == "crown";
        // Crown and tiara differ in outline and measures but share the colouring and the stones,
        // so each measure is chosen by the crown flag.
        return {Make("headacc", 0, crown ? 344 : 306, 240, crown ? 120 : 90, [=](cairo_t* cr) {
            cairo_translate(cr, 0, crown ? -344 : -306);
            cairo_new_path(cr);
            if (crown) {
                cairo_move_to(cr, -78, 300);
                cairo_line_to(cr, -90, 372);
                cairo_line_to(cr, -46, 336);
                cairo_line_to(cr, 0, 392);
                cairo_line_to(cr, 46, 336);
                cairo_line_to(cr, 90, 372);
                cairo_line_to(cr, 78, 300);
                cairo_curve_to(cr, 30, 292, -30, 292, -78, 300);
            } else {
                cairo_move_to(cr, -104, 276);
                cairo_curve_to(cr, -70, 306, -30, 316, 0, 342);
                cairo_curve_to(cr, 30, 316, 70, 306, 104, 276);
                cairo_curve_to(cr, 60, 292, -60, 292, -104, 276);
            }
            cairo_close_path(cr);
            FillSoft(cr, c, crown ? 292 : 276, crown ? 392 : 342, 2.5);
            cairo_new_path(cr);
            Gem(cr, 0, crown ? 322 : 304, crown ? 12 : 10, look.accent);
            for (double s : {-1.0, 1.0}) Gem(cr, s * (crown ? 50 : 46), crown ? 314 : 296, 7, kGem);
            if (crown)
                for (double x : {-90.0, 0.0, 90.0}) {
                    // The balls sit on the points of the outline above, 392 in the middle and 372
                    // at the sides. If the points move, these numbers have to follow.
                    Ellipse(cr, x, x == 0 ? 392 : 372, 7, 7);
                    FillSoft(cr, look.accent.Lighter(0.2), 360, 400, 1.5);
                    cairo_new_path(cr);
                }
        })};
    }
    if (k == "flower") {
        return {Make("headacc", -108, 250, 150, 150, [=](cairo_t* cr) {
            cairo_translate(cr, 108, -250);
            // One leaf to each side of the stem at (-108, 250), with tips at x = -164 and -52.
            // They are drawn before the flowers, which cover the place where the leaves meet.
            for (double s : {-1.0, 1.0}) {
                cairo_move_to(cr, -108, 250);
                cairo_curve_to(cr, -108 + s * 20, 226, -108 + s * 40, 222, -108 + s * 56, 232);
                cairo_curve_to(cr, -108 + s * 40, 250, -108 + s * 20, 252, -108, 250);
                FillSoft(cr, Rgba::Hex("8fdcc2"), 222, 252, 2);
                cairo_new_path(cr);
            }
            Flower(cr, -84, 222, 30, look.accent);
            Flower(cr, -108, 256, 46, c);
        })};
    }
    // a ribbon bow on the side of the head
    return {Make("headacc", 92, 296, 190, 150, [=](cairo_t* cr) {
        // Bow already draws round the origin, so no shift is taken back here as in the other
        // kinds. The pattern comes after the bow and is tilted with it.
        cairo_rotate(cr, -0.3);
        Bow(cr, 62, c);
        Pattern(cr, look.pattern, look.accent, -60, -40, 60, 40, 0.6);
    })};
}

// Both lenses, the arms and the bridge form a single piece. The kind changes only the lens
// outline, its tint and the width of the rim, and an unknown kind gets round lenses.
std::vector<Piece> GlassesPieces(const ItemLook& look) {
    const std::string k = look.kind;
    const Rgba frame = look.main;
    return {Make("glasses", 0, 100, 300, 110, [=](cairo_t* cr) {
        cairo_translate(cr, 0, -100);
        for (double s : {-1.0, 1.0}) {
            cairo_save(cr);
            cairo_translate(cr, s * 54, 98);
            // For the lens at s = -1 the factor is 1 and for the other it is -1, so each outline
            // below is written once and the right lens becomes its mirror image.
            cairo_scale(cr, -s, 1);  // outer side at -x
            cairo_new_path(cr);
            if (k == "heart") {
                // The heart is added upside down to suit the upward y axis. Cairo fixes points as
                // they are added, so flipping the axis back leaves the heart as it is and returns
                // the highlight to normal coordinates.
                cairo_scale(cr, 1, -1);
                Heart(cr, 0, -2, 78);
                cairo_scale(cr, 1, -1);
            } else if (k == "star") {
                Star(cr, 0, 0, 44, 22, 5);
            } else if (k == "cat") {
                cairo_move_to(cr, -44, 20);
                cairo_curve_to(cr, -20, 22, 20, 20, 36, 16);
                cairo_curve_to(cr, 42, -14, 20, -30, -2, -28);
                cairo_curve_to(cr, -26, -26, -40, -10, -44, 20);
                cairo_close_path(cr);
            } else if (k == "aviator") {
                cairo_move_to(cr, -38, 22);
                cairo_curve_to(cr, -10, 26, 30, 26, 38, 18);
                cairo_curve_to(cr, 40, -10, 20, -36, -4, -34);
                cairo_curve_to(cr, -30, -32, -42, -10, -38, 22);
                cairo_close_path(cr);
            } else {
                Ellipse(cr, 0, 0, 36, 34);
            }
            // The tints are partly transparent so that the eyes still show through the lenses.
            const Rgba tint = k == "aviator" ? Rgba::Hex("6b4634").WithAlpha(0.6)
                              : k == "heart" ? Rgba::Hex("ff8cc0").WithAlpha(0.45)
                              : k == "star"  ? Rgba::Hex("ffe27a").WithAlpha(0.45)
                                             : kGem.WithAlpha(0.25);
            // The rim follows the same path that was just filled, so nothing may be added to the
            // path or clear it between these two calls.
            FillFlat(cr, tint);
            Stroke(cr, frame, k == "cat" ? 8 : 6);
            cairo_new_path(cr);
            Shine(cr, -12, 12, 12, 6, 0.5);
            cairo_restore(cr);
            // the arms run to the ears
            cairo_move_to(cr, s * 88, 108);
            cairo_line_to(cr, s * 124, 112);
            Line(cr, frame, 5);
        }
        // The bridge spans -18 to 18, the inner edges of the round lenses: 54 - 36 = 18.
        cairo_move_to(cr, -18, 104);
        cairo_curve_to(cr, -8, 112, 8, 112, 18, 104);
        Line(cr, frame, 5);
    })};
}

// Only the right earring is drawn, and Mirror makes the left one from it, so a change here reaches
// both. Each kind hangs down from the stud at the origin, towards negative y.
std::vector<Piece> EarringPieces(const ItemLook& look) {
    const std::string k = look.kind;
    const Rgba c = look.main;
    Piece right = Make("earringR", -118, 40, 70, 96, [=](cairo_t* cr) {
        cairo_translate(cr, 0, 30);  // the lobe
        Ellipse(cr, 0, 0, 5, 5);
        FillSoft(cr, kGold, -5, 5, 1.5);
        cairo_new_path(cr);
        if (k == "hoop") {
            // The ring is stroked twice, 8 wide in the dark shade and then 5 wide in the main
            // colour, which leaves a dark edge of 1.5 on either side. With a middle at -22 and a
            // radius of 20 its top is at -2, against the stud.
            cairo_arc(cr, 0, -22, 20, 0, 2 * M_PI);
            Line(cr, c.Darker(0.25), 8);
            cairo_arc(cr, 0, -22, 20, 0, 2 * M_PI);
            Line(cr, c, 5);
        } else if (k == "drop") {
            // The link ends at -18 and the drop begins at -16, so the drop covers the link's end.
            cairo_move_to(cr, 0, -2);
            cairo_line_to(cr, 0, -18);
            Line(cr, kGold, 3);
            cairo_move_to(cr, 0, -16);
            cairo_curve_to(cr, 16, -30, 14, -50, 0, -54);
            cairo_curve_to(cr, -14, -50, -16, -30, 0, -16);
            FillSoft(cr, c, -54, -16, 2);
            cairo_new_path(cr);
            Shine(cr, -4, -34, 4, 7, 0.7);
        } else if (k == "star") {
            cairo_move_to(cr, 0, -2);
            cairo_line_to(cr, 0, -14);
            Line(cr, kGold, 3);
            Star(cr, 0, -30, 20, 9, 5);
            FillSoft(cr, c, -50, -10, 2);
            cairo_new_path(cr);
        } else if (k == "heart") {
            cairo_move_to(cr, 0, -2);
            cairo_line_to(cr, 0, -12);
            Line(cr, kGold, 3);
            // The path is not part of what cairo saves, so the heart outlives the restore while
            // the axis turns upright again for the fill. Its 28 in the flipped frame is -28 here,
            // the middle of the range -46 to -10.
            cairo_save(cr);
            cairo_scale(cr, 1, -1);
            Heart(cr, 0, 28, 38);
            cairo_restore(cr);
            FillSoft(cr, c, -46, -10, 2);
            cairo_new_path(cr);
        } else {
            Ellipse(cr, 0, -14, 13, 13);
            FillSoft(cr, c, -27, -1, 2);
            cairo_new_path(cr);
            Shine(cr, -4, -10, 5, 4, 0.8);
        }
    });
    return {right, Mirror(right, "earringL")};
}

std::vector<Piece> NecklacePieces(const ItemLook& look) {
    const std::string k = look.kind;
    const Rgba c = look.main;
    return {Make("necklace", 0, 100, 170, 120, [=](cairo_t* cr) {
        cairo_translate(cr, 0, -100);
        // Choker and pearls are finished drawings of their own and return early. The kinds after
        // them share one thin chain and differ in what hangs from it.
        if (k == "choker") {
            // The same curve is stroked 14 wide in a dark shade and then 10 wide in the main
            // colour, leaving a border of 2 along each edge.
            cairo_move_to(cr, -30, 138);
            cairo_curve_to(cr, -14, 130, 14, 130, 30, 138);
            Line(cr, c.Darker(0.3), 14);
            cairo_move_to(cr, -30, 138);
            cairo_curve_to(cr, -14, 130, 14, 130, 30, 138);
            Line(cr, c, 10);
            cairo_save(cr);
            cairo_translate(cr, 0, 118);
            cairo_scale(cr, 1, -1);
            Heart(cr, 0, 0, 22);
            cairo_restore(cr);
            FillSoft(cr, look.accent, 108, 128, 1.5);
            cairo_new_path(cr);
            return;
        }
        // How far below 134 the control points of the chain lie, not how far the chain itself
        // hangs.
        const double depth = k == "pendant" ? 70 : k == "chain" ? 54 : 60;
        if (k == "pearl") {
            for (int i = 0; i <= 12; ++i) {
                // The angle runs from pi to 2 pi, so 13 pearls go from x = -44 through the lowest
                // point to x = 44. With a depth of 60 the seventh lies at y = 132 - 54 = 78.
                const double t = i / 12.0, a = M_PI * (1 + t);
                const double x = 44 * std::cos(a), y = 132 + depth * std::sin(a) * 0.9;
                Ellipse(cr, x, y, 7, 7);
                FillSoft(cr, c, y - 7, y + 7, 1.5);
                cairo_new_path(cr);
                Shine(cr, x - 2, y + 2, 2.5, 2.5, 0.9);
            }
            return;
        }
        cairo_move_to(cr, -36, 134);
        cairo_curve_to(cr, -36, 134 - depth, 36, 134 - depth, 36, 134);
        Line(cr, kGold.Darker(0.1), 3.5);
        // The lowest point of the chain, as the curve reaches three quarters of its control depth:
        // for the pendant 134 - 52.5 = 81.5. The ornaments below are placed from it, so they
        // follow when depth changes.
        const double py = 134 - depth * 0.75;
        if (k == "heart") {
            cairo_save(cr);
            cairo_translate(cr, 0, py - 14);
            cairo_scale(cr, 1, -1);
            Heart(cr, 0, 0, 36);
            cairo_restore(cr);
            FillSoft(cr, c, py - 30, py, 2);
            cairo_new_path(cr);
            Shine(cr, -6, py - 8, 4, 3, 0.7);
        } else if (k == "pendant") {
            Gem(cr, 0, py - 16, 14, c);
        } else {
            // Five beads, the middle one at py - 4 and each step outwards 5 higher, so that the
            // row curves upwards like the chain.
            for (int i = -2; i <= 2; ++i) {
                Ellipse(cr, i * 14, py + std::abs(i) * 5 - 4, 5, 5);
                FillSoft(cr, c, py - 10, py + 8, 1.5);
                cairo_new_path(cr);
            }
        }
    })};
}

// The bag hangs below the origin, where the hand holds it, so its measures are negative. The
// clutch has no handle and returns early. The other kinds draw the handle first and the body after
// it, and end with the same clasp.
std::vector<Piece> BagPieces(const ItemLook& look) {
    const std::string k = look.kind;
    const Rgba c = look.main;
    return {Make("bag", 0, -120, 190, 220, [=](cairo_t* cr) {
        cairo_translate(cr, 0, 120);
        const Rgba strap = c.Darker(0.3);
        // The height at which the handle meets the body. The default shape takes its upper edge
        // and its accent band from it, while heart, star and mini have their own fixed numbers.
        double top = -100;
        if (k == "clutch") {
            RoundRect(cr, -64, -110, 128, 66, 14);
            Cloth(cr, look, -110, -44, -70, 70);
            cairo_move_to(cr, -64, -60);
            cairo_line_to(cr, 0, -84);
            cairo_line_to(cr, 64, -60);
            Line(cr, strap.WithAlpha(0.6), 3);
            Gem(cr, 0, -84, 8, kGold);
            return;
        }
        // the handle, held in the hand
        cairo_move_to(cr, -30, top + 6);
        cairo_curve_to(cr, -30, -20, 30, -20, 30, top + 6);
        Line(cr, strap, k == "mini" ? 4 : 8);
        cairo_new_path(cr);
        if (k == "heart") {
            cairo_save(cr);
            // Moving before flipping keeps -150 in upright coordinates. In the opposite order the
            // heart would end up above the hand.
            cairo_translate(cr, 0, -150);
            cairo_scale(cr, 1, -1);
            Heart(cr, 0, 0, 130);
            cairo_restore(cr);
            Cloth(cr, look, -210, -100, -80, 80);
        } else if (k == "star") {
            Star(cr, 0, -156, 74, 36, 5);
            Cloth(cr, look, -226, -82, -80, 80);
        } else if (k == "mini") {
            RoundRect(cr, -44, -190, 88, 90, 20);
            Cloth(cr, look, -190, -100, -50, 50);
            cairo_move_to(cr, -44, -126);
            cairo_curve_to(cr, -20, -150, 20, -150, 44, -126);
            Line(cr, strap.WithAlpha(0.7), 3);
        } else {
            // The default bag widens downwards, from 124 at the top to 152 at the bottom, and has
            // a band 20 high in the accent colour along its upper edge.
            cairo_move_to(cr, -62, top);
            cairo_line_to(cr, 62, top);
            cairo_line_to(cr, 76, -206);
            cairo_curve_to(cr, 40, -214, -40, -214, -76, -206);
            cairo_close_path(cr);
            Cloth(cr, look, -212, top, -80, 80);
            RoundRect(cr, -62, top - 20, 124, 20, 6);
            FillSoft(cr, look.accent, top - 20, top, 2);
            cairo_new_path(cr);
        }
        Gem(cr, 0, -140, 8, kGold);
    })};
}

// One wing is described on the positive x side and drawn twice, mirrored by s. Angel and bat have
// their own outlines, and any other kind gets the butterfly's lobes, to which the fairy adds
// transparency and sparkles.
std::vector<Piece> WingPieces(const ItemLook& look) {
    const std::string k = look.kind;
    return {Make("wings", 0, 60, 760, 600, [=](cairo_t* cr) {
        cairo_translate(cr, 0, -60);
        for (double s : {-1.0, 1.0}) {
            cairo_save(cr);
            cairo_scale(cr, s, 1);
            const double alpha = k == "fairy" ? 0.55 : 1;
            const Rgba c = look.main.WithAlpha(alpha);
            if (k == "angel") {
                // three rows of rounded feathers, the longest at the back
                for (int row = 0; row < 3; ++row) {
                    // Each row is shorter and hangs less than the one before: 340 and 230, then
                    // 270 and 170, then 200 and 110. The later rows are painted over the earlier
                    // ones, so the long feathers show only beyond the short ones.
                    const double reach = 340 - row * 70, drop = 230 - row * 60;
                    cairo_new_path(cr);
                    cairo_move_to(cr, 36, 40);
                    cairo_curve_to(cr, 100, 250 - row * 30, reach - 60, 300 - row * 40, reach,
                                   220 - row * 30);
                    const int n = 6 - row;
                    for (int i = 0; i < n; ++i) {
                        // Walks back from the tip towards the body, one feather per step. In the
                        // first row x goes from 340 to about 292, and control points 50 below both
                        // ends give each feather its round tip.
                        const double t0 = i / static_cast<double>(n);
                        const double t1 = (i + 1) / static_cast<double>(n);
                        const double x0 = reach - t0 * (reach - 50), x1 = reach - t1 * (reach - 50);
                        const double y0 = 220 - row * 30 - t0 * drop - 20;
                        const double y1 = 220 - row * 30 - t1 * drop - 20;
                        cairo_curve_to(cr, x0 + 10, y0 - 50, x1 + 30, y1 - 50, x1, y1);
                    }
                    cairo_curve_to(cr, 40, -40, 30, 10, 36, 40);
                    cairo_close_path(cr);
                    // The shade is 0.12 for the back row, 0.06 for the middle and 0 for the front,
                    // which sets the rows apart.
                    FillSoft(cr, c.Darker(0.06 * (2 - row)), -120, 300, 2.5);
                    cairo_new_path(cr);
                }
            } else if (k == "bat") {
                cairo_new_path(cr);
                cairo_move_to(cr, 40, 60);
                cairo_curve_to(cr, 140, 220, 280, 250, 350, 210);
                for (int i = 0; i < 3; ++i) {
                    // Three scallops of 100 each lead from the tip at 350 back to 50. Their ends
                    // sink from 40 through 10 to -20, where the closing curve takes over towards
                    // the shoulder.
                    const double x0 = 350 - i * 100;
                    cairo_curve_to(cr, x0 - 20, 120, x0 - 60, 100, x0 - 100, 40 - i * 30);
                }
                cairo_curve_to(cr, 100, -10, 60, 20, 40, 60);
                cairo_close_path(cr);
                FillSoft(cr, c, -20, 250, 3);
                cairo_new_path(cr);
                for (int i = 0; i < 3; ++i) {
                    cairo_move_to(cr, 50, 60);
                    cairo_line_to(cr, 350 - i * 100, 210 - i * 60);
                    Line(cr, c.Darker(0.3).WithAlpha(0.6), 3);
                }
            } else {
                // butterfly and fairy: an upper and a lower lobe with veins
                cairo_new_path(cr);
                // Both lobes are closed shapes in one path, so a single fill colours them under
                // the common range from -230 to 290.
                cairo_move_to(cr, 30, 50);
                cairo_curve_to(cr, 80, 280, 330, 300, 330, 150);
                cairo_curve_to(cr, 330, 60, 200, 40, 40, 30);
                cairo_close_path(cr);
                cairo_move_to(cr, 30, 20);
                cairo_curve_to(cr, 200, 10, 280, -100, 230, -190);
                cairo_curve_to(cr, 180, -260, 50, -150, 30, 20);
                cairo_close_path(cr);
                FillMass(cr, c, -230, 290, 2.5);
                for (auto [x, y, r] : {std::tuple{230.0, 170.0, 40.0}, {150.0, -90.0, 30.0}}) {
                    Ellipse(cr, x, y, r, r * 0.8);
                    FillSoft(cr, look.accent.WithAlpha(0.8 * alpha), y - r, y + r, 2);
                    cairo_new_path(cr);
                }
                // Angles in radians for three veins fanning out from near the body. The first ends
                // at about (268, 135), inside the upper lobe. Their opacity is 0.6 for the
                // butterfly and 0.42 for the fairy.
                for (double a : {0.5, 0.1, -0.5}) {
                    cairo_move_to(cr, 40, 30);
                    cairo_line_to(cr, 40 + 260 * std::cos(a), 30 + 220 * std::sin(a));
                    Line(cr, look.main.Darker(0.3).WithAlpha(0.4 * alpha + 0.2), 2.5);
                }
                if (k == "fairy") {
                    // Dice is made anew with the same number for each wing, so the second wing
                    // does not carry on from the rolls of the first.
                    Dice d(7);
                    for (int i = 0; i < 9; ++i) {
                        Star(cr, d.Range(80, 300), d.Range(-150, 250), d.Range(6, 12), 3, 4);
                        SetColor(cr, Rgba{1, 1, 1, 0.85});
                        // cairo_fill empties the path itself, so the next star starts clean
                        // without a call to cairo_new_path.
                        cairo_fill(cr);
                    }
                }
            }
            // Takes the mirroring back before the next pass. Without it the second wing would
            // inherit the factor -1 and land on top of the first.
            cairo_restore(cr);
        }
    })};
}

}  // namespace bake::fig
