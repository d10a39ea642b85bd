#include "game/foundation/TextUnits.h"

#include "engine/ui/TextLayout.h"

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
        if (used + UnitsOf(c) > units) break;
        used += UnitsOf(c);
        AppendUtf8(out, c);
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t c) {
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace TextUnits
