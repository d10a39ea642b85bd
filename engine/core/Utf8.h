#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

// One step through UTF-8 text.
struct Utf8Char {
    char32_t codePoint = U'\uFFFD';  // the decoded value; U+FFFD when not valid
    std::size_t length = 1;          // bytes spanned: 1 to 4 when valid, 1 (the bad byte) when not
    bool valid = false;
};

// The character starting at text[at] (at < text.size()). A malformed sequence (a stray
// continuation byte, a truncated or overlong sequence, an encoded surrogate, a value past
// U+10FFFF) is one invalid byte, so a walk by `length` always advances and picks up again at
// the next byte. This is the engine's one UTF-8 decoder: text layout, the save codec and the
// cell utilities all walk text with it.
Utf8Char DecodeUtf8At(std::string_view text, std::size_t at);
// Appends the UTF-8 form of `codePoint`; a surrogate or a value past U+10FFFF (no character)
// is written as U+FFFD, so the result is always valid UTF-8.
void AppendUtf8(char32_t codePoint, std::string& out);

// Decodes UTF-8; malformed bytes become U+FFFD, one each, so any byte string is safe to use.
std::u32string DecodeUtf8(std::string_view text);
// The number of code points in `text` (malformed bytes count one each).
std::size_t CountCodePoints(std::string_view text);
// `text` cut to its first `count` code points.
std::string TruncateCodePoints(std::string_view text, std::size_t count);
// `text` without its last code point.
std::string DropLastCodePoint(std::string_view text);

}  // namespace eng
