#pragma once

#include <string>
#include <string_view>
#include <vector>

// The broken references found in a content folder, one line each:
// "Sheet row column: what is wrong", with "-" for a row or column that does not apply.
class Report {
  public:
    void Add(std::string_view sheet, int row, std::string_view column, const std::string& what);
    void AddLine(std::string line) { lines_.push_back(std::move(line)); }

    const std::vector<std::string>& lines() const { return lines_; }
    bool empty() const { return lines_.empty(); }

  private:
    std::vector<std::string> lines_;
};
