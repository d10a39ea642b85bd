#pragma once

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace eng {

// The luminance of a colour, keeping its alpha (the look of locked or disabled pictures).
Color Greyed(Color c);

// A grey copy of `texture`, made when first asked for and again after the texture's pixels
// change; owned by `texture`.
const Texture& GreyOf(const Texture& texture);

}  // namespace eng
