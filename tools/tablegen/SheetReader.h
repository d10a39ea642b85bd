#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tools/tablegen/ExcelMediumData.h"
#include "tools/tablegen/SheetError.h"

// Reads a sheet in CSV form: row 1 the notes, row 2 the field names, row 3 the type keywords,
// then the data rows. UTF-8 with or without a byte-order mark; "\n" or "\r\n" line ends;
// fields separated by ","; a field holding ",", a quote or a line break is quoted, with inner
// quotes doubled. A data row whose first cell starts with "#" is a comment row and a column whose
// name starts with "#" a comment column. A row of empty cells is kept as an empty row.
//
// Faults of the CSV form (an unclosed quote, text after a closing quote, a quote inside an
// unquoted field, missing header rows) are returned with their row, and the sheet is marked not
// valid. The content of the cells is not checked here (CheckSheet does).
struct SheetReadResult {
    ExcelMediumData data;
    std::vector<SheetError> errors;
};

// `path` names the sheet in messages; the sheet's name is the file name without its extension.
SheetReadResult ParseSheet(std::string_view text, const std::string& path);
SheetReadResult ReadSheetFile(const std::filesystem::path& path);
