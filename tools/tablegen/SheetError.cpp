/*
 * Formats a fault for printing; a column without a row is left out.
 */
#include "tools/tablegen/SheetError.h"

std::string SheetError::ToString() const {
    std::string text = file;
    if (row > 0) text += ":" + std::to_string(row);
    if (row > 0 && column > 0) text += ":" + std::to_string(column);
    return text + ": " + message;
}
