/*
 * Walks a skeleton's slots in order and turns each visible attachment into tinted, transformed
 * vertices for the draw list, passing its triangle indices along unchanged. Skips happen before
 * any vertex is built, and one scratch buffer serves all slots.
 */
#include "engine/rig/RigDraw.h"

#include "engine/render/GreyTexture.h"
#include "engine/rig/Skeleton.h"

namespace eng {

namespace {

constexpr Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

void DrawSkeleton(DrawList& list, const Skeleton& skeleton, const Affine2D& toScreen, Color tint,
                  std::vector<Vertex>& scratch, bool grey) {
    if (tint.a <= 0) return;
    for (const Slot& slot : skeleton.slots()) {
        const Attachment* attachment = slot.attachment();
        if (!attachment || !attachment->sprite || !attachment->sprite->IsAlive()) continue;
        const Texture* texture = attachment->sprite->texture().get();
        if (!texture) continue;
        Color color = Multiply(tint, slot.color);
        if (color.a <= 0) continue;
        if (grey) {
            texture = &GreyOf(*texture);
            color = Greyed(color);
        }
        // The right-hand matrix applies first: bone space to rig space, then to pixels. Indexing
        // uvs by position relies on both lists having equal length.
        const Affine2D m = toScreen * slot.bone().world;
        const std::size_t n = attachment->positions.size();
        scratch.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            scratch[i] = Vertex{m.Apply(attachment->positions[i]), color, attachment->uvs[i]};
        }
        list.AddTriangles(texture, scratch, attachment->triangles);
    }
}

}  // namespace eng
