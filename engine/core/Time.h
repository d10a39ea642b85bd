#pragma once

#include <cstdint>

namespace eng {

// The frame clock of one World. Scaled time drives gameplay, tweens and routine waits;
// unscaled time follows the device clock (or the fixed test step).
struct Clock {
    double time = 0;          // scaled seconds since start; the same for the whole frame
    double unscaledTime = 0;  // unscaled seconds since start
    float deltaTime = 0;      // scaled seconds of this frame
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    std::uint64_t frameCount = 0;

    void Advance(float unscaledDelta) {
        unscaledDeltaTime = unscaledDelta;
        deltaTime = unscaledDelta * timeScale;
        time += deltaTime;
        unscaledTime += unscaledDelta;
        ++frameCount;
    }
};

// Static view of the current World's clock, for code that reads time the way game code does.
// Valid only while a World exists.
class Time {
  public:
    static double time();
    static double unscaledTime();
    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale();
    // Values below 0 are clamped to 0.
    static void SetTimeScale(float scale);
    static std::uint64_t frameCount();
};

}  // namespace eng
