#pragma once

#include <optional>
#include <string>

#include "tools/tablegen/ExcelMediumData.h"

// Turns a sheet into the C++ source of its tables: the row class <C>ExcelItem, the table class
// <C>ExcelData (rows, id index, Init, Get<C>ExcelItem, one getter per column with index forms for
// array columns, and the asset reading and writing of its rows) and, compiled only where
// VORELLA_AUTHORING is defined, <C>AssetAssignment::CreateAsset, which fills the table asset by
// parsing every cell. The source is one header.
class ExcelCodeCreater {
  public:
    // The whole source text, starting with the banner line; none for an absent record.
    static std::optional<std::string> CreateCodeStrByExcelData(
        const ExcelMediumData* excelMediumData);
};
