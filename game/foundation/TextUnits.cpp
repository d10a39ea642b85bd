/*
 * Decodes UTF-8 into characters and adds up the UTF-16 units of each, to measure or cut a text.
 */
#include "game/foundation/TextUnits.h"

#include "engine/core/Utf8.h"

namespace TextUnits {
namespace {

std::size_t UnitsOf(char32_t c) {
    return c > 0xFFFF ? 2 : 1;
}

}  // namespace

std::size_t Utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    for (char32_t c : eng::DecodeUtf8(utf8)) units += UnitsOf(c);
    return units;
}

std::string CutUtf16(std::string_view utf8, std::size_t units) {
    std::string out;
    std::size_t used = 0;
    for (char32_t c : eng::DecodeUtf8(utf8)) {
        // Stops rather than skips, to keep a prefix: "ab" plus an emoji cut at 3 gives "ab", as 2
        // + 2 exceeds 3.
        if (used + UnitsOf(c) > units) break;
        used += UnitsOf(c);
        eng::AppendUtf8(c, out);
    }
    return out;
}

}  // namespace TextUnits
