#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/bake/Figure.h"

namespace bake {

// A 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Affine operator*(const Affine& o) const;
    static Affine Local(double x, double y, double rotationDeg, double sx, double sy);
};

// The character's skeleton in its setup pose (content/rigs/character.json): bones parents
// first, slots in draw order, the body parts and the animations the game plays.
struct Skeleton {
    struct Bone {
        std::string name;
        int parent = -1;
        double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
        Affine world;
    };
    struct Slot {
        std::string name;
        int bone = 0;
    };
    int id = 0;
    std::vector<Bone> bones;
    std::vector<Slot> slots;
    std::vector<BodyPart> body;
    Rgba skin;
    nlohmann::json animations;

    // Throws std::runtime_error naming `source` and the field when the description is wrong
    // (a parent after its child, a slot on an unknown bone, a body part on an unknown slot).
    static Skeleton Parse(const nlohmann::json& j, const std::string& source);
    int SlotIndex(const std::string& name) const;  // -1 when absent
};

// The skeleton as animation `name` poses it at `time` seconds (keys interpolated linearly;
// rotations added to the setup, translations added, scales multiplied), for looking at the
// animations. An unknown name gives the setup pose.
Skeleton Posed(const Skeleton& s, const std::string& name, double time);

// The rig file of `pieces` over the skeleton's bones; pictures at `folder` + "/<slot>.png".
// With `allSlots` every slot of the skeleton is listed (those without a piece start empty),
// with `animations` the skeleton's animations are included; an item rig needs neither.
// Throws std::runtime_error when a piece names a slot the skeleton lacks.
nlohmann::json RigJson(const Skeleton& s, const std::vector<Piece>& pieces,
                       const std::string& folder, bool allSlots, bool animations);

// The picture of one piece at one pixel per reference unit.
std::vector<std::uint8_t> PiecePng(const Piece& p);

// The pieces drawn together in the setup pose, in the skeleton's draw order, scaled so that the
// first `fitFirst` of them (all, for ComposePng) fit the box or the width x height picture with
// `margin` pixels around; the others are drawn at the same scale and may run past it.
void ComposeInto(cairo_t* cr, const Skeleton& s, const std::vector<Piece>& pieces, double left,
                 double top, double width, double height, double margin, std::size_t fitFirst);
std::vector<std::uint8_t> ComposePng(const Skeleton& s, const std::vector<Piece>& pieces, int width,
                                     int height, double margin);

}  // namespace bake
