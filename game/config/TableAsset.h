#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "game/config/CellTypes.h"
#include "game/config/EnumTraits.h"

// The table asset: one sheet's rows, typed, in sheet order. Layout (little-endian):
//
//   "VTBL", u32 version, u32 CRC-32 of every byte after it
//   string sheet name, u32 column count, per column: string field name, string field type
//   u32 row count, then every row's fields in column order
//
// A string is a u32 byte count and the bytes; int and enum i32, float f32, bool one byte 0/1,
// vectors and colours their components (Color32 four bytes); an array a presence byte 0/1 and,
// when present, a u32 element count and the elements; a two-level array the same with holders,
// each an array. The column list lets a reader refuse an asset written for another schema; the
// checksum lets it refuse one whose bytes changed since they were written (a flipped bit can
// otherwise read as a plausible number).

// One column of a table as the asset records it.
struct TableColumn {
    std::string_view name;
    std::string_view type;
};

// A table asset that cannot be read: its what() names the source and the fault.
class TableAssetError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Reads a table asset held in memory. Every read checks the bytes left first; any fault throws
// TableAssetError naming `source` and the byte offset. The bytes must outlive the reader.
class TableAssetReader {
  public:
    TableAssetReader(std::string_view bytes, std::string source)
        : bytes_(bytes), source_(std::move(source)) {}

    // Checks the magic, the version, the checksum, the sheet name and the column list.
    void ReadHeader(std::string_view sheet, std::span<const TableColumn> columns);
    // A row or element count; refuses counts larger than the bytes left could hold, each element
    // taking at least `minimumBytes`.
    std::uint32_t ReadCount(std::size_t minimumBytes = 1);
    // Refuses trailing bytes.
    void ExpectEnd() const;

    void Read(int& value) { value = static_cast<std::int32_t>(ReadU32()); }
    void Read(float& value);
    void Read(bool& value);
    void Read(std::string& value);
    void Read(Vector2& value);
    void Read(Vector3& value);
    void Read(Vector2Int& value);
    void Read(Vector3Int& value);
    void Read(Color& value);
    void Read(Color32& value);

    template <class E>
    requires std::is_enum_v<E>
    void Read(E& value) {
        int raw = 0;
        Read(raw);
        value = static_cast<E>(raw);
        if (!IsDefinedEnumValue(value)) {
            Fail(std::to_string(raw) + " is not a value of " + std::string(EnumTraits<E>::name));
        }
    }

    template <class T>
    void Read(CellArray<T>& value) {
        if (!ReadPresence()) {
            value.reset();
            return;
        }
        const std::uint32_t count = ReadCount();
        value.emplace(count);
        // Element by element through a local: std::vector<bool> hands out no references.
        for (std::size_t i = 0; i < count; ++i) {
            T element{};
            Read(element);
            (*value)[i] = std::move(element);
        }
    }

    template <class T>
    void Read(ArrHolder<T>& value) {
        Read(value.array);
    }

    [[noreturn]] void Fail(const std::string& what) const;

  private:
    std::uint32_t ReadU32();
    std::uint8_t ReadU8();
    bool ReadPresence();
    std::string_view Take(std::size_t count);

    std::string_view bytes_;
    std::size_t offset_ = 0;
    std::string source_;
};

// Fills in the checksum of an asset whose header is written (for tools and tests that edit one).
void SealTableAsset(std::string& bytes);

// Builds a table asset in memory, in the layout above.
class TableAssetWriter {
  public:
    void WriteHeader(std::string_view sheet, std::span<const TableColumn> columns);
    void WriteCount(std::size_t count);

    void Write(int value) { WriteU32(static_cast<std::uint32_t>(value)); }
    void Write(float value);
    void Write(bool value) { bytes_ += value ? '\1' : '\0'; }
    void Write(const std::string& value);
    void Write(Vector2 value);
    void Write(Vector3 value);
    void Write(Vector2Int value);
    void Write(Vector3Int value);
    void Write(Color value);
    void Write(Color32 value);

    template <class E>
    requires std::is_enum_v<E>
    void Write(E value) { Write(static_cast<int>(value)); }

    template <class T>
    void Write(const CellArray<T>& value) {
        Write(value.has_value());
        if (!value) return;
        WriteCount(value->size());
        for (const T& element : *value) Write(element);
    }

    template <class T>
    void Write(const ArrHolder<T>& value) {
        Write(value.array);
    }

    // The asset so far, its checksum filled in.
    std::string Bytes() const;

  private:
    void WriteU32(std::uint32_t value);

    std::string bytes_;
};

// Decodes a whole asset into `table` (a generated table class). Throws TableAssetError.
template <class Table>
void DecodeTableAsset(std::string_view bytes, const std::string& source, Table& table) {
    TableAssetReader reader(bytes, source);
    reader.ReadHeader(Table::kSheetName, Table::kColumns);
    table.ReadRows(reader);
    reader.ExpectEnd();
}

template <class Table>
std::string EncodeTableAsset(const Table& table) {
    TableAssetWriter writer;
    writer.WriteHeader(Table::kSheetName, Table::kColumns);
    table.WriteRows(writer);
    return writer.Bytes();
}

// The file of the asset named `assetName` in `folder`.
std::filesystem::path TableAssetPath(const std::filesystem::path& folder,
                                     std::string_view assetName);

// Reads a whole file; throws TableAssetError naming the file when it cannot.
std::string ReadTableAssetFile(const std::filesystem::path& path);

// Replaces the file at `path` with `bytes` (through a temporary file and a rename), creating
// its folder. Returns false, with an error in the log, when the file cannot be written.
bool WriteTableAssetFile(const std::filesystem::path& path, std::string_view bytes);

// Logs a table asset fault as an error.
void LogTableAssetError(const TableAssetError& error);

// Loads the asset `assetName` from `folder` into `table` and indexes it (Init). An asset that is
// missing or damaged is logged as an error naming the file, and the table is left empty.
template <class Table>
bool LoadTableAsset(const std::filesystem::path& folder, std::string_view assetName, Table& table) {
    const std::filesystem::path path = TableAssetPath(folder, assetName);
    bool loaded = true;
    try {
        const std::string bytes = ReadTableAssetFile(path);
        DecodeTableAsset(bytes, path.string(), table);
    } catch (const TableAssetError& error) {
        LogTableAssetError(error);
        table.items.clear();
        loaded = false;
    }
    table.Init();
    return loaded;
}

// Writes `table` as the asset `assetName` in `folder`.
template <class Table>
bool SaveTableAsset(const Table& table, const std::filesystem::path& folder,
                    std::string_view assetName) {
    return WriteTableAssetFile(TableAssetPath(folder, assetName), EncodeTableAsset(table));
}
