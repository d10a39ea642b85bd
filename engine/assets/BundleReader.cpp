/*
 * Checks a bundle image from the outside in: leading bytes, header, then each table entry,
 * stopping at the first failure with `error` set. Later steps rely on the bounds that earlier ones
 * proved, so their order matters. Asset bytes are not copied; an entry records where they lie.
 * Manifest text at the offset bypasses the table and becomes a single entry.
 */
#include "engine/assets/BundleReader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string_view>

#include "engine/assets/BundleFormat.h"
#include "engine/assets/BundleManifest.h"
#include "engine/assets/Crc32.h"
#include "engine/assets/detail/Bytes.h"

namespace eng {

namespace fmt = bundle_format;

namespace {

// Ten characters and the closing NUL fill the buffer exactly.
std::string Hex(std::uint32_t v) {
    char text[11];
    std::snprintf(text, sizeof text, "0x%08x", v);
    return text;
}

}  // namespace

std::optional<BundleContents> BundleReader::Read(std::span<const std::uint8_t> file,
                                                 std::uint64_t offset, std::string& error) {
    auto fail = [&](std::string what) -> std::optional<BundleContents> {
        error = std::move(what);
        return std::nullopt;
    };
    // Keeps the subspan at `offset` in range. It also means that an offset of 8 or more guarantees
    // the leading bytes read below exist.
    if (offset > file.size()) {
        return fail("the file is " + std::to_string(file.size()) + " bytes, shorter than its " +
                    std::to_string(offset) + " leading bytes");
    }
    if (offset >= fmt::kLeadingBytes) {
        if (std::memcmp(file.data(), fmt::kGuardMagic.data(), fmt::kGuardMagic.size()) != 0) {
            return fail("not a bundle file (wrong magic in the leading bytes)");
        }
        detail::ByteReader lead(file.subspan(4, 4));
        std::uint32_t stored = 0;
        lead.U32(stored);
        // The checksum starts at byte 8 whatever the offset is: with an offset of 16, bytes 8 to
        // 15 are covered too.
        const std::uint32_t actual = Crc32(file.subspan(fmt::kLeadingBytes));
        if (stored != actual) {
            return fail("damaged: CRC-32 " + Hex(actual) + " does not match the stored " +
                        Hex(stored));
        }
    }

    const auto data = file.subspan(static_cast<std::size_t>(offset));
    if (BundleManifest::HasHeader(data)) {
        BundleContents manifest;
        // The entry's size has 32 bits, so a longer manifest is clamped to UINT32_MAX rather than
        // wrapped.
        manifest.entries.push_back(
            {fmt::kManifestAssetName, AssetKind::BundleManifest, offset,
             static_cast<std::uint32_t>(std::min<std::size_t>(data.size(), UINT32_MAX))});
        return manifest;
    }

    detail::ByteReader r(data);
    std::span<const std::uint8_t> magic;
    std::uint16_t version = 0;
    std::uint8_t flags = 0, reserved = 0;
    std::uint32_t count = 0;
    if (!r.Take(4, magic) || !r.U16(version) || !r.U8(flags) || !r.U8(reserved) || !r.U32(count)) {
        return fail("truncated: " + std::to_string(data.size()) +
                    " bytes of bundle data, shorter than its header");
    }
    if (std::memcmp(magic.data(), fmt::kDataMagic.data(), 4) != 0) {
        return fail("not a bundle (wrong magic at byte " + std::to_string(offset) + ")");
    }
    if (version != fmt::kVersion)
        return fail("unsupported bundle version " + std::to_string(version));
    if (flags & ~fmt::kSceneBundleFlag) return fail("unknown flags " + Hex(flags));
    // Bounds the count before the reserve calls, so a damaged count cannot ask for a huge
    // allocation. With 100 bytes left, at most 100 / 12 = 8 entries pass; the names' own lengths
    // are checked entry by entry.
    if (count > r.remaining() / fmt::kEntryFixedSize) {
        return fail("truncated: the asset table of " + std::to_string(count) +
                    " entries does not fit in the file");
    }

    BundleContents contents;
    contents.sceneBundle = (flags & fmt::kSceneBundleFlag) != 0;
    contents.entries.reserve(count);
    std::set<std::string_view> names;
    std::vector<std::uint32_t> offsets;
    offsets.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint8_t kind = 0, pad = 0;
        std::uint16_t nameLength = 0;
        std::uint32_t dataOffset = 0, dataSize = 0;
        std::span<const std::uint8_t> name;
        const std::string which = "asset table entry " + std::to_string(i);
        if (!r.U8(kind) || !r.U8(pad) || !r.U16(nameLength) || !r.U32(dataOffset) ||
            !r.U32(dataSize) || !r.Take(nameLength, name)) {
            return fail("truncated: " + which + " runs past the end of the file");
        }
        const auto assetKind = AssetKindFromNumber(kind);
        if (!assetKind) return fail(which + " has unknown asset kind " + std::to_string(kind));
        if (nameLength == 0) return fail(which + " has an empty name");
        const std::string_view nameText = detail::AsText(name);
        // Widened to 64 bits before adding: 0xfffffff0 + 0x20 would wrap to 0x10 in 32 bits and
        // pass.
        if (static_cast<std::uint64_t>(dataOffset) + dataSize > data.size()) {
            return fail("truncated: the bytes of " + std::string(nameText) +
                        " lie past the end of the file");
        }
        if (!names.insert(nameText).second) {
            return fail("asset " + std::string(nameText) + " is listed twice");
        }
        // Kept relative to the bundle data, to compare with tableEnd. The entry holds the file
        // position instead: data offset 40 in a bundle at offset 8 becomes 48.
        offsets.push_back(dataOffset);
        contents.entries.push_back(
            {std::string(nameText), *assetKind, offset + dataOffset, dataSize});
    }
    // Names vary in length, so the end of the table is known once the last entry is read. Even an
    // asset of zero bytes must start at or after it.
    const std::size_t tableEnd = r.position();
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        if (offsets[i] < tableEnd) {
            return fail("the bytes of " + contents.entries[i].name + " overlap the asset table");
        }
    }
    return contents;
}

}  // namespace eng
