/*
 * Finds where a node stands on screen and whether a press at its centre would reach it.
 * ScreenFrameOf composes the frame, ScreenCentreOf takes its midpoint, and CheckPress tests that
 * point against the screen and then the event system's raycast.
 */
#include "engine/ui/UiLocate.h"

#include <vector>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"

namespace eng {

std::optional<UiNodeFrame> ScreenFrameOf(const Node& node) {
    if (!node.IsAlive() || !node.activeInHierarchy()) return std::nullopt;
    // The chain from the node up; the top-level canvas is the one nearest the root, as the
    // canvas walk finds it.
    std::vector<const Node*> chain;
    const Canvas* canvas = nullptr;
    std::size_t canvasAt = 0;
    for (const Node* n = &node; n; n = n->parent()) {
        chain.push_back(n);
        // Each canvas found higher up replaces the one before, so the outermost wins.
        if (const auto* c = n->GetComponent<Canvas>()) {
            canvas = c;
            canvasAt = chain.size() - 1;
        }
    }
    if (!canvas) return std::nullopt;
    UiNodeFrame frame = CanvasFrame(*canvas);
    // chain[0] is the node itself. With canvasAt 2 this composes chain[1], then chain[0]; when the
    // node is the canvas it does not run.
    for (std::size_t i = canvasAt; i > 0; --i) frame = ChildFrame(frame, *chain[i], *chain[i - 1]);
    return frame;
}

std::optional<Vec2> ScreenCentreOf(const Node& node) {
    const std::optional<UiNodeFrame> frame = ScreenFrameOf(node);
    if (!frame) return std::nullopt;
    const RectF& r = frame->rect;
    return frame->toScreen.Apply({r.x + r.w / 2, r.y + r.h / 2});
}

PressBlock CheckPress(World& world, const Node& node) {
    const std::optional<Vec2> centre = ScreenCentreOf(node);
    if (!centre) return PressBlock::Inactive;
    // Pixels run from 0 to width - 1, so a centre at x == width is off screen.
    if (centre->x < 0 || centre->y < 0 || centre->x >= static_cast<float>(Screen::width()) ||
        centre->y >= static_cast<float>(Screen::height()))
        return PressBlock::Offscreen;
    UiSystem* ui = UiSystem::Current();
    if (!ui) return PressBlock::Covered;
    // Climbs from the hit node, so a hit on a descendant counts as reaching the node.
    for (const Node* hit = ui->events().Raycast(world, *centre); hit; hit = hit->parent())
        if (hit == &node) return PressBlock::None;
    return PressBlock::Covered;
}

const char* ToString(PressBlock block) {
    switch (block) {
        case PressBlock::None:
            return "pressable";
        case PressBlock::Inactive:
            return "inactive";
        case PressBlock::Offscreen:
            return "off screen";
        case PressBlock::Covered:
            return "covered";
    }
    return "?";
}

}  // namespace eng
