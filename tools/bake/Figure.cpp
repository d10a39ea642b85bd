/*
 * Builds the pieces of the dressed figure: the bare body from a list of parts, and each worn item
 * from its look. BodyPieces asks BodyShape for a drawing callback by shape name and wraps it into
 * a piece; ItemPieces just passes the look to the builder for its slot. Body shapes are cut in
 * their bone's frame, with y up and limbs running down from 0, and BodyPieces moves them into the
 * piece's own frame. The callbacks copy the colours and sizes they need, so they do not depend on
 * the caller's data.
 */
#include "tools/bake/Figure.h"

#include <cmath>

#include "tools/bake/FigureKit.h"

namespace bake {
namespace {

using namespace fig;

// Torso and Hips share these two colours, which keeps the underwear a matching set.
const Rgba kUnder = Rgba::Hex("fff4f2");
const Rgba kUnderTrim = Rgba::Hex("f7b2c4");

Draw Skinned(const Limb& l, const Rgba& skin) {
    return [=](cairo_t* cr) {
        LimbPath(cr, l);
        FillSkin(cr, skin);
        LimbOutline(cr, l, SkinLine(skin), 3, false);
    };
}

// A hand from the wrist (y = 0) down its bone; `thumb` shows the thumb in front (a hand hanging
// at the side), without it the back of a hand laid on the hip.
Draw Hand(const Rgba& skin, bool thumb) {
    return [=](cairo_t* cr) {
        // The outline is an open line from one side of the wrist round the fingertips to the
        // other. It is closed for the fill but stroked open, so no line crosses the wrist where
        // the forearm joins.
        auto outline = [&] {
            cairo_move_to(cr, -12, -6);
            cairo_curve_to(cr, -17, -26, -21, -40, -19, -56);
            cairo_curve_to(cr, -17, -74, -8, -84, 0, -84);
            cairo_curve_to(cr, 9, -84, 16, -74, 17, -60);
            cairo_curve_to(cr, 19, -42, 16, -22, 12, -6);
        };
        cairo_new_path(cr);
        outline();
        cairo_close_path(cr);
        FillSkin(cr, skin);
        cairo_new_path(cr);
        outline();
        Line(cr, SkinLine(skin), 3);
        // the fingers
        for (double x : {-7.0, 3.0}) {
            cairo_move_to(cr, x, -58);
            cairo_curve_to(cr, x, -66, x + 0.5, -72, x + 1, -78);
            Line(cr, SkinLine(skin).WithAlpha(0.5), 2);
        }
        // The thumb comes after the palm's outline so that its skin covers the edge it grows from.
        if (thumb) {
            cairo_new_path(cr);
            cairo_move_to(cr, 12, -18);
            cairo_curve_to(cr, 24, -26, 26, -44, 18, -56);
            cairo_curve_to(cr, 12, -58, 8, -40, 8, -30);
            cairo_close_path(cr);
            FillSkin(cr, skin);
            Line(cr, SkinLine(skin), 2.5);
        }
        // a soft nail gloss
        Shine(cr, -4, -74, 5, 4, 0.25);
    };
}

Draw Foot(const Rgba& skin, double side) {
    return [=](cairo_t* cr) {
        cairo_scale(cr, side, 1);
        // This outline starts with a curve and so needs a current point at (-kAnkleR, 0). The fill
        // gets it from the end of the arc, a half disc that rounds off the ankle above y = 0. The
        // stroke gets it from a plain move, which leaves the arc without a line across the joint.
        auto outline = [&] {
            cairo_curve_to(cr, -kAnkleR, -20, -30, -34, -30, -46);
            cairo_curve_to(cr, -30, -58, -18, kGround, -4, kGround);
            cairo_curve_to(cr, 12, kGround, 24, -56, 24, -44);
            cairo_curve_to(cr, 24, -30, kAnkleR, -16, kAnkleR, 0);
        };
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, kAnkleR, 0, M_PI);
        outline();
        cairo_close_path(cr);
        FillSkin(cr, skin);
        cairo_new_path(cr);
        cairo_move_to(cr, -kAnkleR, 0);
        outline();
        Line(cr, SkinLine(skin), 3);
    };
}

void HeadPath(cairo_t* cr) {
    cairo_new_path(cr);
    // The left half repeats the right one with x negated, so a changed number needs its twin
    // changed too. The head is widest, 123 each way, at y = 168.
    cairo_move_to(cr, 0, -2);
    cairo_curve_to(cr, 30, -2, 76, 24, 102, 66);
    cairo_curve_to(cr, 117, 94, 123, 132, 123, 168);
    cairo_curve_to(cr, 123, 250, 70, 296, 0, 296);
    cairo_curve_to(cr, -70, 296, -123, 250, -123, 168);
    cairo_curve_to(cr, -123, 132, -117, 94, -102, 66);
    cairo_curve_to(cr, -76, 24, -30, -2, 0, -2);
    cairo_close_path(cr);
}

Draw Head(const Rgba& skin) {
    return [=](cairo_t* cr) {
        HeadPath(cr);
        FillSkin(cr, skin);
        Stroke(cr, SkinLine(skin), 3);
        cairo_new_path(cr);
        // blush and a small nose
        for (double s : {-1.0, 1.0}) {
            // The fade has radius 30 but the ellipse is just 18 high, so the blush ends softly at
            // the sides and more firmly above and below, where about 0.19 of its 0.45 alpha is
            // left.
            cairo_pattern_t* g = cairo_pattern_create_radial(s * 74, 58, 2, s * 74, 58, 30);
            cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.52, 0.62, 0.45);
            cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.52, 0.62, 0);
            cairo_set_source(cr, g);
            Ellipse(cr, s * 74, 58, 30, 18);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
        }
        cairo_move_to(cr, -3, 64);
        cairo_curve_to(cr, 0, 60, 4, 60, 6, 63);
        Line(cr, SkinLine(skin).WithAlpha(0.7), 3);
    };
}

Draw Ear(const Rgba& skin, double x, double y) {
    return [=](cairo_t* cr) {
        // The ear is drawn about its own middle, unlike the shapes cut in the bone's frame. This
        // shift cancels the one in BodyPieces. The sign of x then picks the side: a negative x
        // keeps the drawing, others mirror it.
        cairo_translate(cr, x, y);
        cairo_scale(cr, x < 0 ? 1 : -1, 1);
        Ellipse(cr, 0, 0, 18, 28);
        FillSkin(cr, skin);
        Stroke(cr, SkinLine(skin), 3);
        cairo_new_path(cr);
        cairo_move_to(cr, 4, 14);
        cairo_curve_to(cr, -8, 10, -8, -10, 2, -14);
        Line(cr, SkinLine(skin).WithAlpha(0.55), 3);
    };
}

Draw Neck(const Rgba& skin) {
    return [=](cairo_t* cr) {
        cairo_new_path(cr);
        cairo_move_to(cr, -26, 56);
        cairo_curve_to(cr, -24, 20, -25, -10, -32, -42);
        cairo_line_to(cr, 32, -42);
        cairo_curve_to(cr, 25, -10, 24, 20, 26, 56);
        cairo_close_path(cr);
        FillSkin(cr, skin);
        cairo_save(cr);
        // The shadow is 40 wide each way and the neck about 26 there, so the clip is what keeps it
        // off the background.
        cairo_clip_preserve(cr);
        // the chin's shadow
        Ellipse(cr, 0, 52, 40, 22);
        SetColor(cr, skin.Darker(0.12).WithAlpha(0.6));
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_new_path(cr);
        // Just the sides are lined, and they stop at y = -24, short of the neck's lower edge at
        // -42, so no line closes it over the chest.
        for (double s : {-1.0, 1.0}) {
            cairo_move_to(cr, s * 26, 56);
            cairo_curve_to(cr, s * 24, 20, s * 25, -4, s * 30, -24);
            Line(cr, SkinLine(skin), 3);
        }
    };
}

// The torso from the shoulders to below the waist (chest frame), in a camisole.
Draw Torso(const Rgba& skin) {
    return [=](cairo_t* cr) {
        TopCut bare;
        bare.rShoulder = kShoulderR;
        bare.hem = -142;
        bare.hemHalf = 74;
        bare.waistHalf = 64;
        bare.neckHalf = 30;
        bare.neckDepth = 0;
        TopPath(cr, bare);
        FillSkin(cr, skin);
        // the hem runs on under the hips, so only the sides are outlined
        cairo_save(cr);
        // The clip starts at -138, 4 above the hem. A stroke 3 wide along the hem at -142 reaches
        // -140.5 and is cut away whole.
        cairo_rectangle(cr, -200, bare.hem + 4, 400, 400);
        cairo_clip(cr);
        Stroke(cr, SkinLine(skin), 3);
        cairo_restore(cr);
        cairo_new_path(cr);
        // collarbones
        for (double s : {-1.0, 1.0}) {
            cairo_move_to(cr, s * 14, 96);
            cairo_curve_to(cr, s * 30, 90, s * 46, 96, s * 62, 100);
            Line(cr, SkinLine(skin).WithAlpha(0.35), 2.5);
        }
        // a bandeau, low enough to stay under strapless and strappy tops
        TopCut cami;
        cami.strapless = true;
        cami.hem = -150;
        cami.hemHalf = 78;
        cami.waistHalf = 62;
        TopPath(cr, cami);
        FillFlat(cr, kUnder);
        Stroke(cr, SkinLine(kUnder), 2.5);
        cairo_new_path(cr);
        // The trim's points are typed in here and do not follow the cut above, so a change to the
        // neckline has to be repeated in them.
        cairo_move_to(cr, -86, 50);
        cairo_curve_to(cr, -50, 58, -24, 52, 0, 44);
        cairo_curve_to(cr, 24, 52, 50, 58, 86, 50);
        Line(cr, kUnderTrim, 4);
    };
}

// A pelvis-like outline: from the top edge at `top` (half width `topHalf`) out to the hips
// (`hipHalf`) and down between the legs to `crotch`.
void PelvisPath(cairo_t* cr, double top, double topHalf, double hipHalf, double crotch) {
    // Two control heights scale with `top`, so the flank keeps its form for a tall or a short
    // piece: top = 120 puts them at 96 and 54, top = 40 at 32 and 18. The hip and leg points stay
    // at fixed heights.
    cairo_new_path(cr);
    cairo_move_to(cr, -topHalf, top);
    cairo_curve_to(cr, -topHalf * 0.5, top - 4, topHalf * 0.5, top - 4, topHalf, top);
    cairo_curve_to(cr, topHalf + 10, top * 0.8, hipHalf - 4, top * 0.45, hipHalf, -6);
    cairo_curve_to(cr, hipHalf, -30, hipHalf - 4, -42, hipHalf - 8, -50);
    cairo_curve_to(cr, 60, -56, 26, crotch + 16, 0, crotch);
    cairo_curve_to(cr, -26, crotch + 16, -60, -56, -hipHalf + 8, -50);
    cairo_curve_to(cr, -hipHalf + 4, -42, -hipHalf, -30, -hipHalf, -6);
    cairo_curve_to(cr, -hipHalf + 4, top * 0.45, -topHalf - 10, top * 0.8, -topHalf, top);
    cairo_close_path(cr);
}

// The pelvis over the tops of the thighs (hips frame), in matching briefs.
Draw Hips(const Rgba& skin) {
    return [=](cairo_t* cr) {
        PelvisPath(cr, 120, 56, 104, -84);
        FillSkin(cr, skin);
        Stroke(cr, SkinLine(skin), 3);
        // The briefs are 4 narrower at each hip than the skin and end 4 higher between the legs,
        // so a rim of skin stays visible. The trim below starts from their top corners, (-92, 40)
        // and (92, 40).
        PelvisPath(cr, 40, 92, 100, -80);
        FillFlat(cr, kUnder);
        Stroke(cr, SkinLine(kUnder), 2.5);
        cairo_new_path(cr);
        cairo_move_to(cr, -92, 40);
        cairo_curve_to(cr, -40, 30, 40, 30, 92, 40);
        Line(cr, kUnderTrim, 5);
    };
}

// Limbs that meet share a radius: the thigh ends and the shin begins with kKneeR, the upper arm
// and forearm with kElbowR. Keep them equal or the joint shows a step. An unknown shape gives an
// empty callback.
Draw BodyShape(const BodyPart& part, const Rgba& skin) {
    const std::string& shape = part.shape;
    if (shape == "thigh") return Skinned({0, -kThigh, kHipR, kKneeR, 5, 0.22}, skin);
    if (shape == "shin") return Skinned({0, -kShin, kKneeR, kAnkleR, 6, 0.28}, skin);
    if (shape == "upperarm") {
        // the inner side is +x on the right arm; the left one is its mirror
        Draw arm = Skinned({0, -kArmUp, kShoulderR, kElbowR, 2, 0.3, false, 0.3}, skin);
        // A capital L anywhere in the slot name marks the left arm, so a right arm's slot must not
        // contain one.
        if (part.slot.find('L') == std::string::npos) return arm;
        return [arm](cairo_t* cr) {
            cairo_scale(cr, -1, 1);
            arm(cr);
        };
    }
    if (shape == "forearm") return Skinned({0, -kForearm, kElbowR, kWristR, 3, 0.22}, skin);
    if (shape == "handR") return Hand(skin, true);
    if (shape == "handL") return Hand(skin, false);
    if (shape == "footR") return Foot(skin, 1);
    if (shape == "footL") return Foot(skin, -1);
    if (shape == "neck") return Neck(skin);
    if (shape == "head") return Head(skin);
    if (shape == "ear") return Ear(skin, part.x, part.y);
    if (shape == "torso") return Torso(skin);
    if (shape == "hips") return Hips(skin);
    return {};
}

}  // namespace

std::vector<Piece> BodyPieces(const std::vector<BodyPart>& parts, const Rgba& skin) {
    std::vector<Piece> out;
    for (const BodyPart& p : parts) {
        Draw d = BodyShape(p, skin);
        // Parts with an unknown shape are left out without an error; the others keep their order.
        if (!d) continue;
        // For a part at (10, -50) the shift is (-10, 50), which brings that point of the bone's
        // frame to the middle of the piece. The part is copied because `p` refers into the
        // caller's list.
        out.push_back(fig::Make(p.slot, p.x, p.y, p.width, p.height, [d, p](cairo_t* cr) {
            // pieces are drawn about their own centre; the shapes are cut in the bone's frame
            cairo_translate(cr, -p.x, -p.y);
            d(cr);
        }));
    }
    return out;
}

std::vector<Piece> ItemPieces(const ItemLook& look) {
    // A slot number outside 100 to 114 gives an empty list, not an error, so such an item adds
    // nothing to the figure.
    switch (look.slot) {
        case 100:
            return HairPieces(look);
        case 101:
            return FacePieces(look);
        case 102:
            return MouthPieces(look);
        case 103:
            return DressPieces(look);
        case 104:
            return ShirtPieces(look);
        case 105:
            return CoatPieces(look);
        case 106:
            return PantsPieces(look);
        case 107:
            return SkirtPieces(look);
        case 108:
            return ShoePieces(look);
        case 109:
            return HeadAccPieces(look);
        case 110:
            return GlassesPieces(look);
        case 111:
            return EarringPieces(look);
        case 112:
            return NecklacePieces(look);
        case 113:
            return BagPieces(look);
        case 114:
            return WingPieces(look);
        default:
            return {};
    }
}

}  // namespace bake
