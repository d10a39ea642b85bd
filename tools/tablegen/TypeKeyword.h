#pragma once

#include <string>
#include <string_view>

// What a column's type keyword makes of the column: the field's C++ type, the cell parser that
// fills it, and the element kind the sheet check applies to each value.
enum class CellKind {
    Int,
    Float,
    Bool,
    String,
    Vector2,
    Vector3,
    Vector2Int,
    Vector3Int,
    Color,
    Color32,
    Enum
};

struct FieldType {
    // False for a keyword outside the keyword list: such a column becomes a string field.
    bool known = true;
    CellKind kind = CellKind::String;
    int levels = 0;            // 0 a single value, 1 a one-level array, 2 a two-level array
    std::string cppType;       // the field's type
    std::string elementType;   // the element type of the (innermost) array
    std::string holderType;    // the row holder of a two-level array
    std::string parser;        // the cell parser; empty for a string field (the text itself)
    std::string enumTypeName;  // the enumeration's type name for the enum forms

    // The getter's result type for the (id, index) form: the element of a one-level array, the
    // holder of a two-level one.
    std::string IndexedType() const { return levels == 2 ? holderType : elementType; }
};

// Basic keywords match without regard to letter case ("INT" is "int"); the enum forms
// ("enum|T", "enum[]|T", "enum[][]|T") begin with "enum" in lower case, the part before the
// first "|" selects the form and the part after the last "|" names the type.
FieldType FieldTypeOf(std::string_view keyword);
