#pragma once

#include <cstdint>
#include <vector>

namespace test {

// Pixels of a w x h RGBA8 picture with a pattern that depends on `seed`, and the same
// picture encoded as PNG.
std::vector<std::uint8_t> PatternPixels(int w, int h, int seed);
std::vector<std::uint8_t> EncodePng(int w, int h, const std::vector<std::uint8_t>& rgba);

}  // namespace test
