// The table asset reader on arbitrary bytes, through a generated table holding every kind of
// field: an asset is read or refused with an error, and one that is read writes back to the
// same bytes (the layout has one spelling per value).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tables/AllKindsExcelData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The checksum is made to fit, so that mutations reach the decoder behind it.
    std::string bytes(reinterpret_cast<const char*>(data), size);
    SealTableAsset(bytes);
    AllKindsExcelData table;
    try {
        DecodeTableAsset(bytes, "fuzz.table", table);
    } catch (const TableAssetError&) {
        return 0;
    }
    if (EncodeTableAsset(table) != bytes) std::abort();
    table.Init();
    if (!table.items.empty() && table.GetAllKindsExcelItem(table.items[0].id) == nullptr) {
        std::abort();
    }
    return 0;
}
