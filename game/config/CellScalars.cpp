/*
 * Reads integers, floats and booleans out of cell text, accepting a value only when the whole
 * trimmed text was used. Signs and blanks are handled here and the digits go to std::from_chars,
 * so the result does not depend on the locale. ParseByte narrows what ParseInt returns. Failure is
 * an empty optional, never an exception from the number parsing.
 */
#include "game/config/CellScalars.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace cellsyntax {
namespace {

bool IsBlank(char c) {
    // Tab to carriage return is the unbroken run of character codes 9 to 13.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

char Lower(char c) {
    // Folds only A to Z and leaves other bytes as they are.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == separator) {
            pieces.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    // After a trailing separator, start equals the text size. substr accepts that and gives the
    // empty last piece.
    pieces.push_back(text.substr(start));
    return pieces;
}

std::optional<int> ParseInt(std::string_view text) {
    text = TrimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars would accept a minus sign of its own, so without this digit check "+-5" would
    // parse.
    if (text.empty() || !IsDigit(text.front())) return std::nullopt;
    // Parse the magnitude wide so that the most negative int still fits before the sign.
    long long magnitude = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    const long long value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<std::uint8_t> ParseByte(std::string_view text) {
    const std::optional<int> value = ParseInt(text);
    if (!value || *value < 0 || *value > 255) return std::nullopt;
    return static_cast<std::uint8_t>(*value);
}

// Builds a plain copy that from_chars can read, since it takes neither a leading plus nor commas:
// "+1,234.5E3" becomes "1234.5e3", which is 1234500.
std::optional<float> ParseFloat(std::string_view text) {
    text = TrimBlanks(text);
    std::string plain;
    plain.reserve(text.size());
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') plain += '-';
        ++i;
    }
    bool digits = false;
    for (; i < text.size(); ++i) {
        if (IsDigit(text[i])) {
            plain += text[i];
            digits = true;
        } else if (text[i] == ',' && digits && i + 1 < text.size() && IsDigit(text[i + 1])) {
            // A comma needs a digit on both sides, but group sizes are not checked, so "1,2,3"
            // reads as 123.
            continue;
        } else {
            break;
        }
    }
    if (i < text.size() && text[i] == '.') {
        plain += '.';
        for (++i; i < text.size() && IsDigit(text[i]); ++i) {
            plain += text[i];
            digits = true;
        }
    }
    // One digit on either side of the point is enough: ".5" and "5." go on, a lone "." or sign
    // does not.
    if (!digits) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        plain += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) plain += text[i++];
        const std::size_t start = i;
        for (; i < text.size() && IsDigit(text[i]); ++i) plain += text[i];
        // An exponent mark needs at least one digit after it, so "1e" and "1e+" are refused.
        if (i == start) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    float value = 0;
    const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // Also refuses values beyond the range of float, such as "1e39".
    if (ec != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<bool> ParseBool(std::string_view text) {
    text = TrimBlanks(text);
    if (EqualsIgnoreCase(text, "true")) return true;
    if (EqualsIgnoreCase(text, "false")) return false;
    return std::nullopt;
}

}  // namespace cellsyntax
