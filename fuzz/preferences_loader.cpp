// The preferences decoder on arbitrary bytes: it must refuse or accept without crashing, and what
// it accepts must survive being written and read again unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/storage/SaveCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    eng::PreferenceValues values;
    if (!eng::DecodePreferences(bytes, values).empty()) return 0;
    eng::PreferenceValues again;
    if (!eng::DecodePreferences(eng::EncodePreferences(values), again).empty() || again != values) {
        std::abort();
    }
    return 0;
}
