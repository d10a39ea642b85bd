#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// Whole-text parsing of the scalar cell forms. Each returns std::nullopt when the text is not
// exactly one value of its kind; the cell parsers turn that into their fallback, the table
// generator into an error naming the cell.
namespace cellsyntax {

// The text without leading and trailing blanks (space, tab, line breaks, vertical tab, form feed).
std::string_view TrimBlanks(std::string_view text);

// The pieces of `text` between the separators, empty pieces kept: two separators in a row
// enclose an empty piece and a trailing separator adds an empty last piece. Empty text gives one
// empty piece. The pieces view `text`.
std::vector<std::string_view> Split(std::string_view text, char separator);

// A 32-bit integer: blanks around it and a leading sign are allowed.
std::optional<int> ParseInt(std::string_view text);
// An integer from 0 to 255, written as ParseInt accepts.
std::optional<std::uint8_t> ParseByte(std::string_view text);
// A float: blanks around it, a sign, "," between digits of the integer part (thousands
// separators, ignored), a decimal point and an exponent. Out-of-range values do not parse.
std::optional<float> ParseFloat(std::string_view text);
// "true" or "false" in any letter case, with blanks around it.
std::optional<bool> ParseBool(std::string_view text);

}  // namespace cellsyntax
