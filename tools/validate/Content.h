#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/tablegen/SheetError.h"

// The sixteen sheets of a content folder as text, for cross-checking. Only sheets that read and
// pass the sheet check are loaded; the faults of the others are kept.
struct ContentRow {
    int line = 0;  // the row's line in its sheet file
    std::vector<std::string> cells;
};

class ContentSheet {
  public:
    std::string name;
    bool loaded = false;
    std::vector<std::string> fields;
    std::vector<ContentRow> rows;  // the data rows, without comment and empty rows

    // The row whose id cell is `id`, or nullptr.
    const ContentRow* Find(std::string_view id) const;
    const ContentRow* Find(int id) const { return Find(std::to_string(id)); }
    bool Has(int id) const { return Find(id) != nullptr; }
    // The cell of `field` (empty when the sheet has no such field).
    std::string_view Cell(const ContentRow& row, std::string_view field) const;

    void Index();

  private:
    std::map<std::string, std::size_t, std::less<>> byId_;
};

class Content {
  public:
    // Reads <folder>/tables/<Sheet>.csv for every loaded sheet.
    static Content Load(const std::filesystem::path& folder);

    const ContentSheet& operator[](std::string_view name) const;
    const std::vector<SheetError>& errors() const { return errors_; }

  private:
    std::map<std::string, ContentSheet, std::less<>> sheets_;
    std::vector<SheetError> errors_;
};
