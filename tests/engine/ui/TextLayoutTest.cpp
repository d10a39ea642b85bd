/*
 * Decodes bytes to characters, lays them out with the default font and checks the quads that
 * result: which line each lands on, where alignment moves it, and that none is lost. Wrapping
 * widths come from the font's own advances rather than fixed numbers, so the line breaks expected
 * here do not hang on one particular font. LinesOf turns the quads back into text, which lets a
 * case state its result as plain lines.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Utf8.h"
#include "engine/render/Font.h"
#include "engine/ui/TextLayout.h"

namespace {

// Measuring, layout and line lookup all use this size; widths from Advance would not fit the
// layout at another one.
constexpr int kSize = 32;

// The characters of each line, rebuilt from the quads: the layout places one quad per character
// other than a line break, in text order, and each line a line step below the one before.
std::vector<std::u32string> LinesOf(const eng::TextLayout& layout, const std::u32string& text,
                                    eng::Font& font, float offsetY = 0) {
    const float step = font.Metrics(kSize).lineHeight;
    std::vector<std::u32string> lines(static_cast<std::size_t>(layout.lines));
    std::size_t q = 0;
    for (char32_t c : text) {
        if (c == U'\n' || c == U'\r') continue;
        const auto& quad = layout.quads.at(q++);
        // Subtracting the glyph's top leaves the origin its line shares, so tall and short glyphs
        // agree; dividing by the step gives 0, 1, 2 and so on, and rounding absorbs small errors.
        // A missing quad or an impossible line makes at() throw.
        const auto line =
            static_cast<std::size_t>(std::lround((quad.y - quad.glyph->top - offsetY) / step));
        lines.at(line) += c;
    }
    return lines;
}

float Advance(eng::Font& font, const std::u32string& text) {
    float width = 0;
    for (char32_t c : text) width += font.GetGlyph(c, kSize).advance;
    return width;
}

class TextLayoutTest : public ::testing::Test {
  protected:
    // A fatal failure here keeps the test body from running, so the tests can dereference font
    // without a check.
    void SetUp() override {
        font = eng::Fonts::Default();
        ASSERT_TRUE(font) << "the default font must be installed";
    }
    eng::TextLayout Lay(const std::u32string& text, float width, bool wrap = true,
                        eng::TextAnchor anchor = eng::TextAnchor::UpperLeft) {
        return eng::LayOutText(*font, text, kSize, {width, 400}, wrap, anchor, 1);
    }
    std::shared_ptr<eng::Font> font;
};

TEST_F(TextLayoutTest, BreaksLinesAtWordsCharactersAndLineBreaks) {
    const float word = Advance(*font, U"stream");
    struct Case {
        const char* name;
        std::u32string text;
        float width;
        bool wrap;
        std::vector<std::u32string> lines;
    };
    // A space at a break stays at the end of the line it follows, \r\n counts as one break, and a
    // second break right after it leaves an empty line.
    const Case cases[] = {
        {"fits", U"stream live", 2000, true, {U"stream live"}},
        {"wraps before the word that passes",
         U"stream live",
         word * 1.5f,
         true,
         {U"stream ", U"live"}},
        {"no wrap keeps one line", U"stream live", word * 1.5f, false, {U"stream live"}},
        {"a word longer than the box breaks inside it",
         U"streamstream",
         word,
         true,
         {U"stream", U"stream"}},
        {"line breaks always break", U"a\nb\r\n\nc", 2000, false, {U"a", U"b", U"", U"c"}},
        {"Chinese breaks between any characters",
         U"直播间直播间",
         Advance(*font, U"直播间") * 1.2f,
         true,
         {U"直播间", U"直播间"}},
        {"Chinese after a Latin word",
         U"PK直播间",
         Advance(*font, U"PK直播") * 1.05f,
         true,
         {U"PK直播", U"间"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const eng::TextLayout layout = Lay(c.text, c.width, c.wrap);
        EXPECT_EQ(LinesOf(layout, c.text, *font), c.lines);
        if (c.wrap) {
            EXPECT_LE(layout.width, c.width + 0.5f) << "no line passes the box";
        }
    }
}

TEST_F(TextLayoutTest, AlignmentPlacesEachLineInTheBox) {
    const std::u32string text = U"live\nPK show";
    const eng::TextLayout left = Lay(text, 600, false, eng::TextAnchor::UpperLeft);
    const float lineWidth[] = {Advance(*font, U"live"), Advance(*font, U"PK show")};
    struct Case {
        eng::TextAnchor anchor;
        float columnFactor;  // 0 left, 0.5 centre, 1 right
        float rowFactor;     // 0 top, 0.5 middle, 1 bottom
    };
    for (const Case& c :
         {Case{eng::TextAnchor::UpperLeft, 0, 0}, Case{eng::TextAnchor::MiddleCenter, 0.5f, 0.5f},
          Case{eng::TextAnchor::LowerRight, 1, 1}, Case{eng::TextAnchor::UpperRight, 1, 0},
          Case{eng::TextAnchor::LowerLeft, 0, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        const eng::TextLayout laid = Lay(text, 600, false, c.anchor);
        ASSERT_EQ(laid.quads.size(), left.quads.size());
        const float dy = (400 - laid.height) * c.rowFactor;
        for (std::size_t q = 0; q < laid.quads.size(); ++q) {
            // The line break has no quad: 0 to 3 are the letters of "live", the rest, space
            // included, belong to "PK show".
            const float width = lineWidth[q < 4 ? 0 : 1];
            EXPECT_NEAR(laid.quads[q].x - left.quads[q].x, (600 - width) * c.columnFactor, 1.0f)
                << "quad " << q;
            EXPECT_NEAR(laid.quads[q].y - left.quads[q].y, dy, 1.0f) << "quad " << q;
        }
    }
}

TEST_F(TextLayoutTest, MalformedUtf8LaysOutAsReplacementCharacters) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string decoded;
    };
    // Each byte that fits no valid sequence becomes its own U+FFFD, so a truncated pair gives two
    // of them, not one. The ten bytes of the first case give four characters.
    const Case cases[] = {
        {"well formed, all lengths", "a\xc3\xa9\xe7\x9b\xb4\xf0\x9f\x8e\xa4",
         U"a\u00e9\u76f4\U0001F3A4"},
        {"stray continuation byte", "a\x80z", U"a\uFFFDz"},
        {"truncated at the end", "\xe7\x9b", U"\uFFFD\uFFFD"},
        {"lead byte without its continuation", "\xe7z", U"\uFFFDz"},
        {"overlong slash", "\xc0\xaf", U"\uFFFD\uFFFD"},
        {"encoded surrogate", "\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xf4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"bytes that never start a character", "\xff\xfe", U"\uFFFD\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::u32string decoded = eng::DecodeUtf8(c.bytes);
        EXPECT_EQ(decoded, c.decoded);
        EXPECT_EQ(eng::CountCodePoints(c.bytes), c.decoded.size());
        const eng::TextLayout layout = Lay(decoded, 2000);
        EXPECT_EQ(layout.quads.size(), c.decoded.size()) << "one glyph per character, none lost";
        EXPECT_EQ(layout.lines, 1);
    }
    // A stray byte counts as one character, and the cut keeps it as it was instead of replacing
    // it.
    EXPECT_EQ(eng::TruncateCodePoints("直播\xff间", 3), "直播\xff");
    EXPECT_EQ(eng::DropLastCodePoint("直播间"), "直播");
}

}  // namespace
