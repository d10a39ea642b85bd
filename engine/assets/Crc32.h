#pragma once

#include <cstdint>
#include <span>

namespace eng {

// CRC-32 as zlib and PNG compute it (reflected polynomial 0xEDB88320, initial and final value
// 0xFFFFFFFF). Pass the previous result as `crc` to continue over more bytes.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);

}  // namespace eng
