/*
 * Tells which rows and columns of a sheet are commented out and turns its data rows into maps
 * keyed by field name. Indices start at 0, and row indices count data rows without the headers.
 */
#include "tools/tablegen/ExcelMediumData.h"

#include <algorithm>

bool ExcelMediumData::IsAnnotationRow(std::size_t row) const {
    return std::find(annotationRowList.begin(), annotationRowList.end(), static_cast<int>(row)) !=
           annotationRowList.end();
}

bool ExcelMediumData::IsAnnotationCol(std::size_t column) const {
    return std::find(annotationColList.begin(), annotationColList.end(),
                     static_cast<int>(column)) != annotationColList.end();
}

std::optional<std::vector<ExcelRowItemDic>> ExcelMediumData::GetAllRowItemDicList() const {
    if (propertyNameArray.empty() || allRowItemList.empty()) return std::nullopt;
    std::vector<ExcelRowItemDic> rows;
    for (std::size_t r = 0; r < allRowItemList.size(); ++r) {
        const std::vector<std::string>& cells = allRowItemList[r];
        if (cells.empty() || IsAnnotationRow(r)) continue;
        ExcelRowItemDic row;
        // A short row simply lacks its last fields, and CellText then answers with empty text.
        for (std::size_t c = 0; c < propertyNameArray.size() && c < cells.size(); ++c) {
            if (!IsAnnotationCol(c)) row.emplace(propertyNameArray[c], cells[c]);
        }
        rows.push_back(std::move(row));
    }
    // Can be an empty list when every row was skipped, which differs from none.
    return rows;
}

std::string_view CellText(const ExcelRowItemDic& row, std::string_view field) {
    const auto it = row.find(std::string(field));
    // The view points into the map's string, so it must not outlive the row.
    return it == row.end() ? std::string_view() : std::string_view(it->second);
}
