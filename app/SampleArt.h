#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace app {

// Pictures for the gallery, drawn in code (anti-aliased by 4x4 supersampling).

// A rounded rectangle with a vertical gradient and a 9-slice border of `radius`.
std::shared_ptr<eng::Sprite> RoundedRect(int width, int height, int radius, eng::Color top,
                                         eng::Color bottom);
// A rounded outline (a ring of `thickness`), 9-sliced.
std::shared_ptr<eng::Sprite> RoundedOutline(int width, int height, int radius, int thickness,
                                            eng::Color color);
// A disc with a diagonal gradient and a soft highlight.
std::shared_ptr<eng::Sprite> Disc(int size, eng::Color from, eng::Color to);
// A ring (for radial fills).
std::shared_ptr<eng::Sprite> Ring(int size, float thickness, eng::Color color);
std::shared_ptr<eng::Sprite> Star(int size, eng::Color color);
std::shared_ptr<eng::Sprite> Heart(int size, eng::Color color);
std::shared_ptr<eng::Sprite> CheckMark(int size, eng::Color color);
// A vertical gradient, for backgrounds.
std::shared_ptr<eng::Sprite> Gradient(int width, int height, eng::Color top, eng::Color mid,
                                      eng::Color bottom);
// A small figure in a dress on a disc, for avatars.
std::shared_ptr<eng::Sprite> Avatar(int size, eng::Color skin, eng::Color hair, eng::Color dress,
                                    eng::Color back);

}  // namespace app
