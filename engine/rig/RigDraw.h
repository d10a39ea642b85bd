#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace eng {

class Skeleton;

// Appends the skeleton's attachments to `list`, slot by slot in draw order. `toScreen` maps rig
// space to screen pixels; `tint` multiplies every slot's colour. Attachments whose picture is
// missing or gone, and fully transparent slots, are skipped. A run of slots sharing one texture
// becomes one draw command. `grey` draws the luminance of pictures and colours. `scratch` is
// reused storage for the transformed vertices.
void DrawSkeleton(DrawList& list, const Skeleton& skeleton, const Affine2D& toScreen, Color tint,
                  std::vector<Vertex>& scratch, bool grey = false);

}  // namespace eng
