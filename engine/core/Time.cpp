/*
 * Gives game code the clock of the current World, which is looked up again on every call.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/World.h"

namespace eng {
namespace {
const Clock& Current() {
    // With no World, reads fall back to this default clock: both times 0, scale 1.
    static const Clock none;
    World* w = World::Current();
    return w ? w->clock() : none;
}
}  // namespace

double Time::time() {
    return Current().time;
}
double Time::unscaledTime() {
    return Current().unscaledTime;
}
float Time::deltaTime() {
    return Current().deltaTime;
}
float Time::unscaledDeltaTime() {
    return Current().unscaledDeltaTime;
}
float Time::timeScale() {
    return Current().timeScale;
}
std::uint64_t Time::frameCount() {
    return Current().frameCount;
}

void Time::SetTimeScale(float scale) {
    // A new scale first shows in deltaTime at the next Advance.
    if (World* w = World::Current()) w->clock().timeScale = std::max(0.0f, scale);
}

}  // namespace eng
