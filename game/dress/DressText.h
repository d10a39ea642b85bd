#pragma once

#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

// The small text forms of the wardrobe's tables: "_", "&" and "#"-separated lists of ids.
namespace DressText {

// The parts between separators; empty text gives no part.
inline std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> out;
    if (text.empty()) return out;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        out.push_back(text.substr(start, at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return out;
}

// The whole text as a decimal int; none for anything else.
inline std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Every part that is a decimal int, in order; other parts are skipped.
inline std::vector<int> Ints(std::string_view text, char separator) {
    std::vector<int> out;
    for (std::string_view part : Split(text, separator)) {
        if (const auto v = ParseInt(part)) out.push_back(*v);
    }
    return out;
}

}  // namespace DressText
