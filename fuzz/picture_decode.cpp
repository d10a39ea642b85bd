// Decodes arbitrary bytes as a packed picture, as the bundles store them: as they come, and
// behind a sound header claiming sizes taken from the input, so that mutations reach the
// block decoder and its size checks rather than stopping at the magic.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/PackedPicture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> input(data, data + size);
    std::string error;
    (void)eng::DecodePackedPicture(input, error);

    if (size < 2) return 0;
    const std::uint32_t w = 1 + data[0] % 64, h = 1 + data[1] % 64;
    const std::uint32_t block = static_cast<std::uint32_t>(size - 2);
    std::vector<std::uint8_t> framed = {'V', 'P', 'I', 'C', 1, 0, 0, 0};
    for (std::uint32_t v : {w, h, block})
        for (int i = 0; i < 4; ++i) framed.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    framed.insert(framed.end(), data + 2, data + size);
    (void)eng::DecodePackedPicture(framed, error);
    return 0;
}
