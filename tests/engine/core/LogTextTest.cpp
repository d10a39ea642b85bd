/*
 * Checks how eng::ForTerminal prepares a logged string for output, with a flag that tells whether
 * the target is a terminal. Colour tags become escape sequences on a terminal and vanish
 * elsewhere, while raw control bytes are written out as visible text in both cases.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/LogText.h"

namespace {

TEST(LogText, ColourMarkupIsTerminalColourOnATerminalAndStrippedElsewhere) {
    // The hex pairs become decimal: DE, 90, 0A give 222, 144, 10, and the trailing ff is dropped.
    // A tag left open is still reset at the end of the text.
    const struct {
        std::string logged, plain, coloured;
    } cases[] = {
        {"<color=#DE900Aff>reward granted</color>", "reward granted",
         "\x1b[38;2;222;144;10mreward granted\x1b[0m"},
        {"a <color=#00FF00>b</color> c", "a b c", "a \x1b[38;2;0;255;0mb\x1b[0m c"},
        {"<color=#DE900Aff>left open", "left open", "\x1b[38;2;222;144;10mleft open\x1b[0m"},
        {"<color=#12>not a tag</color>", "<color=#12>not a tag", "<color=#12>not a tag\x1b[0m"},
        {"x < y, 广告", "x < y, 广告", "x < y, 广告"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(eng::ForTerminal(c.logged, false), c.plain) << c.logged;
        EXPECT_EQ(eng::ForTerminal(c.logged, true), c.coloured) << c.logged;
    }
}

// A file's bytes quoted in an error reach the terminal as text, never as control sequences.
TEST(LogText, RawBytesAreShownEscaped) {
    // Tabs and complete UTF-8 characters pass through; line feeds, other control bytes and broken
    // or cut-off sequences are escaped byte by byte. The explicit length of 8 keeps the text after
    // the zero byte.
    const struct {
        std::string logged, shown;
    } cases[] = {
        {"wrong magic \x1b[2J\x07", "wrong magic \\x1b[2J\\x07"},
        {std::string("cut\0here", 8), "cut\\x00here"},
        {"two\nlines\r", "two\\x0alines\\x0d"},
        {"bad \xff\xfe utf-8 \xe4\xb8", "bad \\xff\\xfe utf-8 \\xe4\\xb8"},
        {"tab\tand 中文 stay", "tab\tand 中文 stay"},
        {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(eng::ForTerminal(c.logged, false), c.shown);
        EXPECT_EQ(eng::ForTerminal(c.logged, true), c.shown) << "escaped on a terminal too";
    }
}

}  // namespace
