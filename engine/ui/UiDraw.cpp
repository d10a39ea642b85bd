/*
 * Walks each canvas's node tree depth first and lets the live, enabled graphics append to the draw
 * list. Transform, rect, alpha and clip travel down in a UiNodeFrame that ChildFrame derives for
 * each child.
 */
#include "engine/ui/UiDraw.h"

#include "engine/core/Guard.h"
#include "engine/core/Node.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiWalk.h"

namespace eng {
namespace {

void DrawNode(const Node& node, const UiNodeFrame& frame, DrawList& list) {
    if (frame.alpha <= 0) return;
    // Set for every node, since an earlier sibling's subtree may have left another clip.
    list.SetClip(frame.clip);
    UiDrawContext ctx{frame.toScreen, frame.rect, frame.alpha, frame.canvasScale};
    for (const auto& c : node.components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->IsAlive() || !g->isActiveAndEnabled()) continue;
        Guarded([&] { return "drawing " + node.name(); }, [&] { g->Populate(list, ctx); });
    }
    for (const auto& child : node.children()) {
        if (!child->IsAlive() || !child->activeSelf()) continue;
        DrawNode(*child, ChildFrame(frame, node, *child), list);
    }
}

}  // namespace

void DrawCanvases(World& world, DrawList& list) {
    for (Canvas* canvas : CanvasesInDrawOrder(world))
        DrawNode(canvas->node(), CanvasFrame(*canvas), list);
    list.SetClip(std::nullopt);
}

}  // namespace eng
