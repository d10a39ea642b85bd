/*
 * Turns a column's type keyword into a FieldType: the C++ names for the field, its elements and
 * the parser that fills it. FieldTypeOf first separates the enum forms, which carry their own type
 * name, from the basic keywords, which it looks up in kBasics at each array depth. Both paths let
 * Shaped build the names for that depth, and a keyword that fits neither ends in Unknown. No state
 * is kept between calls.
 */
#include "tools/tablegen/TypeKeyword.h"

#include <array>

namespace {

struct Basic {
    std::string_view keyword;
    CellKind kind;
    std::string_view cppType;
    std::string_view parserBase;  // StringTo + this (+ Array / Array2D)
    std::string_view holder;      // the two-level row holder
};

// Keywords here must be lower case, because FieldTypeOf lowers its input before comparing. The
// array forms need no rows of their own; they are spelled from these at lookup.
constexpr std::array<Basic, 10> kBasics{{
    {"int", CellKind::Int, "int", "Int", "IntArr"},
    {"float", CellKind::Float, "float", "Float", "FloatArr"},
    {"bool", CellKind::Bool, "bool", "Bool", "BoolArr"},
    {"string", CellKind::String, "std::string", "String", "StringArr"},
    {"vector2", CellKind::Vector2, "::Vector2", "Vector2", "Vector2Arr"},
    {"vector3", CellKind::Vector3, "::Vector3", "Vector3", "Vector3Arr"},
    {"vector2int", CellKind::Vector2Int, "::Vector2Int", "Vector2Int", "Vector2IntArr"},
    {"vector3int", CellKind::Vector3Int, "::Vector3Int", "Vector3Int", "Vector3IntArr"},
    {"color", CellKind::Color, "::Color", "Color", "ColorArr"},
    {"color32", CellKind::Color32, "::Color32", "Color32", "Color32Arr"},
}};

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

bool IsIdentifier(std::string_view name) {
    if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
    for (char c : name) {
        const bool ok =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

// An enumeration's type name: identifiers joined by "::", optionally starting with "::".
bool IsTypeName(std::string_view name) {
    if (name.starts_with("::")) name.remove_prefix(2);
    // Each turn checks the part before the next "::" and drops it, so "A::B" checks "A" here and
    // "B" in the return. An empty part is no identifier, which rejects "A::" and "A::::B".
    for (std::size_t at = name.find("::"); at != std::string_view::npos; at = name.find("::")) {
        if (!IsIdentifier(name.substr(0, at))) return false;
        name.remove_prefix(at + 2);
    }
    return IsIdentifier(name);
}

FieldType Shaped(CellKind kind, int levels, const std::string& element, const std::string& holder,
                 const std::string& parserStem) {
    FieldType type;
    type.kind = kind;
    type.levels = levels;
    type.elementType = element;
    // The holder is stored at every depth, though IndexedType reads it only for two levels.
    type.holderType = holder;
    if (levels == 0) {
        type.cppType = element;
        type.parser = parserStem;
    } else if (levels == 1) {
        type.cppType = "CellArray<" + element + ">";
        type.parser = parserStem + "Array";
    } else {
        type.cppType = "CellArray2D<" + element + ">";
        type.parser = parserStem + "Array2D";
    }
    return type;
}

FieldType Unknown() {
    FieldType type;
    // The kind keeps its default, String, and the parser stays empty, so the column is treated as
    // plain text.
    type.known = false;
    type.cppType = type.elementType = "std::string";
    return type;
}

}  // namespace

FieldType FieldTypeOf(std::string_view keyword) {
    if (keyword.starts_with("enum")) {
        const std::size_t first = keyword.find('|');
        const std::size_t last = keyword.rfind('|');
        if (first == std::string_view::npos) return Unknown();
        const std::string_view form = keyword.substr(0, first);
        const std::string_view name = keyword.substr(last + 1);
        if (!IsTypeName(name)) return Unknown();
        // Any other text before the first "|" gives -1 and ends as an unknown keyword.
        const int levels = form == "enum" ? 0 : form == "enum[]" ? 1 : form == "enum[][]" ? 2 : -1;
        if (levels < 0) return Unknown();
        const std::string element =
            name.starts_with("::") ? std::string(name) : "::" + std::string(name);
        const std::string arg = "<" + element + ">";
        FieldType type =
            Shaped(CellKind::Enum, levels, element, "EnumArr" + arg, "StringUtility::StringToEnum");
        // Appended after Shaped so that the argument follows the depth suffix: "enum[]|Foo" gives
        // "StringUtility::StringToEnumArray<::Foo>".
        type.parser += arg;
        type.enumTypeName = std::string(name);
        return type;
    }
    // For example "Vector2Int[]" becomes "vector2int[]" and matches at one level, giving the type
    // "CellArray<::Vector2Int>" and the parser "StringUtility::StringToVector2IntArray".
    const std::string lower = Lower(keyword);
    for (int levels = 0; levels <= 2; ++levels) {
        for (const Basic& basic : kBasics) {
            std::string spelled(basic.keyword);
            for (int i = 0; i < levels; ++i) spelled += "[]";
            if (lower != spelled) continue;
            FieldType type =
                Shaped(basic.kind, levels, std::string(basic.cppType), std::string(basic.holder),
                       "StringUtility::StringTo" + std::string(basic.parserBase));
            // Only the single string loses its parser; string arrays still need one to split the
            // cell.
            if (levels == 0 && basic.kind == CellKind::String) type.parser.clear();
            return type;
        }
    }
    return Unknown();
}
