/*
 * Collects assets in memory and lays them out in one go: leading bytes, header, table, then the
 * asset bytes in table order. Add does the checks on single assets and ToBytes the one on total
 * size, which lets it narrow sizes and offsets to the format's fields. ToBytes changes no state,
 * so more assets may be added afterwards.
 */
#include "engine/assets/BundleWriter.h"

#include <limits>
#include <stdexcept>

#include "engine/assets/BundleFormat.h"
#include "engine/assets/Crc32.h"
#include "engine/assets/detail/Bytes.h"
#include "engine/assets/detail/FileIo.h"

namespace eng {

namespace fmt = bundle_format;

void BundleWriter::Add(std::string name, AssetKind kind, std::vector<std::uint8_t> bytes) {
    if (name.empty()) throw std::invalid_argument("BundleWriter::Add: empty asset name");
    if (name.size() > std::numeric_limits<std::uint16_t>::max()) {
        throw std::invalid_argument("BundleWriter::Add: asset name longer than 65535 bytes");
    }
    if (!AssetKindFromNumber(static_cast<unsigned>(kind))) {
        throw std::invalid_argument("BundleWriter::Add: " + name + " has no valid asset kind");
    }
    // The set takes its own copy of the name, so the original can still be moved into the entry
    // below.
    if (!names_.insert(name).second) {
        throw std::invalid_argument("BundleWriter::Add: " + name + " added twice");
    }
    entries_.push_back(Entry{std::move(name), kind, std::move(bytes)});
}

bool BundleWriter::Contains(std::string_view name) const {
    return names_.contains(name);
}

std::vector<std::uint8_t> BundleWriter::ToBytes() const {
    std::uint64_t tableSize = fmt::kHeaderSize;
    std::uint64_t dataSize = 0;
    for (const auto& e : entries_) {
        tableSize += fmt::kEntryFixedSize + e.name.size();
        dataSize += e.bytes.size();
    }
    // Table and data together must fit 32 bits, so the offsets and sizes cast below lose nothing.
    if (tableSize + dataSize > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("BundleWriter: the assets exceed the 4 GiB a bundle can hold");
    }

    std::vector<std::uint8_t> out;
    out.reserve(fmt::kLeadingBytes + tableSize + dataSize);
    detail::ByteWriter w(out);
    w.Bytes(fmt::kGuardMagic);
    w.U32(0);  // CRC, filled in below
    w.Bytes(fmt::kDataMagic);
    w.U16(fmt::kVersion);
    w.U8(sceneBundle_ ? fmt::kSceneBundleFlag : 0);
    w.U8(0);
    w.U32(static_cast<std::uint32_t>(entries_.size()));
    // The first asset follows the table directly. For "a" with 5 bytes and "bc" with 3, the table
    // ends at 12 + 13 + 14 = 39, so the offsets are 39 and 44.
    std::uint64_t dataOffset = tableSize;  // offsets count from the start of the bundle data
    for (const auto& e : entries_) {
        w.U8(static_cast<std::uint8_t>(e.kind));
        w.U8(0);
        w.U16(static_cast<std::uint16_t>(e.name.size()));
        w.U32(static_cast<std::uint32_t>(dataOffset));
        w.U32(static_cast<std::uint32_t>(e.bytes.size()));
        w.Text(e.name);
        dataOffset += e.bytes.size();
    }
    for (const auto& e : entries_) w.Bytes(e.bytes);

    // Computed last, as it covers everything after the leading bytes; it is stored low byte first,
    // so 0x11223344 becomes 44 33 22 11.
    const std::uint32_t crc = Crc32(std::span<const std::uint8_t>(out).subspan(fmt::kLeadingBytes));
    for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    return out;
}

void BundleWriter::WriteFile(const std::filesystem::path& path) const {
    detail::WriteFileAtomically(path, ToBytes());
}

}  // namespace eng
