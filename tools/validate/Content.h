#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tools/tablegen/SheetError.h"

// The loaded sheets of a content folder (and the keys of its terms) as text, for cross-checking.
// Only sheets that read and pass the sheet check are loaded; the faults of the others are kept.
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
    // Whether <folder>/terms.csv read, and whether it has a term of `key`.
    bool termsLoaded() const { return termsLoaded_; }
    bool HasTerm(std::string_view key) const { return terms_.count(key) > 0; }
    // Why terms.csv did not read ("" when it did); its header's language cells ("English [en]")
    // and its term rows (comment and key-less rows left out), cells from the key on.
    const std::string& termsError() const { return termsError_; }
    const std::vector<std::string>& termLanguages() const { return termLanguages_; }
    const std::vector<ContentRow>& termRows() const { return termRows_; }

  private:
    void LoadTerms(const std::filesystem::path& file);

    std::map<std::string, ContentSheet, std::less<>> sheets_;
    std::set<std::string, std::less<>> terms_;
    bool termsLoaded_ = false;
    std::string termsError_;
    std::vector<std::string> termLanguages_;
    std::vector<ContentRow> termRows_;
    std::vector<SheetError> errors_;
};
