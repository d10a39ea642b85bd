/*
 * Pins how configuration cell texts become values: scalars, enums, vectors, colours, one- and
 * two-level arrays, and the text helpers beside them. Most tests run a table of inputs through
 * StringUtility and compare both the value and what was logged, because many bad inputs fall back
 * silently while others warn or report an error. The fixture captures the log, and tests that
 * check it per case clear it first, since entries add up within a test.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/config/StringUtility.h"
#include "tests/game/config/FixtureKind.h"

namespace {

using Ints = std::optional<std::vector<int>>;

// Silences standard error for the length of a test, as many inputs are bad on purpose. The capture
// still records entries, and the destructor turns the output back on for other tests.
class CellParsers : public ::testing::Test {
  protected:
    CellParsers() { eng::Log::SetStderr(false); }
    ~CellParsers() override { eng::Log::SetStderr(true); }
    eng::LogCapture log;
};

// Surrounding blanks are ignored, but the rest must parse as a whole: "1 2" and "1e" give 0 and
// not 1.
TEST_F(CellParsers, ScalarsParseWholeTextOrFallBack) {
    struct Case {
        const char* text;
        int i;
        float f;
        int byte;
        bool b;
    };
    // Values outside a type's range fall back to 0 and are not clamped: 256 and -12 as bytes, and
    // 2147483648, one above the largest int. Grouping commas and exponents are accepted for floats
    // only. The bool ignores case, yet "1" is not true.
    const Case cases[] = {
        {"", 0, 0, 0, false},          {"1", 1, 1, 1, false},
        {" TRUE ", 0, 0, 0, true},     {"False", 0, 0, 0, false},
        {" 42 ", 42, 42, 42, false},   {"-12", -12, -12, 0, false},
        {"+7", 7, 7, 7, false},        {"256", 256, 256, 0, false},
        {"3.5", 0, 3.5f, 0, false},    {"1,234.5", 0, 1234.5f, 0, false},
        {"-2.5e2", 0, -250, 0, false}, {"2147483648", 0, 2147483648.0f, 0, false},
        {"1 2", 0, 0, 0, false},       {"abc", 0, 0, 0, false},
        {"0x10", 0, 0, 0, false},      {"1e", 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StringUtility::StringToInt(c.text), c.i);
        EXPECT_FLOAT_EQ(StringUtility::StringToFloat(c.text), c.f);
        EXPECT_EQ(StringUtility::StringToByte(c.text), c.byte);
        EXPECT_EQ(StringUtility::StringToBool(c.text), c.b);
    }
    // None of these fallbacks logs anything.
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(CellParsers, EnumsTakeDefinedNumbersAndNames) {
    struct Case {
        const char* text;
        FixtureKind expected;
        std::size_t errors;
    };
    // Names are matched with their case, so "blue" is no name. A number without a defined value
    // logs one error, while text that is neither a number nor a name logs two.
    const Case cases[] = {
        {"", FixtureKind::None, 0},     {"1", FixtureKind::Red, 0},
        {"Blue", FixtureKind::Blue, 0}, {" Red ", FixtureKind::Red, 0},
        {"7", FixtureKind::None, 1},    {"blue", FixtureKind::None, 2},
        {"-1", FixtureKind::None, 1},   {"1x", FixtureKind::None, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The count below belongs to one case, so earlier entries have to go.
        log.Clear();
        EXPECT_EQ(StringUtility::StringToEnum<FixtureKind>(c.text), c.expected);
        EXPECT_EQ(log.Count(eng::LogLevel::Error), c.errors);
        if (c.errors > 0) {
            EXPECT_TRUE(log.Contains(std::string("解析枚举错误 FixtureKind : ") + c.text,
                                     eng::LogLevel::Error));
        }
    }
}

TEST_F(CellParsers, VectorsNeedEnoughPiecesAndWarnOtherwise) {
    struct Case {
        const char* label;
        // Captureless lambdas convert to this plain function pointer. Two-component results are
        // padded with 0 so that every case compares the same array type.
        std::array<float, 3> (*parse)();
        std::array<float, 3> expected;
        const char* warning;  // nullptr: nothing logged
    };
    // Only too few pieces cause a warning and the zero vector. Given enough, a bad or empty piece
    // becomes 0 in its own place, as "1,,3" gives 1, 0, 3, and surplus pieces are dropped. The
    // integer forms do not round: "2.5" becomes 0.
    const Case cases[] = {
        {"v2 3",
         [] {
             auto v = StringUtility::StringToVector2("3");
             return std::array{v.x, v.y, 0.f};
         },
         {0, 0, 0},
         "String to Vector2 error"},
        {"v2 empty",
         [] {
             auto v = StringUtility::StringToVector2("");
             return std::array{v.x, v.y, 0.f};
         },
         {0, 0, 0},
         "String to Vector2 error"},
        {"v2 3,x",
         [] {
             auto v = StringUtility::StringToVector2("3,x");
             return std::array{v.x, v.y, 0.f};
         },
         {3, 0, 0},
         nullptr},
        {"v2 1,2,3",
         [] {
             auto v = StringUtility::StringToVector2("1,2,3");
             return std::array{v.x, v.y, 0.f};
         },
         {1, 2, 0},
         nullptr},
        {"v3 1,,3",
         [] {
             auto v = StringUtility::StringToVector3("1,,3");
             return std::array{v.x, v.y, v.z};
         },
         {1, 0, 3},
         nullptr},
        {"v2i 4;5",
         [] {
             auto v = StringUtility::StringToVector2Int("4;5", ';');
             return std::array{float(v.x), float(v.y), 0.f};
         },
         {4, 5, 0},
         nullptr},
        {"v2i 4",
         [] {
             auto v = StringUtility::StringToVector2Int("4");
             return std::array{float(v.x), float(v.y), 0.f};
         },
         {0, 0, 0},
         "String to Vector2Int error"},
        {"v3i 1,2",
         [] {
             auto v = StringUtility::StringToVector3Int("1,2");
             return std::array{float(v.x), float(v.y), float(v.z)};
         },
         {0, 0, 0},
         "String to Vector3 error"},
        {"v3i 1,2.5,3",
         [] {
             auto v = StringUtility::StringToVector3Int("1,2.5,3");
             return std::array{float(v.x), float(v.y), float(v.z)};
         },
         {1, 0, 3},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        log.Clear();
        EXPECT_EQ(c.parse(), c.expected);
        if (c.warning) {
            EXPECT_TRUE(log.Contains(c.warning, eng::LogLevel::Warning));
            // Exactly one entry, so a failed vector does not also complain about its single
            // components.
            EXPECT_EQ(log.Entries().size(), 1u);
        } else {
            EXPECT_EQ(log.Entries().size(), 0u);
        }
    }
}

// Three pieces are enough for a colour; with fewer the fallback is used.
TEST_F(CellParsers, ColoursFallBackToWhiteWithoutLogging) {
    // A float colour without a fourth piece gets alpha 1, which is opaque.
    EXPECT_EQ(StringUtility::StringToColor("0.5,0.5,0.5"), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(StringUtility::StringToColor("1,0,0,0.25"), (Color{1, 0, 0, 0.25f}));
    // Bad pieces become 0, alpha included, and a component above 1 is kept as it stands.
    EXPECT_EQ(StringUtility::StringToColor("2,x,0,y"), (Color{2, 0, 0, 0}));
    EXPECT_EQ(StringUtility::StringToColor("1;0;0", ';'), (Color{1, 0, 0, 1}));
    for (const char* white : {"", "x", "1,2"})
        EXPECT_EQ(StringUtility::StringToColor(white), Color::White());

    // Here the absent alpha is also 1, on the byte scale, and not 255.
    EXPECT_EQ(StringUtility::StringToColor32("10,20,30"), (Color32{10, 20, 30, 1}));
    // 300 does not fit a byte and becomes 0, as in StringToByte.
    EXPECT_EQ(StringUtility::StringToColor32("300,20,30,40"), (Color32{0, 20, 30, 40}));
    for (const char* white : {"", "1"})
        EXPECT_EQ(StringUtility::StringToColor32(white), (Color32{}));
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(CellParsers, OneLevelArraysKeepEveryPiece) {
    // Only the empty text means no array. A single blank is one piece, and a trailing separator
    // adds an empty last piece, so "5|" gives 5 and 0.
    const std::pair<const char*, Ints> ints[] = {
        {"", std::nullopt},         {"5", std::vector{5}},        {"5|", std::vector{5, 0}},
        {"a|7", std::vector{0, 7}}, {"||", std::vector{0, 0, 0}}, {" ", std::vector{0}},
    };
    for (const auto& [text, expected] : ints) {
        EXPECT_EQ(StringUtility::StringToIntArray(text), expected) << '"' << text << '"';
    }
    EXPECT_EQ(StringUtility::StringToIntArray("1;2", ';'), (Ints{{1, 2}}));
    EXPECT_EQ(StringUtility::StringToStringArray("a||b"), (CellArray<std::string>{{"a", "", "b"}}));
    // "1" is false here too, because elements follow the scalar rules.
    EXPECT_EQ(StringUtility::StringToBoolArray("true|1"), (CellArray<bool>{{true, false}}));
    EXPECT_EQ(StringUtility::StringToFloatArray("0.5|x"), (CellArray<float>{{0.5f, 0}}));
    EXPECT_EQ(StringUtility::StringToEnumArray<FixtureKind>("Red|2"),
              (CellArray<FixtureKind>{{FixtureKind::Red, FixtureKind::Blue}}));

    // Components of vector and colour elements are cut at "," whatever the array separator.
    const CellArray<Vector2> expected{{Vector2{1, 2}, Vector2{3, 4}}};
    EXPECT_EQ(StringUtility::StringToVector2Array("1,2|3,4"), expected);
    EXPECT_EQ(StringUtility::StringToVector2Array("1,2;3,4", ';'), expected);
    // The empty last colour takes the colour fallback silently, unlike the empty vector further
    // down.
    EXPECT_EQ(StringUtility::StringToColor32Array("1,2,3,4|"),
              (CellArray<Color32>{{Color32{1, 2, 3, 4}, Color32{}}}));
    // Has to stand before the vector case below, which does log.
    EXPECT_EQ(log.Entries().size(), 0u);
    // An empty vector element is the zero vector, with the parser's warning.
    EXPECT_EQ(StringUtility::StringToVector3Array("1,2,3|"),
              (CellArray<Vector3>{{Vector3{1, 2, 3}, Vector3{}}}));
    EXPECT_TRUE(log.Contains("String to Vector3 error", eng::LogLevel::Warning));
}

// Rows are cut at "&" and their elements at "|" unless other separators are given.
TEST_F(CellParsers, TwoLevelArraysHoldOneArrayPerRow) {
    EXPECT_EQ(StringUtility::StringToIntArray2D(""), std::nullopt);
    // The empty middle row stays in place as an absent array, so row numbers still match the text.
    EXPECT_EQ(StringUtility::StringToIntArray2D("1|2&&3|x"),
              (CellArray2D<int>{{IntArr{std::vector{1, 2}}, IntArr{}, IntArr{std::vector{3, 0}}}}));
    // The row separator is passed first, the element separator second.
    EXPECT_EQ(StringUtility::StringToIntArray2D("1,2;3", ';', ','),
              (CellArray2D<int>{{IntArr{std::vector{1, 2}}, IntArr{std::vector{3}}}}));
    // The string form cuts rows directly: an empty row holds one empty string.
    EXPECT_EQ(StringUtility::StringToStringArray2D("a|b&&c"),
              (CellArray2D<std::string>{
                  {StringArr{{{"a", "b"}}}, StringArr{{{""}}}, StringArr{{{"c"}}}}}));
    // Three levels of cutting: "&" for rows, "|" for vectors, "," for components.
    EXPECT_EQ(StringUtility::StringToVector2Array2D("1,2|3,4&5,6"),
              (CellArray2D<Vector2>{
                  {Vector2Arr{{{Vector2{1, 2}, Vector2{3, 4}}}}, Vector2Arr{{{Vector2{5, 6}}}}}}));
    // A trailing row separator adds an absent last row.
    EXPECT_EQ(StringUtility::StringToEnumArray2D<FixtureKind>("Red&"),
              (CellArray2D<FixtureKind>{
                  {EnumArr<FixtureKind>{{{FixtureKind::Red}}}, EnumArr<FixtureKind>{}}}));
}

TEST_F(CellParsers, TextUtilities) {
    // Channels scale to 255 and round, so 0.5 becomes 127.5 and then 80 in hexadecimal. Alpha is
    // written as well.
    EXPECT_EQ(StringUtility::AddColor("hi", Color{1, 0, 0.5f, 1}), "<color=#FF0080FF>hi</color>");
    EXPECT_EQ(StringUtility::AddColor("a", "b", "c", Color{0, 0, 0, 0}),
              "<color=#00000000>abc</color>");
    // A value that is not text comes back unchanged.
    EXPECT_EQ(StringUtility::AddColor(42, Color::White()), 42);

    struct Abbrev {
        const char* text;
        int length;
        const char* expected;
    };
    // The limit counts width, with a Chinese character as 2 and a Latin letter as 1, and leaves
    // out the added dots. The first text is 6 wide, so a limit of 4 keeps two characters; "ab时" is
    // 4 wide, and at 3 the last character does not fit. A limit of 0 means no shortening.
    const Abbrev abbrevs[] = {
        {"时装秀", 4, "时装..."},
        {"abcdef", 3, "abc..."},
        {"abc", 0, "abc"},
        {"abc", 6, "abc"},
        {"", 3, ""},
        {"ab时", 3, "ab..."},
        {"abcd", 4, "abcd"},
    };
    for (const Abbrev& a : abbrevs) {
        EXPECT_EQ(StringUtility::AbbrevStringWithinLength(a.text, a.length, "..."), a.expected)
            << a.text << " " << a.length;
    }

    // Full-width letters, digits, signs and the wide space turn into their ordinary forms; other
    // characters are kept.
    EXPECT_EQ(StringUtility::ToDBC("ＡＢＣ　１！ａ～x"), "ABC 1!a~x");
    EXPECT_EQ(StringUtility::Asc("A"), 65);
    // A character outside ASCII gives 63, the code of "?", and Chr answers codes such as 200 with
    // "?" in the same way. Neither counts as an error, which the zero count below confirms.
    EXPECT_EQ(StringUtility::Asc("é"), 63);
    EXPECT_EQ(StringUtility::Chr(65), "A");
    EXPECT_EQ(StringUtility::Chr(200), "?");
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0u);
    EXPECT_EQ(StringUtility::Asc("ab"), -1);
    EXPECT_EQ(StringUtility::Asc(""), -1);
    EXPECT_TRUE(log.Contains("Character is not valid.", eng::LogLevel::Error));
    EXPECT_EQ(StringUtility::Chr(-1), "");
    EXPECT_EQ(StringUtility::Chr(256), "");
    // One error for each of the four bad calls: two characters, no character, -1 and 256.
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 4u);
    EXPECT_TRUE(log.Contains("ASCII Code is not valid.", eng::LogLevel::Error));

    // An emoji (outside the basic plane), a private-use character, an unassigned code point,
    // a dingbat and a malformed byte go; letters, CJK and other symbols stay.
    const std::string dirty =
        "a\U0001F600b\uE000c\u0378d\u2705e\xFF"
        "f时★";
    EXPECT_EQ(StringUtility::FilterEmoji(dirty), "abcdef时★");
    // True when the text holds something the filter would remove.
    EXPECT_TRUE(StringUtility::IsFilterEmoji(dirty));
    EXPECT_FALSE(StringUtility::IsFilterEmoji("Vivi 时装★"));
}

// The fixed seed makes the result repeatable, and 4000 draws are enough for M to turn up while N
// does not.
TEST_F(CellParsers, RandomStringsNeverDrawTheLastCharacter) {
    eng::Random::Seed(7);
    const std::string text = StringUtility::GetRandomString(4000);
    ASSERT_EQ(text.size(), 4000u);
    EXPECT_EQ(text.find('N'), std::string::npos);
    EXPECT_NE(text.find('M'), std::string::npos);
    EXPECT_EQ(StringUtility::GetRandomString(0), "");
}

TEST_F(CellParsers, KeySegmentsAndGrouping) {
    using Pieces = std::array<std::string, 3>;
    // The pieces are the prefix, the middle and the trailing digits.
    EXPECT_EQ(StringUtility::Get3Segment("icon_head12", "icon_"), (Pieces{"icon_", "head", "12"}));
    // The prefix is not compared with the key: its length, 5 here, is cut off and the given prefix
    // returned.
    EXPECT_EQ(StringUtility::Get3Segment("xxxxxhead", "icon_"), (Pieces{"icon_", "head", ""}));
    EXPECT_EQ(StringUtility::Get3Segment("42", ""), (Pieces{"", "", "42"}));
    // A prefix longer than the key leaves the middle empty, but the trailing digits are still
    // found.
    EXPECT_EQ(StringUtility::Get3Segment("ab1", "abcdef"), (Pieces{"abcdef", "", "1"}));

    // Entries are grouped by trailing digits, in the order each group first appears. "x_c1" lacks
    // the prefix and is left out, though it ends in 1; "icon_e" has no digits and lands in the
    // group with the empty key.
    const std::vector<std::pair<std::string, int>> dic{
        {"icon_a1", 1}, {"icon_b2", 2}, {"x_c1", 3}, {"icon_d1", 4}, {"icon_e", 5}};
    const auto groups = StringUtility::GetValuesWithoutPrefix(dic, "icon_");
    using Group = std::pair<std::string, std::vector<std::pair<std::string, int>>>;
    const std::vector<Group> expected{
        {"1", {{"a", 1}, {"d", 4}}}, {"2", {{"b", 2}}}, {"", {{"e", 5}}}};
    EXPECT_EQ(groups, expected);

    // The separator defaults to a comma. Bools are written with a capital letter and floats
    // without needless zeros.
    EXPECT_EQ(StringUtility::Join(std::vector{1, 2, 3}), "1,2,3");
    EXPECT_EQ(StringUtility::Join(std::vector{true, false}, "|"), "True|False");
    EXPECT_EQ(StringUtility::Join(std::vector{0.5f, 2.0f}), "0.5,2");
    // An empty list and an absent one both give no text at all, not an empty string.
    EXPECT_EQ(StringUtility::Join(std::vector<int>{}), std::nullopt);
    EXPECT_EQ(StringUtility::Join(CellArray<int>{}), std::nullopt);
}

}  // namespace
