/*
 * Converts table cell text into scalars, vectors, colours and arrays by stacking small parsers.
 * The scalar functions wrap the cellsyntax parsers and replace a failed parse with a default;
 * vectors and colours cut the text and run the scalar functions on the pieces. One-level arrays go
 * through ParseArray with an element parser, and two-level arrays, except those of strings, go
 * through ParseArray2D with a one-level parser. Since a failure becomes a default value at the
 * lowest level, a bad piece never shortens an array. No state is kept between calls.
 */
#include "game/config/StringUtility.h"

#include "engine/core/Log.h"

namespace {

using cellsyntax::Split;

// Cuts the text and runs parse on each piece, keeping the order. A piece that fails to parse still
// takes its place: "1|x|3" with StringToInt gives 1, 0, 3, so indexes stay aligned with other
// columns.
template <class T>
CellArray<T> ParseArray(std::string_view text, char splitSign, T (*parse)(std::string_view)) {
    // Tested before cutting because empty text cut by Split still yields one empty piece, which
    // would turn the absent array into an array of one default element.
    if (text.empty()) return std::nullopt;
    std::vector<T> values;
    for (std::string_view piece : Split(text, splitSign)) values.push_back(parse(piece));
    return values;
}

// Cuts rows at splitSign1 and leaves each row to a one-level parser with splitSign2. With "&" and
// "|", "1|2&3" gives the rows 1, 2 and 3 alone, while the middle row of "1&&2" is present but
// holds the absent array.
template <class T>
CellArray2D<T> ParseArray2D(std::string_view text, char splitSign1, char splitSign2,
                            CellArray<T> (*parseRow)(std::string_view, char)) {
    if (text.empty()) return std::nullopt;
    std::vector<ArrHolder<T>> rows;
    for (std::string_view row : Split(text, splitSign1))
        rows.push_back({parseRow(row, splitSign2)});
    return rows;
}

// The element parsers of arrays of vectors and colours always cut components at ",".
Vector2 Vector2Element(std::string_view text) {
    // This wrapper is needed because a function pointer does not carry default arguments:
    // StringToVector2 takes two parameters and would not match the one-parameter type ParseArray
    // expects. The same holds for the wrappers below that call vector and colour parsers.
    return StringUtility::StringToVector2(text);
}
Vector3 Vector3Element(std::string_view text) {
    return StringUtility::StringToVector3(text);
}
Vector2Int Vector2IntElement(std::string_view text) {
    return StringUtility::StringToVector2Int(text);
}
Vector3Int Vector3IntElement(std::string_view text) {
    return StringUtility::StringToVector3Int(text);
}
Color ColorElement(std::string_view text) {
    return StringUtility::StringToColor(text);
}
Color32 Color32Element(std::string_view text) {
    return StringUtility::StringToColor32(text);
}
std::string StringElement(std::string_view text) {
    // Copies the piece, so the resulting array owns its text and does not depend on the cell's
    // buffer.
    return std::string(text);
}

// The pieces of a vector cell, or nothing (with the warning) when there are too few.
std::optional<std::vector<std::string_view>> VectorPieces(std::string_view text, char splitSign,
                                                          std::size_t components,
                                                          std::string_view warning) {
    // Empty text skips the cut and shares the warning path with text that has too few pieces.
    if (!text.empty()) {
        std::vector<std::string_view> pieces = Split(text, splitSign);
        // Surplus pieces are accepted and left for the caller to ignore: "1,2,3" read as a Vector2
        // gives (1, 2). A returned list has at least components entries, which is why the callers
        // index it without a check.
        if (pieces.size() >= components) return pieces;
    }
    eng::Log::Warning(warning);
    return std::nullopt;
}

}  // namespace

// The four scalar parsers drop the difference between a failed parse and a real zero or false;
// code that must tell them apart has to use the optional from cellsyntax.
std::uint8_t StringUtility::StringToByte(std::string_view valueStr) {
    return cellsyntax::ParseByte(valueStr).value_or(0);
}

int StringUtility::StringToInt(std::string_view valueStr) {
    return cellsyntax::ParseInt(valueStr).value_or(0);
}

float StringUtility::StringToFloat(std::string_view valueStr) {
    return cellsyntax::ParseFloat(valueStr).value_or(0.0f);
}

bool StringUtility::StringToBool(std::string_view valueStr) {
    return cellsyntax::ParseBool(valueStr).value_or(false);
}

// Called from StringToEnum for text that is neither an integer nor a known value name.
// LogEnumError follows it there, so such a cell logs two errors, while an integer without a
// defined value logs only the second.
void StringUtility::LogEnumParseFailure(std::string_view typeName, std::string_view text) {
    eng::Log::Error(std::string(typeName) + " has no value named \"" + std::string(text) + "\"");
}

void StringUtility::LogEnumError(std::string_view typeName, std::string_view text) {
    eng::Log::Error("解析枚举错误 " + std::string(typeName) + " : " + std::string(text));
}

Vector2 StringUtility::StringToVector2(std::string_view valueStr, char splitSign) {
    const auto pieces = VectorPieces(valueStr, splitSign, 2, "String to Vector2 error");
    // Too few pieces end in the zero vector, so inside an array the bad element keeps its
    // position.
    if (!pieces) return {};
    return {StringToFloat((*pieces)[0]), StringToFloat((*pieces)[1])};
}

Vector3 StringUtility::StringToVector3(std::string_view valueStr, char splitSign) {
    const auto pieces = VectorPieces(valueStr, splitSign, 3, "String to Vector3 error");
    if (!pieces) return {};
    return {StringToFloat((*pieces)[0]), StringToFloat((*pieces)[1]), StringToFloat((*pieces)[2])};
}

Vector2Int StringUtility::StringToVector2Int(std::string_view valueStr, char splitSign) {
    const auto pieces = VectorPieces(valueStr, splitSign, 2, "String to Vector2Int error");
    if (!pieces) return {};
    return {StringToInt((*pieces)[0]), StringToInt((*pieces)[1])};
}

Vector3Int StringUtility::StringToVector3Int(std::string_view valueStr, char splitSign) {
    // The integer variant shares the float variant's warning text.
    const auto pieces = VectorPieces(valueStr, splitSign, 3, "String to Vector3 error");
    if (!pieces) return {};
    return {StringToInt((*pieces)[0]), StringToInt((*pieces)[1]), StringToInt((*pieces)[2])};
}

Color StringUtility::StringToColor(std::string_view valueStr, char splitSign) {
    if (valueStr.empty()) return Color::White();
    const std::vector<std::string_view> pieces = Split(valueStr, splitSign);
    if (pieces.size() < 3) return Color::White();
    // Only a missing fourth piece makes the colour opaque. A fourth piece that is present but
    // empty or unparsable goes through StringToFloat and gives alpha 0: "1,0.5,0" has alpha 1,
    // "1,0.5,0,x" has alpha 0.
    const float a = pieces.size() == 3 ? 1.0f : StringToFloat(pieces[3]);
    return {StringToFloat(pieces[0]), StringToFloat(pieces[1]), StringToFloat(pieces[2]), a};
}

Color32 StringUtility::StringToColor32(std::string_view valueStr, char splitSign) {
    // The value-initialised Color32 is the fallback here, so its default member values decide what
    // a short or empty cell shows.
    if (valueStr.empty()) return {};
    const std::vector<std::string_view> pieces = Split(valueStr, splitSign);
    if (pieces.size() < 3) return {};
    // With exactly three pieces alpha is 1 (of 255): the cell form has no opaque default.
    const std::uint8_t a = pieces.size() == 3 ? 1 : StringToByte(pieces[3]);
    return {StringToByte(pieces[0]), StringToByte(pieces[1]), StringToByte(pieces[2]), a};
}

CellArray<std::string> StringUtility::StringToStringArray(std::string_view valueStr,
                                                          char splitSign) {
    return ParseArray<std::string>(valueStr, splitSign, StringElement);
}

CellArray<int> StringUtility::StringToIntArray(std::string_view valueStr, char splitSign) {
    // Scalar parsers take a single parameter and can be passed directly, without a wrapper.
    return ParseArray<int>(valueStr, splitSign, StringToInt);
}

CellArray<float> StringUtility::StringToFloatArray(std::string_view valueStr, char splitSign) {
    return ParseArray<float>(valueStr, splitSign, StringToFloat);
}

CellArray<bool> StringUtility::StringToBoolArray(std::string_view valueStr, char splitSign) {
    return ParseArray<bool>(valueStr, splitSign, StringToBool);
}

// The array separator must not be ",", because that would cut the components apart and leave each
// element one piece, hence a zero vector and a warning per piece. With "|", "1,2|3,4" gives (1, 2)
// and (3, 4).
CellArray<Vector2> StringUtility::StringToVector2Array(std::string_view valueStr, char splitSign) {
    return ParseArray<Vector2>(valueStr, splitSign, Vector2Element);
}

CellArray<Vector3> StringUtility::StringToVector3Array(std::string_view valueStr, char splitSign) {
    return ParseArray<Vector3>(valueStr, splitSign, Vector3Element);
}

CellArray<Vector2Int> StringUtility::StringToVector2IntArray(std::string_view valueStr,
                                                             char splitSign) {
    return ParseArray<Vector2Int>(valueStr, splitSign, Vector2IntElement);
}

CellArray<Vector3Int> StringUtility::StringToVector3IntArray(std::string_view valueStr,
                                                             char splitSign) {
    return ParseArray<Vector3Int>(valueStr, splitSign, Vector3IntElement);
}

// A malformed element becomes white without a log, so "1,0,0|x" gives red followed by white.
CellArray<Color> StringUtility::StringToColorArray(std::string_view valueStr, char splitSign) {
    return ParseArray<Color>(valueStr, splitSign, ColorElement);
}

CellArray<Color32> StringUtility::StringToColor32Array(std::string_view valueStr, char splitSign) {
    return ParseArray<Color32>(valueStr, splitSign, Color32Element);
}

// Does not use ParseArray2D, since StringToStringArray would turn an empty row into the absent
// array. Cutting directly keeps it: "a|b&&c" gives the rows a, b, then one empty string, then c.
CellArray2D<std::string> StringUtility::StringToStringArray2D(std::string_view valueStr,
                                                              char splitSign1, char splitSign2) {
    if (valueStr.empty()) return std::nullopt;
    std::vector<StringArr> rows;
    for (std::string_view row : Split(valueStr, splitSign1)) {
        std::vector<std::string> pieces;
        for (std::string_view piece : Split(row, splitSign2)) pieces.emplace_back(piece);
        // The pieces vector is created anew for each row, so it can be moved into the holder
        // without a copy.
        rows.push_back({std::move(pieces)});
    }
    return rows;
}

// The two separators must differ: rows are cut first, so with the same character for both no
// separator is left inside a row and each row holds at most one element.
CellArray2D<int> StringUtility::StringToIntArray2D(std::string_view valueStr, char splitSign1,
                                                   char splitSign2) {
    return ParseArray2D<int>(valueStr, splitSign1, splitSign2, StringToIntArray);
}

CellArray2D<float> StringUtility::StringToFloatArray2D(std::string_view valueStr, char splitSign1,
                                                       char splitSign2) {
    return ParseArray2D<float>(valueStr, splitSign1, splitSign2, StringToFloatArray);
}

CellArray2D<bool> StringUtility::StringToBoolArray2D(std::string_view valueStr, char splitSign1,
                                                     char splitSign2) {
    return ParseArray2D<bool>(valueStr, splitSign1, splitSign2, StringToBoolArray);
}

// Three levels of cutting meet here: rows, elements, then components at ",". "1,2|3,4&5,6" gives a
// first row with (1, 2) and (3, 4) and a second row with (5, 6).
CellArray2D<Vector2> StringUtility::StringToVector2Array2D(std::string_view valueStr,
                                                           char splitSign1, char splitSign2) {
    return ParseArray2D<Vector2>(valueStr, splitSign1, splitSign2, StringToVector2Array);
}

CellArray2D<Vector3> StringUtility::StringToVector3Array2D(std::string_view valueStr,
                                                           char splitSign1, char splitSign2) {
    return ParseArray2D<Vector3>(valueStr, splitSign1, splitSign2, StringToVector3Array);
}

CellArray2D<Vector2Int> StringUtility::StringToVector2IntArray2D(std::string_view valueStr,
                                                                 char splitSign1, char splitSign2) {
    return ParseArray2D<Vector2Int>(valueStr, splitSign1, splitSign2, StringToVector2IntArray);
}

CellArray2D<Vector3Int> StringUtility::StringToVector3IntArray2D(std::string_view valueStr,
                                                                 char splitSign1, char splitSign2) {
    return ParseArray2D<Vector3Int>(valueStr, splitSign1, splitSign2, StringToVector3IntArray);
}

CellArray2D<Color> StringUtility::StringToColorArray2D(std::string_view valueStr, char splitSign1,
                                                       char splitSign2) {
    return ParseArray2D<Color>(valueStr, splitSign1, splitSign2, StringToColorArray);
}

CellArray2D<Color32> StringUtility::StringToColor32Array2D(std::string_view valueStr,
                                                           char splitSign1, char splitSign2) {
    return ParseArray2D<Color32>(valueStr, splitSign1, splitSign2, StringToColor32Array);
}
