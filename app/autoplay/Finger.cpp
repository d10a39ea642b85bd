/*
 * Presses a node by queueing a pointer Down in one frame and the Up in a later one. Press first
 * asks Check, which passes a node only after seeing it at the same screen rect in two different
 * frames, so callers must retry across frames.
 */
#include "app/autoplay/Finger.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace app {

eng::PressBlock Finger::Check(eng::World& world, eng::Node& node) {
    const std::optional<eng::UiNodeFrame> frame = eng::ScreenFrameOf(node);
    if (!frame) return eng::PressBlock::Inactive;
    const eng::RectI rect = eng::ScreenBounds(frame->toScreen, frame->rect);
    const std::uint64_t now = world.clock().frameCount;
    // A new node or changed rect restarts the wait: first seen in frame 7, it settles in frame 8
    // at the earliest, however often frame 7 asks.
    if (seen_.get() != &node || seenRect_ != rect) {
        seen_ = eng::Handle<eng::Node>(node);
        seenRect_ = rect;
        seenFrame_ = now;
        settled_ = false;
    } else if (seenFrame_ != now) {
        settled_ = true;
    }
    if (!settled_) return eng::PressBlock::Covered;
    return eng::CheckPress(world, node);
}

bool Finger::Press(eng::World& world, eng::Node& node) {
    if (down_ || Check(world, node) != eng::PressBlock::None) return false;
    eng::UiSystem* ui = eng::UiSystem::Current();
    // Kept for Lift, which then needs no node.
    at_ = *eng::ScreenCentreOf(node);
    ui->input().PushPointer(eng::PointerAction::Down, at_);
    down_ = true;
    downFrame_ = world.clock().frameCount;
    return true;
}

bool Finger::Scroll(eng::Node& node, eng::Vec2 notches) {
    eng::UiSystem* ui = eng::UiSystem::Current();
    const std::optional<eng::Vec2> at = eng::ScreenCentreOf(node);
    if (!ui || !at) return false;
    ui->input().PushScroll(*at, notches);
    return true;
}

void Finger::Lift(eng::World& world) {
    // Keeps Down and Up out of the same frame.
    if (!down_ || world.clock().frameCount == downFrame_) return;
    if (eng::UiSystem* ui = eng::UiSystem::Current())
        ui->input().PushPointer(eng::PointerAction::Up, at_);
    down_ = false;
}

}  // namespace app
