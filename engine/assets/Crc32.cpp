#include "engine/assets/Crc32.h"

#include <zlib.h>

namespace eng {

// zlib's own: the same polynomial and values, about half again as fast as a slicing-by-eight
// table here, and bundles are checked whole on every open.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
    // zlib reads a null buffer as a request for the initial value, whatever `crc` is.
    if (bytes.empty()) return crc;
    return static_cast<std::uint32_t>(crc32_z(crc, bytes.data(), bytes.size()));
}

}  // namespace eng
