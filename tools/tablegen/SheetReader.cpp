/*
 * Reads a CSV sheet into an ExcelMediumData: notes, field names and type keywords from the first
 * three records, data rows from the rest. ReadSheetFile loads the text and ParseSheet takes it
 * apart. Faults in the CSV or the header widths end the reading with isValid false and the header
 * and row lists still empty. Names, types and the width of data rows are not judged here;
 * CheckSheet does that.
 */
#include "tools/tablegen/SheetReader.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/core/Csv.h"
#include "engine/core/FileRead.h"

namespace {

void AddError(std::vector<SheetError>& errors, const std::string& path, int line, int column,
              std::string message) {
    errors.push_back({path, line, column, std::move(message)});
}

// The CSV reader reports "line N: what is wrong".
SheetError CsvError(const std::string& path, const std::string& why) {
    SheetError error{path, 0, 0, why};
    if (why.starts_with("line ")) {
        const std::size_t colon = why.find(": ");
        error.row = std::atoi(why.c_str() + 5);
        if (colon != std::string::npos) error.message = why.substr(colon + 2);
    }
    return error;
}

}  // namespace

SheetReadResult ParseSheet(std::string_view text, const std::string& path) {
    SheetReadResult result;
    ExcelMediumData& data = result.data;
    data.path = path;
    data.excelName = std::filesystem::path(path).stem().string();
    data.className = data.excelName;

    std::vector<eng::CsvRow> records;
    if (const std::string why = eng::ParseCsv(text, records); !why.empty()) {
        result.errors.push_back(CsvError(path, why));
    } else if (records.size() < 3) {
        AddError(result.errors, path, 0, 0,
                 "needs three header rows: notes, field names, type keywords");
    }
    if (!result.errors.empty()) {
        data.isValid = false;
        return result;
    }

    // The field-name row sets the width that the notes and the type keywords must match.
    const std::size_t columns = records[1].cells.size();
    for (int header : {0, 2}) {
        if (records[header].cells.size() != columns) {
            AddError(result.errors, path, static_cast<int>(records[header].line), 0,
                     "has " + std::to_string(records[header].cells.size()) +
                         " cells, the field-name row has " + std::to_string(columns));
        }
    }
    if (!result.errors.empty()) {
        data.isValid = false;
        return result;
    }
    // The cells are moved out only after the checks above, which still read their sizes.
    data.propertyNodeArray = std::move(records[0].cells);
    data.propertyNameArray = std::move(records[1].cells);
    data.propertyTypeArray = std::move(records[2].cells);
    for (std::size_t c = 0; c < columns; ++c) {
        if (data.propertyNameArray[c].starts_with('#')) {
            data.annotationColList.push_back(static_cast<int>(c));
        }
    }
    for (std::size_t r = 3; r < records.size(); ++r) {
        std::vector<std::string>& cells = records[r].cells;
        const bool blank =
            std::all_of(cells.begin(), cells.end(), [](const std::string& c) { return c.empty(); });
        // A blank row stays in the list as an empty one, so that row indices and rowLineList keep
        // in step; later steps skip it.
        if (blank) cells.clear();
        if (!cells.empty() && cells[0].starts_with('#')) {
            // Taken before the row is appended, so the current size is the index this row is about
            // to get.
            data.annotationRowList.push_back(static_cast<int>(data.allRowItemList.size()));
        }
        data.rowLineList.push_back(static_cast<int>(records[r].line));
        data.allRowItemList.push_back(std::move(cells));
    }
    return result;
}

SheetReadResult ReadSheetFile(const std::filesystem::path& path) {
    std::string error;
    const auto text = eng::ReadFileText(path, error);
    if (!text) {
        SheetReadResult result;
        result.data.path = path.string();
        result.data.isValid = false;
        // The path is reported as the fault's file, and no parsing is tried.
        result.errors.push_back({path.string(), 0, 0, "cannot open the sheet"});
        return result;
    }
    return ParseSheet(*text, path.string());
}
