/*
 * Turns a finding into its one text line, writing "-" when the row is not positive or the column
 * is empty.
 */
#include "tools/validate/Report.h"

void Report::Add(std::string_view sheet, int row, std::string_view column,
                 const std::string& what) {
    std::string line(sheet);
    line += ' ';
    line += row > 0 ? std::to_string(row) : "-";
    line += ' ';
    line += column.empty() ? std::string_view("-") : column;
    line += ": " + what;
    lines_.push_back(std::move(line));
}
