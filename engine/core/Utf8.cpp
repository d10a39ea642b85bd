/*
 * Converts between UTF-8 bytes and code points. Decoding, counting and cutting all step through
 * the text with DecodeUtf8At, so they agree on where each code point ends, malformed bytes
 * included. AppendUtf8 goes the other way.
 */
#include "engine/core/Utf8.h"

namespace eng {

Utf8Char DecodeUtf8At(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return {lead, 1, true};
    std::size_t length = 0;
    char32_t value = 0;
    // The smallest value that needs this many bytes. The bytes C0 80 decode to 0, which is below
    // 0x80, so they are rejected as overlong.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return {};
    }
    // Checked before the loop, so that byte() does not read past the end of the view.
    if (at + length > text.size()) return {};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return {};
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {};
    return {value, length, true};
}

void AppendUtf8(char32_t cp, std::string& out) {
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = U'\uFFFD';
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    // A code point takes at least one byte, so the byte count is an upper bound.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Char c = DecodeUtf8At(text, i);
        out.push_back(c.codePoint);
        i += c.length;
    }
    return out;
}

std::size_t CountCodePoints(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) i += DecodeUtf8At(text, i).length;
    return count;
}

std::string TruncateCodePoints(std::string_view text, std::size_t count) {
    std::size_t i = 0;
    // A count beyond the end of the text keeps all of it.
    for (std::size_t k = 0; k < count && i < text.size(); ++k) i += DecodeUtf8At(text, i).length;
    return std::string(text.substr(0, i));
}

std::string DropLastCodePoint(std::string_view text) {
    // Walks from the front so that malformed bytes split as they do elsewhere; empty text stays
    // empty.
    std::size_t i = 0, last = 0;
    while (i < text.size()) {
        last = i;
        i += DecodeUtf8At(text, i).length;
    }
    return std::string(text.substr(0, last));
}

}  // namespace eng
