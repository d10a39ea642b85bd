#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// One data row as a map from field name to cell text; a cell the row lacks is not in the map.
using ExcelRowItemDic = std::unordered_map<std::string, std::string>;

// One sheet as read from its file: the header rows, the data rows and what is commented out.
struct ExcelMediumData {
    std::string excelName;  // the sheet's name; its table asset is saved under it
    std::string className;  // base name of the generated classes
    std::string path;       // the file the sheet came from
    bool isValid = true;
    bool isCreateCSharp = true;      // generate the row and table classes
    bool isCreateAssignment = true;  // generate the asset-filling routine
    bool isCreateAsset = true;
    std::vector<std::string> propertyNodeArray;  // per column, the field's note
    std::vector<std::string> propertyNameArray;  // per column, the field name; column 0 is the id
    std::vector<std::string> propertyTypeArray;  // per column, the type keyword
    std::vector<std::vector<std::string>> allRowItemList;  // data rows, cells in column order
    std::vector<int> annotationRowList;                    // indices of comment rows
    std::vector<int> annotationColList;                    // indices of comment columns
    // Per data row, its line in the sheet file (1-based), for messages.
    std::vector<int> rowLineList;
    // Headers the generated source includes besides the table model: those declaring the
    // enumerations the type keywords name.
    std::vector<std::string> includeList;

    bool IsAnnotationRow(std::size_t row) const;
    bool IsAnnotationCol(std::size_t column) const;

    // The data rows, skipping empty and comment rows, as maps over the non-comment columns;
    // none when there are no field names or no rows.
    std::optional<std::vector<ExcelRowItemDic>> GetAllRowItemDicList() const;
};

// The text of `field` in `row`; empty when the row lacks it.
std::string_view CellText(const ExcelRowItemDic& row, std::string_view field);
