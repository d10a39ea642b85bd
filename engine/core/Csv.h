#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct CsvRow {
    std::size_t line = 0;  // 1-based line of the file where the row starts
    std::vector<std::string> cells;
};

// Reads comma-separated text: fields in double quotes may hold commas, line breaks and quotes
// written twice (""); lines end with \n or \r\n (a \r\n inside quotes is read as \n); a leading
// UTF-8 byte-order mark is skipped. An empty line is a row of one empty cell. Nothing is trimmed.
// Fills `rows` and returns ""; or returns "line N: what is wrong" (rows are then incomplete).
std::string ParseCsv(std::string_view text, std::vector<CsvRow>& rows);

}  // namespace eng
