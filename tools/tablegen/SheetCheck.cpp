/*
 * Checks a sheet in two passes and collects every fault it finds instead of stopping at the first.
 * The header pass tests the names and resolves each type keyword to a FieldType; the row pass then
 * uses those types to check the cells. CheckCell takes array cells apart level by level and hands
 * single values to CheckValue, and each level puts its position in front of the message from
 * below. The checking functions return nothing when the text is good, so a returned string is
 * always a fault.
 */
#include "tools/tablegen/SheetCheck.h"

#include <algorithm>
#include <iterator>
#include <map>

#include "game/config/CellScalars.h"

namespace {

using cellsyntax::Split;

// A column named by one of these could not become a member of the generated struct. The word final
// has a special meaning only in some places in C++, but is refused here as well.
constexpr std::string_view kKeywords[] = {"alignas",       "alignof",     "and",
                                          "and_eq",        "asm",         "auto",
                                          "bitand",        "bitor",       "bool",
                                          "break",         "case",        "catch",
                                          "char",          "char8_t",     "char16_t",
                                          "char32_t",      "class",       "compl",
                                          "concept",       "const",       "consteval",
                                          "constexpr",     "constinit",   "const_cast",
                                          "continue",      "co_await",    "co_return",
                                          "co_yield",      "decltype",    "default",
                                          "delete",        "do",          "double",
                                          "dynamic_cast",  "else",        "enum",
                                          "explicit",      "export",      "extern",
                                          "false",         "float",       "for",
                                          "friend",        "goto",        "if",
                                          "inline",        "int",         "long",
                                          "mutable",       "namespace",   "new",
                                          "noexcept",      "not",         "not_eq",
                                          "nullptr",       "operator",    "or",
                                          "or_eq",         "private",     "protected",
                                          "public",        "register",    "reinterpret_cast",
                                          "requires",      "return",      "short",
                                          "signed",        "sizeof",      "static",
                                          "static_assert", "static_cast", "struct",
                                          "switch",        "template",    "this",
                                          "thread_local",  "throw",       "true",
                                          "try",           "typedef",     "typeid",
                                          "typename",      "union",       "unsigned",
                                          "using",         "virtual",     "void",
                                          "volatile",      "wchar_t",     "while",
                                          "xor",           "xor_eq",      "final"};

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// At least `needed` components must be present, and the first `checked` of them must parse. For a
// colour these are 3 and 4: "1,2,3" passes, a fourth component is checked when given, and a fifth
// is ignored. `bytes` takes precedence over `integers`.
std::optional<std::string> CheckComponents(std::string_view text, std::size_t needed,
                                           std::size_t checked, bool integers, bool bytes) {
    const std::vector<std::string_view> pieces = Split(text, ',');
    if (pieces.size() < needed) {
        return Quoted(text) + " has " + std::to_string(pieces.size()) + " components, needs " +
               std::to_string(needed);
    }
    for (std::size_t i = 0; i < std::min(checked, pieces.size()); ++i) {
        const bool ok = bytes      ? cellsyntax::ParseByte(pieces[i]).has_value()
                        : integers ? cellsyntax::ParseInt(pieces[i]).has_value()
                                   : cellsyntax::ParseFloat(pieces[i]).has_value();
        if (!ok) {
            return "component " + std::to_string(i + 1) + " " + Quoted(pieces[i]) + " is not " +
                   (bytes      ? "an integer from 0 to 255"
                    : integers ? "an integer"
                               : "a number");
        }
    }
    return std::nullopt;
}

// One value of `kind`. Empty text is the parser's fallback and allowed, except for vectors,
// whose parser warns about it.
std::optional<std::string> CheckValue(std::string_view text, CellKind kind) {
    switch (kind) {
        case CellKind::Int:
            if (text.empty() || cellsyntax::ParseInt(text)) return std::nullopt;
            return Quoted(text) + " is not an integer";
        case CellKind::Float:
            if (text.empty() || cellsyntax::ParseFloat(text)) return std::nullopt;
            return Quoted(text) + " is not a number";
        case CellKind::Bool:
            if (text.empty() || cellsyntax::ParseBool(text)) return std::nullopt;
            return Quoted(text) + " is not true or false";
        case CellKind::Vector2:
        case CellKind::Vector3:
        case CellKind::Vector2Int:
        case CellKind::Vector3Int: {
            const std::size_t n =
                (kind == CellKind::Vector2 || kind == CellKind::Vector2Int) ? 2 : 3;
            // This is the fault message itself, not a value: an empty vector is reported, while
            // empty numbers and colours pass.
            if (text.empty()) return "an empty vector";
            const bool integers = kind == CellKind::Vector2Int || kind == CellKind::Vector3Int;
            return CheckComponents(text, n, n, integers, false);
        }
        case CellKind::Color:
        case CellKind::Color32:
            if (text.empty()) return std::nullopt;
            // Only Color32 components are held to 0 to 255; those of a Color may be any number.
            return CheckComponents(text, 3, 4, false, kind == CellKind::Color32);
        case CellKind::String:
        case CellKind::Enum:
            // Any string is valid, and enumeration names cannot be judged here, since their types
            // are known only to the generated code.
            return std::nullopt;
    }
    return std::nullopt;
}

// Checks the elements between '|' signs and reports the first bad one, counted from 1: "1|x|3" as
// integers gives: element 2: "x" is not an integer.
std::optional<std::string> CheckList(std::string_view text, CellKind kind) {
    const std::vector<std::string_view> pieces = Split(text, '|');
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (auto problem = CheckValue(pieces[i], kind)) {
            return "element " + std::to_string(i + 1) + ": " + *problem;
        }
    }
    return std::nullopt;
}

}  // namespace

// Letters are limited to ASCII. The first character is tested separately because digits are
// allowed everywhere but there.
bool IsFieldIdentifier(std::string_view name) {
    if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
    for (char c : name) {
        const bool ok =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return std::find(std::begin(kKeywords), std::end(kKeywords), name) == std::end(kKeywords);
}

// Level 0 is a single value, level 1 a list split at '|', and level 2 rows split at '&' that are
// each such a list. For integers, "1|2&3|x" gives: row 2 element 2: "x" is not an integer.
std::optional<std::string> CheckCell(std::string_view text, const FieldType& type) {
    if (type.levels == 0) return CheckValue(text, type.kind);
    // Comes before any splitting, so an empty array of vectors passes although an empty single
    // vector does not.
    if (text.empty()) return std::nullopt;
    if (type.levels == 1) return CheckList(text, type.kind);
    const std::vector<std::string_view> rows = Split(text, '&');
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].empty()) continue;
        if (auto problem = CheckList(rows[r], type.kind)) {
            return "row " + std::to_string(r + 1) + " " + *problem;
        }
    }
    return std::nullopt;
}

std::vector<SheetError> CheckSheet(const ExcelMediumData& data) {
    std::vector<SheetError> errors;
    const auto add = [&](int row, int column, std::string message) {
        errors.push_back({data.path, row, column, std::move(message)});
    };
    if (!IsFieldIdentifier(data.className)) {
        // Row and column 0 make the message name the file alone.
        add(0, 0, "the sheet name " + Quoted(data.className) + " is not a C++ identifier");
    }
    const std::size_t columns = data.propertyNameArray.size();
    if (columns == 0 || data.IsAnnotationCol(0)) {
        // The rest of the function reads types[0] and cells[0] as the id, so it cannot go on
        // without that column. In the positions given here and below, row 2 is the line of field
        // names and row 3 the line of type keywords.
        add(2, 1, "column 1 must be the id field");
        return errors;
    }
    // Parallel to the sheet's columns, comment columns included, so that a cell's index finds its
    // type directly. Entries of comment columns stay at their defaults and are skipped wherever
    // cells are checked.
    std::vector<FieldType> types(columns);
    std::map<std::string, std::size_t> seen;
    for (std::size_t c = 0; c < columns; ++c) {
        if (data.IsAnnotationCol(c)) continue;
        const std::string& name = data.propertyNameArray[c];
        const int col = static_cast<int>(c) + 1;
        // The row struct's own name is refused too: the sheet Hero cannot have a field
        // HeroExcelItem.
        if (!IsFieldIdentifier(name) || name == data.className + "ExcelItem") {
            add(2, col, "field name " + Quoted(name) + " is not a usable C++ identifier");
        } else if (!seen.emplace(name, c).second) {
            add(2, col,
                "field name " + Quoted(name) + " repeats column " + std::to_string(seen[name] + 1));
        }
        // The choice yields a temporary string, which the const reference keeps alive until the
        // end of the loop body.
        const std::string& keyword =
            c < data.propertyTypeArray.size() ? data.propertyTypeArray[c] : std::string();
        types[c] = FieldTypeOf(keyword);
        if (!types[c].known) {
            // An array cannot be an id, even one of int or string, because the generated table
            // uses the id as its map key.
            add(3, col, "unknown type keyword " + Quoted(keyword));
        } else if (c == 0 && (types[0].levels != 0 || (types[0].kind != CellKind::Int &&
                                                       types[0].kind != CellKind::String))) {
            add(3, col, "the id column must be int or string, not " + Quoted(keyword));
        }
    }

    std::map<std::string, int> ids;
    for (std::size_t r = 0; r < data.allRowItemList.size(); ++r) {
        const std::vector<std::string>& cells = data.allRowItemList[r];
        if (cells.empty() || data.IsAnnotationRow(r)) continue;
        const int line = r < data.rowLineList.size() ? data.rowLineList[r] : 0;
        if (cells.size() != columns) {
            // Points at the first missing or surplus cell: with 5 columns, a row of 3 cells is
            // reported at column 4 and a row of 7 at column 6.
            add(line, static_cast<int>(std::min(cells.size(), columns)) + 1,
                "the row has " + std::to_string(cells.size()) + " cells, the sheet has " +
                    std::to_string(columns) + " columns");
            // The loop below indexes cells by column, so a row of the wrong width must not reach
            // it. Its id is not recorded either.
            continue;
        }
        for (std::size_t c = 0; c < columns; ++c) {
            // An unknown keyword was already reported once for the column; checking its cells
            // would only repeat that for every row.
            if (data.IsAnnotationCol(c) || !types[c].known) continue;
            if (auto problem = CheckCell(cells[c], types[c])) {
                add(line, static_cast<int>(c) + 1, data.propertyNameArray[c] + ": " + *problem);
            }
        }
        // Integer ids are compared by value, not by spelling, since the generated index is keyed
        // by the number. Empty or unreadable text counts as 0 here, so an empty id and the id 0
        // are repeats of each other.
        const std::string id = types[0].kind == CellKind::Int
                                   ? std::to_string(cellsyntax::ParseInt(cells[0]).value_or(0))
                                   : cells[0];
        // emplace keeps the first row's line, so a third row with the same id also refers to the
        // first.
        if (const auto [it, fresh] = ids.emplace(id, line); !fresh) {
            add(line, 1,
                "id " + Quoted(id) + " repeats the row at line " + std::to_string(it->second));
        }
    }
    return errors;
}
