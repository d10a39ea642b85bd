// The sheet reader, the sheet check and the code generator on arbitrary bytes: any text is read
// or refused with its faults, never a crash, and a sheet that passes the check generates source.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "tools/tablegen/ExcelCodeCreater.h"
#include "tools/tablegen/SheetCheck.h"
#include "tools/tablegen/SheetReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (eng::Log::SetStderr(false), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const SheetReadResult read = ParseSheet(text, "fuzz/Sheet.csv");
    if (!read.errors.empty()) {
        if (read.data.isValid) std::abort();
        return 0;
    }
    const ExcelMediumData& sheet = read.data;
    if (sheet.allRowItemList.size() != sheet.rowLineList.size()) std::abort();
    sheet.GetAllRowItemDicList();
    if (!CheckSheet(sheet).empty()) return 0;
    const auto source = ExcelCodeCreater::CreateCodeStrByExcelData(&sheet);
    if (!source || !source->starts_with("/*Auto Create, Don't Edit !!!*/\n")) std::abort();
    return 0;
}
