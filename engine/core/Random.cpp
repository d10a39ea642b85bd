/*
 * Keeps one process-wide generator, created on first use with a clock seed, from which the other
 * methods draw; Seed restarts its sequence.
 */
#include "engine/core/Random.h"

#include <chrono>

namespace eng {

std::mt19937& Random::Generator() {
    static std::mt19937 gen(
        static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return gen;
}

void Random::Seed(std::uint32_t seed) {
    Generator().seed(seed);
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    // The distribution includes its upper bound, hence b - 1: Range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(a, b - 1)(Generator());
}

float Random::Range(float a, float b) {
    if (b <= a) return a;
    return std::uniform_real_distribution<float>(a, std::nextafter(b, b + 1.0f))(Generator());
}

float Random::Value() {
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(Generator());
}

bool Random::Bool() {
    return Range(0, 2) == 1;
}

std::mt19937 Random::Fork() {
    // Takes one draw from the shared generator, so adding a Fork shifts every later result of a
    // seeded run.
    return std::mt19937(Generator()());
}

}  // namespace eng
