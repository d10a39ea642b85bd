#pragma once

#include <cstdint>
#include <random>

namespace eng {

// The one source of chance. Seed it for reproducible runs; code that wants a generator of its
// own takes one from Fork(), so a seeded run stays reproducible end to end. Main thread only.
class Random {
  public:
    static void Seed(std::uint32_t seed);
    // Uniform integer in [a, b); returns a when b <= a.
    static int Range(int a, int b);
    // Uniform float in [a, b].
    static float Range(float a, float b);
    // Uniform float in [0, 1).
    static float Value();
    static bool Bool();
    // A new generator seeded from this one.
    static std::mt19937 Fork();
    static std::mt19937& Generator();
};

}  // namespace eng
