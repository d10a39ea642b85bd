#pragma once

#include <array>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/config/CellScalars.h"
#include "game/config/CellTypes.h"
#include "game/config/EnumTraits.h"

// Turns table cell text into typed values, plus a few small string utilities. Every operation is
// stateless and never throws for malformed text: it falls back to a default value. Only the
// vector parsers (a warning) and the enumeration parser (errors) log; Asc and Chr log their
// argument errors.
//
// Separators are single characters. Inside arrays of vectors or colours the components of each
// element are always cut at ",", whatever separator the array uses. Empty text (zero length)
// gives the absent array for every array parser; text of blanks is not empty.
// Strings are UTF-8; "characters" are Unicode code points.
class StringUtility {
  public:
    // --- Scalars: 0 / false for empty or unparsable text ---
    static std::uint8_t StringToByte(std::string_view valueStr);
    static int StringToInt(std::string_view valueStr);
    static float StringToFloat(std::string_view valueStr);
    static bool StringToBool(std::string_view valueStr);

    // An integer text that is a defined value, or a value name (exact letter case). Anything
    // else gives the zero value of E with the error "解析枚举错误 {type} : {text}".
    template <class E>
    static E StringToEnum(std::string_view valueStr);

    // --- Vectors and colours ---
    // Too few pieces (or empty text) give the zero vector with a warning; unparsable pieces are 0.
    static Vector2 StringToVector2(std::string_view valueStr, char splitSign = ',');
    static Vector3 StringToVector3(std::string_view valueStr, char splitSign = ',');
    static Vector2Int StringToVector2Int(std::string_view valueStr, char splitSign = ',');
    static Vector3Int StringToVector3Int(std::string_view valueStr, char splitSign = ',');
    // Fewer than 3 pieces give white without a log; not clamped; alpha 1 with exactly 3 pieces.
    static Color StringToColor(std::string_view valueStr, char splitSign = ',');
    // Fewer than 3 pieces give (255, 255, 255, 255); alpha is 1 with exactly 3 pieces.
    static Color32 StringToColor32(std::string_view valueStr, char splitSign = ',');

    // --- One-level arrays: one element per piece, each parsed by its element parser ---
    static CellArray<std::string> StringToStringArray(std::string_view valueStr,
                                                      char splitSign = '|');
    static CellArray<int> StringToIntArray(std::string_view valueStr, char splitSign = '|');
    static CellArray<float> StringToFloatArray(std::string_view valueStr, char splitSign = '|');
    static CellArray<bool> StringToBoolArray(std::string_view valueStr, char splitSign = '|');
    template <class E>
    static CellArray<E> StringToEnumArray(std::string_view valueStr, char splitSign = '|');
    static CellArray<Vector2> StringToVector2Array(std::string_view valueStr, char splitSign = '|');
    static CellArray<Vector3> StringToVector3Array(std::string_view valueStr, char splitSign = '|');
    static CellArray<Vector2Int> StringToVector2IntArray(std::string_view valueStr,
                                                         char splitSign = '|');
    static CellArray<Vector3Int> StringToVector3IntArray(std::string_view valueStr,
                                                         char splitSign = '|');
    static CellArray<Color> StringToColorArray(std::string_view valueStr, char splitSign = '|');
    static CellArray<Color32> StringToColor32Array(std::string_view valueStr, char splitSign = '|');

    // --- Two-level arrays: one holder per row cut at splitSign1, each row parsed by the
    // one-level parser with splitSign2 (so an empty row holds the absent array). The string form
    // cuts rows directly: an empty row holds one empty string. ---
    static CellArray2D<std::string> StringToStringArray2D(std::string_view valueStr,
                                                          char splitSign1 = '&',
                                                          char splitSign2 = '|');
    static CellArray2D<int> StringToIntArray2D(std::string_view valueStr, char splitSign1 = '&',
                                               char splitSign2 = '|');
    static CellArray2D<float> StringToFloatArray2D(std::string_view valueStr, char splitSign1 = '&',
                                                   char splitSign2 = '|');
    static CellArray2D<bool> StringToBoolArray2D(std::string_view valueStr, char splitSign1 = '&',
                                                 char splitSign2 = '|');
    template <class E>
    static CellArray2D<E> StringToEnumArray2D(std::string_view valueStr, char splitSign1 = '&',
                                              char splitSign2 = '|');
    static CellArray2D<Vector2> StringToVector2Array2D(std::string_view valueStr,
                                                       char splitSign1 = '&',
                                                       char splitSign2 = '|');
    static CellArray2D<Vector3> StringToVector3Array2D(std::string_view valueStr,
                                                       char splitSign1 = '&',
                                                       char splitSign2 = '|');
    static CellArray2D<Vector2Int> StringToVector2IntArray2D(std::string_view valueStr,
                                                             char splitSign1 = '&',
                                                             char splitSign2 = '|');
    static CellArray2D<Vector3Int> StringToVector3IntArray2D(std::string_view valueStr,
                                                             char splitSign1 = '&',
                                                             char splitSign2 = '|');
    static CellArray2D<Color> StringToColorArray2D(std::string_view valueStr, char splitSign1 = '&',
                                                   char splitSign2 = '|');
    static CellArray2D<Color32> StringToColor32Array2D(std::string_view valueStr,
                                                       char splitSign1 = '&',
                                                       char splitSign2 = '|');

    // --- Text utilities ---
    // "<color=#RRGGBBAA>str</color>", each channel scaled to 0-255.
    static std::string AddColor(std::string_view str, Color color);
    static std::string AddColor(std::string_view str1, std::string_view str2, Color color);
    static std::string AddColor(std::string_view str1, std::string_view str2, std::string_view str3,
                                Color color);
    // Anything that is not text comes back unchanged, without a tag.
    template <class T>
    requires(!std::is_convertible_v<const T&, std::string_view>) static T AddColor(T obj, Color) {
        return obj;
    }

    // `targetStr` cut where its display width (CJK ideographs U+4E00-U+9FBB count 2, others 1)
    // first exceeds `targetLength`, followed by `abbrevPostfix`; unchanged when it fits.
    static std::string AbbrevStringWithinLength(std::string_view targetStr, int targetLength,
                                                std::string_view abbrevPostfix);
    // `length` characters drawn from eng::Random.
    static std::string GetRandomString(int length);

    // The elements' text forms joined by `join`; std::nullopt for an absent or empty array.
    template <class T>
    static std::optional<std::string> Join(const std::vector<T>& arr, std::string_view join = ",");
    template <class T>
    static std::optional<std::string> Join(const CellArray<T>& arr, std::string_view join = ",") {
        if (!arr) return std::nullopt;
        return Join(*arr, join);
    }

    // Full-width forms (U+FF01-U+FF5E, U+3000) turned into their half-width forms.
    static std::string ToDBC(std::string_view input);
    // The ASCII code of a one-character string (63 for a non-ASCII character); -1 with the error
    // "Character is not valid." otherwise.
    static int Asc(std::string_view character);
    // The one-character string of a code 0-255 ("?" for 128-255); empty with the error
    // "ASCII Code is not valid." outside that range.
    static std::string Chr(int asciiCode);
    // Removes surrogate-pair characters (everything above U+FFFF), private-use and unassigned
    // code points and the dingbats U+2702-U+27B0. Malformed UTF-8 bytes are removed as well.
    static std::string FilterEmoji(std::string_view str);
    static bool IsFilterEmoji(std::string_view str);

    // {prefix, middle, trailing decimal digits} of a key: "icon_head12" with "icon_" gives
    // {"icon_", "head", "12"}. The key need not begin with the prefix: the middle is what lies
    // between the prefix's length and the digits (empty when they overlap).
    static std::array<std::string, 3> Get3Segment(std::string_view str, std::string_view prefix);

    // The entries whose key starts with `prefix`, grouped by the key's trailing digits in order
    // of first appearance; each group lists (middle piece, value) in the map's order. `dic` is
    // any range of (string key, value) pairs.
    template <class Map>
    static auto GetValuesWithoutPrefix(const Map& dic, std::string_view prefix);

  private:
    static void LogEnumParseFailure(std::string_view typeName, std::string_view text);
    static void LogEnumError(std::string_view typeName, std::string_view text);
    template <class T>
    static std::string ToText(const T& value);
};

// --- Templates ---

template <class E>
E StringUtility::StringToEnum(std::string_view valueStr) {
    static_assert(std::is_enum_v<E>, "StringToEnum needs an enumeration with EnumTraits");
    if (valueStr.empty()) return E{};
    if (const std::optional<int> number = cellsyntax::ParseInt(valueStr)) {
        const E value = static_cast<E>(*number);
        if (IsDefinedEnumValue(value)) return value;
        LogEnumError(EnumTraits<E>::name, valueStr);
        return E{};
    }
    const std::string_view name = cellsyntax::TrimBlanks(valueStr);
    const bool looksNumeric =
        !name.empty() && ((name[0] >= '0' && name[0] <= '9') || name[0] == '-' || name[0] == '+');
    const std::optional<E> named = looksNumeric ? std::nullopt : EnumValueNamed<E>(name);
    if (!named) {
        LogEnumParseFailure(EnumTraits<E>::name, valueStr);
        LogEnumError(EnumTraits<E>::name, valueStr);
        return E{};
    }
    return *named;
}

template <class E>
CellArray<E> StringUtility::StringToEnumArray(std::string_view valueStr, char splitSign) {
    if (valueStr.empty()) return std::nullopt;
    std::vector<E> values;
    for (std::string_view piece : cellsyntax::Split(valueStr, splitSign)) {
        values.push_back(StringToEnum<E>(piece));
    }
    return values;
}

template <class E>
CellArray2D<E> StringUtility::StringToEnumArray2D(std::string_view valueStr, char splitSign1,
                                                  char splitSign2) {
    if (valueStr.empty()) return std::nullopt;
    std::vector<ArrHolder<E>> rows;
    for (std::string_view row : cellsyntax::Split(valueStr, splitSign1)) {
        rows.push_back({StringToEnumArray<E>(row, splitSign2)});
    }
    return rows;
}

template <class T>
std::optional<std::string> StringUtility::Join(const std::vector<T>& arr, std::string_view join) {
    if (arr.empty()) return std::nullopt;
    std::string text;
    for (std::size_t i = 0; i < arr.size(); ++i) {
        if (i > 0) text += join;
        text += ToText(arr[i]);
    }
    return text;
}

template <class T>
std::string StringUtility::ToText(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_enum_v<T>) {
        const std::string_view name = EnumName(value);
        return name.empty() ? std::to_string(static_cast<long long>(value)) : std::string(name);
    } else if constexpr (std::is_floating_point_v<T>) {
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        return std::string(buffer, result.ptr);
    } else if constexpr (std::is_arithmetic_v<T>) {
        return std::to_string(value);
    } else {
        return std::string(value);
    }
}

template <class Map>
auto StringUtility::GetValuesWithoutPrefix(const Map& dic, std::string_view prefix) {
    using Value = std::decay_t<decltype(std::begin(dic)->second)>;
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, Value>>>> groups;
    for (const auto& [key, value] : dic) {
        const std::string_view keyText(key);
        if (keyText.substr(0, prefix.size()) != prefix) continue;
        std::array<std::string, 3> pieces = Get3Segment(keyText, prefix);
        auto group = groups.begin();
        while (group != groups.end() && group->first != pieces[2]) ++group;
        if (group == groups.end()) {
            groups.push_back({pieces[2], {}});
            group = std::prev(groups.end());
        }
        group->second.emplace_back(std::move(pieces[1]), value);
    }
    return groups;
}
