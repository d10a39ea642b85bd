/*
 * Compares each term row with the header's languages and reports every cell that is empty or
 * absent; a failed read gives one line and ends the check.
 */
#include "tools/validate/TermChecks.h"

#include <string>
#include <string_view>

namespace {

// The code of a header cell "Name [code]", or the whole cell when it has no brackets.
std::string_view CodeOf(std::string_view cell) {
    const std::size_t open = cell.rfind('[');
    if (open == std::string_view::npos || !cell.ends_with(']')) return cell;
    // "Name [en]" has 9 characters and its bracket at 5, so 9 - 5 - 2 = 2 characters remain: "en".
    return cell.substr(open + 1, cell.size() - open - 2);
}

}  // namespace

void CheckTerms(const Content& content, Report& report) {
    if (!content.termsLoaded()) {
        report.Add("terms", 0, "", "terms.csv does not read: " + content.termsError());
        return;
    }
    const std::vector<std::string>& languages = content.termLanguages();
    for (const ContentRow& row : content.termRows()) {
        for (std::size_t l = 0; l < languages.size(); ++l) {
            const std::size_t cell = l + 1;
            // Cell 0 holds the key, and a row shorter than the header lacks its last texts.
            if (cell < row.cells.size() && !row.cells[cell].empty()) continue;
            report.Add("terms", row.line, CodeOf(languages[l]),
                       "term \"" + row.cells[0] + "\" has no text in " + languages[l]);
        }
    }
}
