/*
 * Encodes and decodes table assets as one flat byte string. Every value read passes through Take,
 * the single place that checks bounds and advances offset_, so fields must be read in the order
 * they were written. ReadHeader has to come first, because the checksum covers a range counted
 * from the start of the bytes; the rows follow, then ExpectEnd. The writer appends to bytes_ in
 * the same order, and the file functions move finished assets to and from disk.
 */
#include "game/config/TableAsset.h"

#include <bit>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/assets/Crc32.h"
#include "engine/core/FileRead.h"
#include "engine/core/Log.h"

namespace {

constexpr std::string_view kMagic = "VTBL";
constexpr std::uint32_t kVersion = 2;
// Magic, version, then the checksum of every byte after it.
constexpr std::size_t kSealedFrom = 12;

std::uint32_t Checksum(std::string_view bytes) {
    return eng::Crc32(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace

// offset_ is already past a value that was read and then rejected, so a bad magic is reported at
// byte 4. Take fails before moving, so a short read is reported where it began.
void TableAssetReader::Fail(const std::string& what) const {
    throw TableAssetError(source_ + ": " + what + " (at byte " + std::to_string(offset_) + ")");
}

std::string_view TableAssetReader::Take(std::size_t count) {
    // offset_ never exceeds the size, so the subtraction cannot wrap, whereas offset_ + count
    // could overflow for a huge count.
    if (count > bytes_.size() - offset_) {
        Fail("needs " + std::to_string(count) + " more bytes, " +
             std::to_string(bytes_.size() - offset_) + " left");
    }
    const std::string_view taken = bytes_.substr(offset_, count);
    offset_ += count;
    return taken;
}

std::uint32_t TableAssetReader::ReadU32() {
    const std::string_view b = Take(4);
    std::uint32_t value = 0;
    // The lowest byte is stored first, so the loop runs from the last: 04 01 00 00 gives 1 * 256 +
    // 4 = 260. Without the unsigned char cast, a byte such as 0xFF could sign-extend over the
    // higher bits.
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(b[i]);
    return value;
}

std::uint8_t TableAssetReader::ReadU8() {
    return static_cast<std::uint8_t>(Take(1)[0]);
}

bool TableAssetReader::ReadPresence() {
    const std::uint8_t flag = ReadU8();
    if (flag > 1) Fail("array presence flag " + std::to_string(flag) + " is not 0 or 1");
    return flag == 1;
}

// The product is widened to 64 bits so a large count cannot wrap to a small one. With 16 bytes
// left and a minimum of 4, a count of 5 needs 20 and is refused before the caller allocates.
std::uint32_t TableAssetReader::ReadCount(std::size_t minimumBytes) {
    const std::uint32_t count = ReadU32();
    // Elements that could not fit in the bytes left are damage, not data.
    if (static_cast<std::uint64_t>(count) * minimumBytes > bytes_.size() - offset_) {
        Fail("count " + std::to_string(count) + " exceeds the " +
             std::to_string(bytes_.size() - offset_) + " bytes left");
    }
    return count;
}

void TableAssetReader::ReadHeader(std::string_view sheet, std::span<const TableColumn> columns) {
    // Magic and version are tested before the checksum, so a foreign file or another version gets
    // its own message instead of being called damaged.
    if (Take(kMagic.size()) != kMagic) Fail("not a table asset");
    const std::uint32_t version = ReadU32();
    if (version != kVersion) Fail("version " + std::to_string(version) + " is not supported");
    const std::uint32_t checksum = ReadU32();
    // The three reads above prove there are at least 12 bytes, so substr cannot throw
    // out_of_range.
    if (Checksum(bytes_.substr(kSealedFrom)) != checksum) {
        Fail("the checksum does not match: the asset is damaged");
    }
    std::string name;
    Read(name);
    if (name != sheet)
        Fail("holds sheet \"" + name + "\", expected \"" + std::string(sheet) + "\"");
    const std::uint32_t count = ReadCount();
    if (count != columns.size()) {
        Fail("has " + std::to_string(count) + " columns, expected " +
             std::to_string(columns.size()));
    }
    // Columns are matched by position too: the same set in another order is refused.
    for (const TableColumn& column : columns) {
        std::string field;
        std::string type;
        Read(field);
        Read(type);
        if (field != column.name || type != column.type) {
            Fail("column \"" + field + "\" (" + type + ") where \"" + std::string(column.name) +
                 "\" (" + std::string(column.type) + ") is expected");
        }
    }
}

void TableAssetReader::ExpectEnd() const {
    if (offset_ != bytes_.size()) Fail(std::to_string(bytes_.size() - offset_) + " trailing bytes");
}

void TableAssetReader::Read(float& value) {
    value = std::bit_cast<float>(ReadU32());
}

void TableAssetReader::Read(bool& value) {
    const std::uint8_t byte = ReadU8();
    if (byte > 1) Fail("bool byte " + std::to_string(byte) + " is not 0 or 1");
    value = byte == 1;
}

void TableAssetReader::Read(std::string& value) {
    const std::uint32_t length = ReadU32();
    // Take checks the length before anything is allocated, so a corrupt one throws first. The copy
    // lets the value outlive the asset bytes.
    value = std::string(Take(length));
}

void TableAssetReader::Read(Vector2& value) {
    Read(value.x);
    Read(value.y);
}

void TableAssetReader::Read(Vector3& value) {
    Read(value.x);
    Read(value.y);
    Read(value.z);
}

void TableAssetReader::Read(Vector2Int& value) {
    Read(value.x);
    Read(value.y);
}

void TableAssetReader::Read(Vector3Int& value) {
    Read(value.x);
    Read(value.y);
    Read(value.z);
}

void TableAssetReader::Read(Color& value) {
    Read(value.r);
    Read(value.g);
    Read(value.b);
    Read(value.a);
}

void TableAssetReader::Read(Color32& value) {
    value.r = ReadU8();
    value.g = ReadU8();
    value.b = ReadU8();
    value.a = ReadU8();
}

void TableAssetWriter::WriteU32(std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes_ += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void SealTableAsset(std::string& bytes) {
    if (bytes.size() < kSealedFrom) return;
    const std::uint32_t checksum = Checksum(std::string_view(bytes).substr(kSealedFrom));
    // Bytes 8 to 11 follow the 4-byte magic and 4-byte version. They lie outside the checksummed
    // range, so sealing twice gives the same result.
    for (int i = 0; i < 4; ++i) bytes[8 + i] = static_cast<char>((checksum >> (8 * i)) & 0xFF);
}

std::string TableAssetWriter::Bytes() const {
    // Sealing a copy leaves bytes_ unsealed, so more can be written and Bytes() called again.
    std::string sealed = bytes_;
    SealTableAsset(sealed);
    return sealed;
}

// Must be the first write, since SealTableAsset patches positions counted from the start of the
// string.
void TableAssetWriter::WriteHeader(std::string_view sheet, std::span<const TableColumn> columns) {
    bytes_ += kMagic;
    WriteU32(kVersion);
    WriteU32(0);  // the checksum, filled in by Bytes()
    Write(std::string(sheet));
    WriteCount(columns.size());
    for (const TableColumn& column : columns) {
        Write(std::string(column.name));
        Write(std::string(column.type));
    }
}

void TableAssetWriter::WriteCount(std::size_t count) {
    WriteU32(static_cast<std::uint32_t>(count));
}

void TableAssetWriter::Write(float value) {
    WriteU32(std::bit_cast<std::uint32_t>(value));
}

void TableAssetWriter::Write(const std::string& value) {
    WriteCount(value.size());
    bytes_ += value;
}

void TableAssetWriter::Write(Vector2 value) {
    Write(value.x);
    Write(value.y);
}

void TableAssetWriter::Write(Vector3 value) {
    Write(value.x);
    Write(value.y);
    Write(value.z);
}

void TableAssetWriter::Write(Vector2Int value) {
    Write(value.x);
    Write(value.y);
}

void TableAssetWriter::Write(Vector3Int value) {
    Write(value.x);
    Write(value.y);
    Write(value.z);
}

void TableAssetWriter::Write(Color value) {
    Write(value.r);
    Write(value.g);
    Write(value.b);
    Write(value.a);
}

void TableAssetWriter::Write(Color32 value) {
    bytes_ += static_cast<char>(value.r);
    bytes_ += static_cast<char>(value.g);
    bytes_ += static_cast<char>(value.b);
    bytes_ += static_cast<char>(value.a);
}

std::filesystem::path TableAssetPath(const std::filesystem::path& folder,
                                     std::string_view assetName) {
    // Appending to the name keeps any dots in it: "a.b" becomes "a.b.table".
    return folder / (std::string(assetName) + ".table");
}

std::string ReadTableAssetFile(const std::filesystem::path& path) {
    std::string error;
    auto bytes = eng::ReadFileText(path, error);
    if (!bytes) {
        // This only picks the wording of the message; both cases throw.
        const bool absent = error == "no such file" || error.starts_with("cannot open");
        throw TableAssetError(
            path.string() +
            (absent ? ": cannot open the table asset (" : ": cannot read the table asset (") +
            error + ")");
    }
    return std::move(*bytes);
}

bool WriteTableAssetFile(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code ec;
    // A failure here is not tested, because it surfaces below when the temporary file cannot be
    // opened.
    std::filesystem::create_directories(path.parent_path(), ec);
    // The temporary file sits in the target's folder, and the old asset stays in place until the
    // rename.
    const std::filesystem::path temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // A failed open or write leaves the stream in a failed state, so this one test covers
        // open, write and flush.
        if (!out.flush()) {
            eng::Log::Error(temp.string() + ": cannot write the table asset");
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        // Logged before the cleanup, because remove overwrites ec.
        eng::Log::Error(path.string() + ": cannot replace the table asset: " + ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

void LogTableAssetError(const TableAssetError& error) {
    eng::Log::Error(error.what());
}
