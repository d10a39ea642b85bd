#pragma once

#include <string>

// A fault in a sheet file, at a 1-based row (line) and column; 0 when it concerns the whole
// row or file.
struct SheetError {
    std::string file;
    int row = 0;
    int column = 0;
    std::string message;

    // "file:row:column: message", leaving out the parts that are 0.
    std::string ToString() const;
};
