#pragma once

// What the character's pictures share: the proportions of the body rig, the limb outline that
// hides its joints, and the painting habits of the body and the dress items. Internal to the
// bake (Figure.cpp and the *Art.cpp files of the items).

#include <cairo.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "tools/bake/Figure.h"
#include "tools/bake/Paint.h"

namespace bake::fig {

using Draw = std::function<void(cairo_t*)>;

// Lengths and joint radii of content/rigs/character.json (bone frames, y up, a limb runs down
// its bone's -y axis). The pictures are cut to these numbers, so the two change together.
inline constexpr double kArmUp = 185, kForearm = 170, kThigh = 330, kShin = 346;
inline constexpr double kShoulderR = 31, kElbowR = 21, kWristR = 15;
inline constexpr double kHipR = 58, kKneeR = 37, kAnkleR = 19;
inline constexpr double kShoulderX = 92, kShoulderY = 92;  // arm joints in the chest frame
inline constexpr double kGround = -62;                     // the floor in the foot frame
inline constexpr double kWaist = 112;                      // the waistline in the hips frame

inline const Rgba kInk = Rgba::Hex("3a3845");

Piece Make(std::string slot, double x, double y, double w, double h, Draw draw);
// The piece for the other side of the body: x flipped, the same picture mirrored.
Piece Mirror(const Piece& p, std::string slot);
// Adds the right-hand piece and its mirror on `leftSlot`.
void AddPair(std::vector<Piece>& out, const Piece& right, const std::string& leftSlot);

// One limb segment from a joint at y = `top` (radius rTop) down to y = `bottom` (radius
// rBottom); `bulge` widens the sides at `bulgeAt` (0 = top, 1 = bottom). Both ends are round,
// so a segment drawn over the end of the one above it covers that joint at every angle.
struct Limb {
    double top = 0, bottom = 0, rTop = 10, rBottom = 10, bulge = 0, bulgeAt = 0.35;
    bool flat = false;  // a hem instead of a round bottom end (trousers, sleeves)
    // the part of the inner (+x) side, from the top, left without outline: where an upper arm or
    // sleeve lies over the torso it merges with it instead of drawing a seam up to the shoulder
    double innerOpen = 0;
};
void LimbPath(cairo_t* cr, const Limb& l);
// Strokes the sides and the bottom end, and the top end too when `topCap` (a segment lying
// over its parent leaves its top end unstroked so the joint shows no seam).
void LimbOutline(cairo_t* cr, const Limb& l, const Rgba& c, double width, bool topCap);

// The body's skin: flat, so that pieces meeting at a joint share one colour. Keeps the path.
void FillSkin(cairo_t* cr, const Rgba& skin);
Rgba SkinLine(const Rgba& skin);

// A garment surface: the house gradient, the item's pattern over it and its outline.
void Cloth(cairo_t* cr, const ItemLook& look, double yBottom, double yTop, double x0, double x1,
           double line = 3);
// The same flat, for segments that meet at a joint (sleeves, trouser legs).
void ClothFlat(cairo_t* cr, const ItemLook& look, double x0, double y0, double x1, double y1);
Rgba ClothLine(const Rgba& c);

// A mass of overlapping shapes in the current path (locks of hair, tulle, curls): one outline
// around the whole, none between the shapes, then the house gradient. Clears the path.
void FillMass(cairo_t* cr, const Rgba& c, double yBottom, double yTop, double line = 3);
// A tapered lock from its root (x0, y0) to its tip (x1, y1), `width` wide at the root and bent
// sideways by `bend`; added to the current path.
void LockPath(cairo_t* cr, double x0, double y0, double x1, double y1, double width, double bend);

// A dome from (-half, base) over (0, top) to (half, base), closed by a curve through
// (0, base - sag); starts a new path.
void DomePath(cairo_t* cr, double half, double base, double top, double sag);
// Clips everything but the polygon (x, y pairs): an opening cut into a garment.
void ClipOut(cairo_t* cr, std::initializer_list<double> xy);

// Soft white gloss over the current drawing.
void Shine(cairo_t* cr, double x, double y, double rx, double ry, double alpha = 0.35);
// A line in `c` along the current path, which is then cleared.
void Line(cairo_t* cr, const Rgba& c, double width);

// Sleeves on the arm bones: the upper sleeve from the shoulder, with `lower` the forearm part
// too. `rShoulder` must match the shoulder cap of the garment's body.
struct SleeveCut {
    double rShoulder = 37, rElbow = 27, rWrist = 22;
    double length = 80;  // of a short sleeve, from the shoulder joint
    bool lower = false;  // down to the wrist
    double puff = 0;     // a gathered puff at the shoulder
    double bell = 0;     // extra width at the wrist
};
std::vector<Piece> Sleeves(const ItemLook& look, const std::string& prefix, const SleeveCut& cut);

// The body of a top on the chest bone: round shoulders of radius `rShoulder` around the arm
// joints, the sides following the torso down to the hem at `hem` (chest frame).
struct TopCut {
    double rShoulder = 37;
    double hem = -190, hemHalf = 100;  // hem height and half width
    double waistHalf = 76;
    double neckHalf = 34, neckDepth = 30;  // neckline
    bool vNeck = false, strapless = false;
    double strapTop = 0;  // > 0: a strap top, the bodice starting at this height
};
void TopPath(cairo_t* cr, const TopCut& c);

// A skirt on the hips bone from the waist (hips frame y) to the hem, flaring to `hemHalf`;
// `waves` > 0 scallops the hem.
void SkirtPath(cairo_t* cr, double waist, double waistHalf, double hem, double hemHalf, int waves,
               double flare = 0.5);

// Items of each slot (the *Art.cpp files).
std::vector<Piece> HairPieces(const ItemLook& look);
std::vector<Piece> FacePieces(const ItemLook& look);
std::vector<Piece> MouthPieces(const ItemLook& look);
std::vector<Piece> DressPieces(const ItemLook& look);
std::vector<Piece> ShirtPieces(const ItemLook& look);
std::vector<Piece> CoatPieces(const ItemLook& look);
std::vector<Piece> PantsPieces(const ItemLook& look);
std::vector<Piece> SkirtPieces(const ItemLook& look);
std::vector<Piece> ShoePieces(const ItemLook& look);
std::vector<Piece> HeadAccPieces(const ItemLook& look);
std::vector<Piece> GlassesPieces(const ItemLook& look);
std::vector<Piece> EarringPieces(const ItemLook& look);
std::vector<Piece> NecklacePieces(const ItemLook& look);
std::vector<Piece> BagPieces(const ItemLook& look);
std::vector<Piece> WingPieces(const ItemLook& look);

}  // namespace bake::fig
