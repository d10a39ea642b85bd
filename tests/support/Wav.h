#pragma once

#include <cstdint>
#include <vector>

namespace test {

// A PCM wav of a soft 440 Hz tone, `seconds` long (rounded to whole frames).
std::vector<std::uint8_t> Wav(int rate, int channels, int bits, double seconds);

}  // namespace test
