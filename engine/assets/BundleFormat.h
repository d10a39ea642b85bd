#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The layout of a bundle file (described in engine/assets/FORMATS.md). All numbers are
// little-endian.
namespace eng::bundle_format {

// Leading bytes: the guard magic, then the CRC-32 of every byte after these eight.
inline constexpr std::size_t kLeadingBytes = 8;
inline constexpr std::array<std::uint8_t, 4> kGuardMagic = {'V', 'R', 'L', 'A'};

// Bundle data: header, asset table, then the asset bytes.
inline constexpr std::array<std::uint8_t, 4> kDataMagic = {'B', 'N', 'D', 'L'};
inline constexpr std::uint16_t kVersion = 1;
inline constexpr std::uint8_t kSceneBundleFlag = 0x01;
// magic, version u16, flags u8, reserved u8, asset count u32
inline constexpr std::size_t kHeaderSize = 12;
// kind u8, reserved u8, name length u16, data offset u32, data size u32; then the name bytes
inline constexpr std::size_t kEntryFixedSize = 12;

// The single entry of a platform manifest file opened as a bundle.
inline constexpr const char* kManifestAssetName = "BundleManifest";

}  // namespace eng::bundle_format
