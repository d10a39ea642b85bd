// The terms reader on arbitrary bytes: any text is loaded or refused without a crash, and every
// key of a loaded file reads back in every language.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/core/Csv.h"
#include "engine/core/Log.h"
#include "engine/i18n/Localization.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (eng::Log::SetStderr(false), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    eng::Localization terms(nullptr, eng::DeviceLanguage::Unknown);
    if (!terms.LoadTerms(text, "fuzz.csv")) return 0;
    std::vector<eng::CsvRow> rows;
    if (!eng::ParseCsv(text, rows).empty()) std::abort();
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const std::string& key = rows[r].cells[0];
        if (key.empty() || key[0] == '#') continue;
        if (!terms.HasTerm(key)) std::abort();
        for (std::size_t l = 0; l < terms.Languages().size(); ++l) terms.Term(key, l);
    }
    return 0;
}
