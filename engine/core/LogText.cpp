#include "engine/core/LogText.h"

#include <cstdint>

namespace eng {
namespace {

constexpr std::string_view kOpen = "<color=#";
constexpr std::string_view kClose = "</color>";

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The length of a colour tag at text[at] ("<color=#" 6 or 8 hex digits ">"), 0 if none there;
// `rgb` gets its red, green and blue.
std::size_t ColourTag(std::string_view text, std::size_t at, int rgb[3]) {
    if (text.substr(at, kOpen.size()) != kOpen) return 0;
    const std::size_t digits = at + kOpen.size();
    std::size_t n = 0;
    while (digits + n < text.size() && HexDigit(text[digits + n]) >= 0) ++n;
    if ((n != 6 && n != 8) || digits + n >= text.size() || text[digits + n] != '>') return 0;
    for (int i = 0; i < 3; ++i) {
        rgb[i] = HexDigit(text[digits + 2 * i]) * 16 + HexDigit(text[digits + 2 * i + 1]);
    }
    return kOpen.size() + n + 1;
}

// The length of the well-formed UTF-8 sequence at text[at] (lead byte >= 0x80), 0 if none.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
    const auto b = [&](std::size_t k) { return static_cast<std::uint8_t>(text[at + k]); };
    const auto cont = [&](std::size_t k) { return at + k < text.size() && (b(k) & 0xC0) == 0x80; };
    const std::uint8_t c = b(0);
    if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (!cont(1) || !cont(2)) return 0;
        if ((c == 0xE0 && b(1) < 0xA0) || (c == 0xED && b(1) > 0x9F)) return 0;
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (!cont(1) || !cont(2) || !cont(3)) return 0;
        if ((c == 0xF0 && b(1) < 0x90) || (c == 0xF4 && b(1) > 0x8F)) return 0;
        return 4;
    }
    return 0;
}

void Escape(std::string& out, std::uint8_t byte) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
}

}  // namespace

std::string ForTerminal(std::string_view text, bool colour) {
    std::string out;
    out.reserve(text.size());
    int open = 0;  // colour tags not yet closed
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<std::uint8_t>(text[i]);
        int rgb[3];
        if (c == '<') {
            if (const std::size_t n = ColourTag(text, i, rgb)) {
                if (colour) {
                    out += "\x1b[38;2;" + std::to_string(rgb[0]) + ";" + std::to_string(rgb[1]) +
                           ";" + std::to_string(rgb[2]) + "m";
                }
                ++open;
                i += n;
                continue;
            }
            if (text.substr(i, kClose.size()) == kClose) {
                if (colour) out += "\x1b[0m";
                if (open > 0) --open;
                i += kClose.size();
                continue;
            }
        }
        if (c >= 0x80) {
            if (const std::size_t n = Utf8Length(text, i)) {
                out.append(text.substr(i, n));
                i += n;
                continue;
            }
            Escape(out, c);
        } else if ((c < 0x20 && c != '\t') || c == 0x7F) {
            Escape(out, c);
        } else {
            out += static_cast<char>(c);
        }
        ++i;
    }
    // A tag left open must not colour what the terminal prints next.
    if (colour && open > 0) out += "\x1b[0m";
    return out;
}

}  // namespace eng
