#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "tools/bake/Paint.h"

namespace bake {

// One picture of a rig: a region attachment on `slot`, centred at (x, y) in the frame of the
// slot's bone, `width` x `height` reference pixels. `draw` paints it with the origin at the
// picture's centre and y up.
struct Piece {
    std::string slot;
    double x = 0, y = 0, width = 0, height = 0;
    std::function<void(cairo_t*)> draw;
    // Picture pixels per unit of the piece's size: below 1 for a soft piece that looks the same
    // baked smaller and drawn scaled up (the rig keeps `width` x `height`).
    double resolution = 1;
};

// What a dress item looks like (content/recipes/dress_items.json).
struct ItemLook {
    int slot = 0;
    std::string kind;     // the cut or style, per slot
    Rgba main, accent;    // main and trim colours
    std::string pattern;  // "plain", "dots", "stripes", "check", "flowers", "sparkle"
};

// Where a body part sits (content/rigs/character.json "body").
struct BodyPart {
    std::string slot, shape;
    double x = 0, y = 0, width = 0, height = 0;
};

// The naked body in `skin` (also what a body item of slot 99 dresses).
std::vector<Piece> BodyPieces(const std::vector<BodyPart>& parts, const Rgba& skin);

// The pieces of a dress item; empty for a kind this slot does not know (reported by the
// caller as a recipe error).
std::vector<Piece> ItemPieces(const ItemLook& look);

}  // namespace bake
