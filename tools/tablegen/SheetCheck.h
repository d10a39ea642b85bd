#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/tablegen/ExcelMediumData.h"
#include "tools/tablegen/SheetError.h"
#include "tools/tablegen/TypeKeyword.h"

// Checks a sheet before code and assets are made from it: the sheet and field names are C++
// identifiers, field names are unique, every type keyword is known and the id column is an int or
// a string; every data row has one cell per column, ids are unique and every cell parses as its
// column's type (the parsers themselves fall back silently, which would hide the fault).
// Enumeration names are checked when the asset is written, where the enumerations are known.
// Comment rows and comment columns are not checked.
std::vector<SheetError> CheckSheet(const ExcelMediumData& data);

// What is wrong with `text` as a cell of `type`, or nothing when it parses.
std::optional<std::string> CheckCell(std::string_view text, const FieldType& type);

// True for a C++ identifier that is not a keyword.
bool IsFieldIdentifier(std::string_view name);
