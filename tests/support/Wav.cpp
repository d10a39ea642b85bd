/*
 * Builds a complete PCM wav in memory: a 44-byte header followed by interleaved sine samples, the
 * same value in each channel.
 */
#include "tests/support/Wav.h"

#include <cmath>

namespace test {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Put(Bytes& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}
// Appends the low `size` bytes of `v`, least significant first, as RIFF needs: 300 in two bytes
// becomes 44, 1.
void Put(Bytes& b, std::uint32_t v, int size) {
    for (int i = 0; i < size; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

}  // namespace

Bytes Wav(int rate, int channels, int bits, double seconds) {
    const std::uint32_t frames = static_cast<std::uint32_t>(std::lround(rate * seconds));
    const std::uint32_t frameBytes = static_cast<std::uint32_t>(channels * bits / 8);
    const std::uint32_t dataBytes = frames * frameBytes;
    Bytes b;
    Put(b, "RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 + 24 + 8 = 36 bytes precede the samples.
    // Half a second at 8000 Hz, mono, 8 bits gives 4036.
    Put(b, 36 + dataBytes, 4);
    Put(b, "WAVE");
    Put(b, "fmt ");
    Put(b, 16, 4);
    Put(b, 1, 2);
    Put(b, static_cast<std::uint32_t>(channels), 2);
    Put(b, static_cast<std::uint32_t>(rate), 4);
    Put(b, static_cast<std::uint32_t>(rate) * frameBytes, 4);
    Put(b, frameBytes, 2);
    Put(b, static_cast<std::uint32_t>(bits), 2);
    Put(b, "data");
    Put(b, dataBytes, 4);
    for (std::uint32_t f = 0; f < frames; ++f) {
        const double s = 0.2 * std::sin(f * 2 * 3.14159265 * 440.0 / rate);
        for (int c = 0; c < channels; ++c) {
            // 8-bit samples are unsigned around 128, 16-bit ones signed around 0.
            if (bits == 8)
                Put(b, static_cast<std::uint32_t>(128 + s * 127), 1);
            else
                Put(b, static_cast<std::uint32_t>(static_cast<std::int16_t>(s * 32767)), 2);
        }
    }
    return b;
}

}  // namespace test
