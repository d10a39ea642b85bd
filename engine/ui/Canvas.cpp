/*
 * Derives the canvas's scale and size from the current screen on each call, caching nothing, so a
 * resize shows at once.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Screen.h"

namespace eng {

float Canvas::scaleFactor() const {
    const auto* scaler = node().GetComponent<CanvasScaler>();
    if (!scaler) return 1;
    return scaler->ScaleFor(static_cast<float>(Screen::width()),
                            static_cast<float>(Screen::height()));
}

Vec2 Canvas::size() const {
    const float s = scaleFactor();
    // A 2160 x 1920 screen at scale 2 gives 1080 x 960 reference pixels.
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

float Canvas::worldScale() const {
    return scaleFactor() * 10.0f / static_cast<float>(Screen::height());
}

}  // namespace eng

namespace eng {

// The scaler's reference resolution stays at its default; only the match is set here.
Node& CreateCanvas(World& world, std::string name, int sortOrder, float match) {
    Node& node = world.CreateNode(std::move(name));
    node.AddComponent<Canvas>().sortOrder = sortOrder;
    node.AddComponent<CanvasScaler>().matchWidthOrHeight = match;
    return node;
}

}  // namespace eng
