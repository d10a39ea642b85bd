// The string utilities of StringUtility (the cell parsers are in StringUtility.cpp).
#include <unicode/uchar.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Utf8.h"
#include "game/config/StringUtility.h"

namespace {

// Characters outside the basic plane take two UTF-16 units, both surrogates; private-use and
// unassigned code points and the dingbats are the rest of what the emoji filter removes.
bool IsFiltered(const eng::Utf8Char& cp) {
    // Malformed input is rejected first, so FilterEmoji never re-encodes the code point of an
    // invalid sequence.
    if (!cp.valid || cp.codePoint > 0xFFFF) return true;
    // Assigned dingbats have an ordinary symbol category, which the test below would let through,
    // so their range is tested by hand.
    if (cp.codePoint >= 0x2702 && cp.codePoint <= 0x27B0) return true;
    // Which code points count as unassigned depends on the Unicode data of the ICU library in use.
    const auto type = static_cast<UCharCategory>(u_charType(static_cast<UChar32>(cp.codePoint)));
    return type == U_PRIVATE_USE_CHAR || type == U_UNASSIGNED;
}

// Rounds to the nearest step, then clamps, so both digit indexes stay within 0 to 15. A channel of
// 0.5 becomes 127.5, rounds to 128 and gives "80"; 2.0 gives "FF" and a negative channel "00".
std::string HexByte(float channel) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const long scaled = std::clamp(std::lround(channel * 255.0f), 0L, 255L);
    return {kDigits[scaled >> 4], kDigits[scaled & 0xF]};
}

}  // namespace

std::string StringUtility::AddColor(std::string_view str, Color color) {
    return "<color=#" + HexByte(color.r) + HexByte(color.g) + HexByte(color.b) + HexByte(color.a) +
           ">" + std::string(str) + "</color>";
}

// Joins the parts first, so a single pair of tags encloses the whole text.
std::string StringUtility::AddColor(std::string_view str1, std::string_view str2, Color color) {
    return AddColor(std::string(str1) + std::string(str2), color);
}

std::string StringUtility::AddColor(std::string_view str1, std::string_view str2,
                                    std::string_view str3, Color color) {
    return AddColor(std::string(str1) + std::string(str2) + std::string(str3), color);
}

std::string StringUtility::AbbrevStringWithinLength(std::string_view targetStr, int targetLength,
                                                    std::string_view abbrevPostfix) {
    // A code point is at most 2 wide, so a limit of twice their number cannot be exceeded and
    // needs no measuring. A zero or negative limit means no cut at all.
    if (targetLength <= 0 || targetStr.empty() ||
        static_cast<std::size_t>(targetLength) >= 2 * eng::CountCodePoints(targetStr)) {
        return std::string(targetStr);
    }
    int width = 0;
    for (std::size_t at = 0; at < targetStr.size();) {
        const eng::Utf8Char cp = eng::DecodeUtf8At(targetStr, at);
        width += (cp.valid && cp.codePoint >= 0x4E00 && cp.codePoint <= 0x9FBB) ? 2 : 1;
        // The cut falls before the character that crosses the limit. Two ideographs followed by
        // "ab" with limit 3 reach width 2, then 4, so only the first ideograph is kept. The
        // postfix is not counted and may take the result past the limit.
        if (width > targetLength) {
            return std::string(targetStr.substr(0, at)) + std::string(abbrevPostfix);
        }
        at += cp.length;
    }
    return std::string(targetStr);
}

std::string StringUtility::GetRandomString(int length) {
    // 64 characters of which only the first 63 can be drawn; "o" and "C" occur twice.
    static constexpr std::string_view kAlphabet =
        "abcdefghijklmnopqrstuvwxyzo0123456789QWERTYUIOPASDFGHJKLZXCCVBMN";
    // A zero or negative length skips the loop and gives an empty string.
    std::string text;
    for (int i = 0; i < length; ++i) text += kAlphabet[eng::Random::Range(0, 63)];
    return text;
}

std::string StringUtility::ToDBC(std::string_view input) {
    std::string out;
    out.reserve(input.size());
    for (std::size_t at = 0; at < input.size();) {
        const eng::Utf8Char cp = eng::DecodeUtf8At(input, at);
        if (cp.valid && cp.codePoint == 0x3000) {
            out += ' ';
        } else if (cp.valid && cp.codePoint >= 0xFF01 && cp.codePoint <= 0xFF5E) {
            // The full-width block mirrors ASCII at a fixed offset: U+FF21 minus 0xFEE0 is 0x41,
            // "A". The range maps to 0x21 to 0x7E, so the result fits one byte; the ideographic
            // space lies outside it and has its own branch.
            out += static_cast<char>(cp.codePoint - 0xFEE0);
        } else {
            // Other characters, malformed bytes included, are copied byte for byte.
            out.append(input.substr(at, cp.length));
        }
        at += cp.length;
    }
    return out;
}

int StringUtility::Asc(std::string_view character) {
    // The text is one character exactly when the first decoded length covers it all; "AB" decodes
    // 1 byte of 2 and is refused.
    if (character.empty() || eng::DecodeUtf8At(character, 0).length != character.size()) {
        eng::Log::Error("Character is not valid.");
        return -1;
    }
    const eng::Utf8Char cp = eng::DecodeUtf8At(character, 0);
    return (cp.valid && cp.codePoint < 0x80) ? static_cast<int>(cp.codePoint) : 63;
}

std::string StringUtility::Chr(int asciiCode) {
    if (asciiCode < 0 || asciiCode > 255) {
        eng::Log::Error("ASCII Code is not valid.");
        return {};
    }
    // Code 0 gives a string of length one holding a null character, which differs from the empty
    // string of the error case.
    return std::string(1, asciiCode < 0x80 ? static_cast<char>(asciiCode) : '?');
}

std::string StringUtility::FilterEmoji(std::string_view str) {
    std::string out;
    out.reserve(str.size());
    for (std::size_t at = 0; at < str.size();) {
        const eng::Utf8Char cp = eng::DecodeUtf8At(str, at);
        if (!IsFiltered(cp)) eng::AppendUtf8(cp.codePoint, out);
        at += cp.length;
    }
    return out;
}

// Shares IsFiltered with FilterEmoji, so it answers true exactly when that function would drop
// something.
bool StringUtility::IsFilterEmoji(std::string_view str) {
    for (std::size_t at = 0; at < str.size();) {
        const eng::Utf8Char cp = eng::DecodeUtf8At(str, at);
        if (IsFiltered(cp)) return true;
        at += cp.length;
    }
    return false;
}

std::array<std::string, 3> StringUtility::Get3Segment(std::string_view str,
                                                      std::string_view prefix) {
    std::size_t digitsStart = str.size();
    // Scanning bytes backwards works on UTF-8 because bytes of multi-byte characters are never
    // ASCII digits.
    while (digitsStart > 0 && str[digitsStart - 1] >= '0' && str[digitsStart - 1] <= '9') {
        --digitsStart;
    }
    // Skip as many characters of the key as the prefix has.
    std::size_t middleStart = 0;
    for (std::size_t n = eng::CountCodePoints(prefix); n > 0 && middleStart < str.size(); --n) {
        middleStart += eng::DecodeUtf8At(str, middleStart).length;
    }
    // When the prefix length reaches into the digits, the unsigned subtraction would wrap. For
    // "a12" with prefix "ab", middleStart is 2 and digitsStart 1, so the middle is empty and the
    // digits stay "12".
    const std::string_view middle = middleStart < digitsStart
                                        ? str.substr(middleStart, digitsStart - middleStart)
                                        : std::string_view();
    return {std::string(prefix), std::string(middle), std::string(str.substr(digitsStart))};
}
