#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text lengths as the game's limits count them: in UTF-16 units, where a character beyond the
// basic plane (an emoji) counts two. Malformed UTF-8 bytes count as one U+FFFD each.
namespace TextUnits {

std::size_t Utf16Length(std::string_view utf8);
// The longest prefix of `utf8` of at most `units` UTF-16 units that ends on a character boundary:
// a character that would be split is left out whole, so the result is always valid UTF-8.
std::string CutUtf16(std::string_view utf8, std::size_t units);

}  // namespace TextUnits
