/*
 * Splits CSV text into rows in one forward pass. Run asks Field for one cell at a time until the
 * row ends, and Field hands a cell that opens with a quote to Quoted. They share the position and
 * the line count, so an error can name its line.
 */
#include "engine/core/Csv.h"

namespace eng {
namespace {

class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {
        if (text_.starts_with("\xEF\xBB\xBF")) pos_ = 3;
    }

    std::string Run(std::vector<CsvRow>& rows) {
        rows.clear();
        // A final line end leaves pos_ at the end of the text, so "a\n" gives one row with no
        // empty row after it.
        while (pos_ < text_.size()) {
            CsvRow row{line_, {}};
            for (bool more = true; more;) {
                std::string cell;
                if (const std::string why = Field(cell, more); !why.empty()) {
                    return "line " + std::to_string(line_) + ": " + why;
                }
                row.cells.push_back(std::move(cell));
            }
            rows.push_back(std::move(row));
        }
        return {};
    }

  private:
    // Reads one field into `cell`; `more` tells whether another field of the row follows.
    std::string Field(std::string& cell, bool& more) {
        if (pos_ < text_.size() && text_[pos_] == '"') return Quoted(cell, more);
        for (; pos_ < text_.size(); ++pos_) {
            const char c = text_[pos_];
            if (c == ',') {
                ++pos_;
                more = true;
                return {};
            }
            if (EndOfLine()) break;
            if (c == '"') return "a quote inside an unquoted field (quote the whole field)";
            cell += c;
        }
        // Also reached with nothing left to read: after the comma of "a," this ends the row with a
        // second, empty cell.
        more = false;
        return {};
    }

    std::string Quoted(std::string& cell, bool& more) {
        const std::size_t opened = line_;
        for (++pos_; pos_ < text_.size(); ++pos_) {
            const char c = text_[pos_];
            // A doubled quote is one quote of data, so "a""b" reads as a"b. A single one closes
            // the field, and only a comma, a line end or the end of the text may follow it.
            if (c == '"') {
                if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
                    cell += '"';
                    ++pos_;
                    continue;
                }
                ++pos_;
                if (pos_ == text_.size() || EndOfLine()) {
                    more = false;
                    return {};
                }
                if (text_[pos_] == ',') {
                    ++pos_;
                    more = true;
                    return {};
                }
                return "text after the closing quote of a field";
            }
            // Only the \r is skipped; the \n comes next and is counted and kept.
            if (c == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') continue;
            if (c == '\n') ++line_;
            cell += c;
        }
        // The count has run on to the end of the text by now, so it goes back to the line where
        // the field opened.
        line_ = opened;
        return "a quoted field is not closed";
    }

    // At a line end: steps over it and counts the line.
    bool EndOfLine() {
        // Needs pos_ inside the text. A lone \r is no line end.
        if (text_[pos_] == '\n') {
            ++pos_;
        } else if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') {
            pos_ += 2;
        } else {
            return false;
        }
        ++line_;
        return true;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
};

}  // namespace

std::string ParseCsv(std::string_view text, std::vector<CsvRow>& rows) {
    return Reader(text).Run(rows);
}

}  // namespace eng
