/*
 * Prepares a log text for printing to a terminal. ForTerminal walks the bytes once: ColourTag
 * recognises an opening tag, which becomes a colour sequence or is dropped, and Escape spells out
 * control bytes and invalid UTF-8. An ESC byte in the text is spelled out too, so the only ESC
 * sequences printed are the ones added here.
 */
#include "engine/core/LogText.h"

#include <cstdint>

#include "engine/core/Utf8.h"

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
    // The whole run of hex digits is counted first, so seven digits, or a text that ends before
    // the '>', make no tag and the '<' prints as it is.
    if ((n != 6 && n != 8) || digits + n >= text.size() || text[digits + n] != '>') return 0;
    // The digits ff8000 give 255, 128 and 0. Of eight digits the last two are ignored.
    for (int i = 0; i < 3; ++i) {
        rgb[i] = HexDigit(text[digits + 2 * i]) * 16 + HexDigit(text[digits + 2 * i + 1]);
    }
    return kOpen.size() + n + 1;
}

// Byte 0x1b becomes the four characters \x1b: its high half picks '1', its low half 'b'.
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
                // A stray closing tag must not take the count below zero, or a later unclosed tag
                // would pass as closed.
                if (open > 0) --open;
                i += kClose.size();
                continue;
            }
        }
        if (c >= 0x80) {
            if (const Utf8Char ch = DecodeUtf8At(text, i); ch.valid) {
                out.append(text.substr(i, ch.length));
                i += ch.length;
                continue;
            }
            // Only this byte is escaped and the scan moves on by one, so valid text right after it
            // is still recognised.
            Escape(out, c);
        } else if ((c < 0x20 && c != '\t') || c == 0x7F) {
            // Takes in \n as well, printed as \x0a, so an entry stays on one line.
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
