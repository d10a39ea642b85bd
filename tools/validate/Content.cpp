/*
 * Loads the listed sheets and the terms of a content folder into memory as text, ready for lookup
 * by id. Content::Load reads and checks each sheet, copies its data rows and then has the sheet
 * index them, while LoadTerms fills the term keys and rows separately. A fault in one sheet is
 * collected and the loading goes on with the next.
 */
#include "tools/validate/Content.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Csv.h"
#include "engine/core/FileRead.h"
#include "game/config/CellScalars.h"
#include "tools/tablegen/SheetCheck.h"
#include "tools/tablegen/SheetReader.h"

namespace {

// Each name is also the file's name under "tables" and the key for operator[], which throws for a
// name not listed here.
constexpr std::string_view kSheets[] = {
    "default_language", "Map",        "Rank",       "Purchase", "Constant",  "DressUp",
    "MoveAnime",        "People",     "Slot",       "PKLevel",  "Chat",      "Comment",
    "RandomName",       "RandomFans", "ClashEquip", "Color",    "DressShop", "Trophy"};

// Ids are matched as the game's tables hold them: int ids by value, so "07" is 7.
std::string IdKey(std::string_view cell) {
    if (const auto value = cellsyntax::ParseInt(cell)) return std::to_string(*value);
    return std::string(cell);
}

}  // namespace

const ContentRow* ContentSheet::Find(std::string_view id) const {
    // The index holds normalized keys and `id` is compared as given: a cell "07" is found by "7".
    const auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : &rows[it->second];
}

std::string_view ContentSheet::Cell(const ContentRow& row, std::string_view field) const {
    // A row shorter than the header has no cell for the later fields, so those read as empty too.
    for (std::size_t c = 0; c < fields.size() && c < row.cells.size(); ++c) {
        if (fields[c] == field) return row.cells[c];
    }
    return {};
}

void ContentSheet::Index() {
    byId_.clear();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // emplace keeps the first row of a repeated id. Positions are stored, so a change to
        // `rows` needs a new Index call.
        if (!rows[r].cells.empty()) byId_.emplace(IdKey(rows[r].cells[0]), r);
    }
}

Content Content::Load(const std::filesystem::path& folder) {
    Content content;
    for (std::string_view name : kSheets) {
        // The entry is made before reading, so a sheet with faults can still be looked up and
        // shows loaded as false.
        ContentSheet& sheet = content.sheets_[std::string(name)];
        sheet.name = name;
        SheetReadResult read = ReadSheetFile(folder / "tables" / (std::string(name) + ".csv"));
        if (read.errors.empty()) read.errors = CheckSheet(read.data);
        if (!read.errors.empty()) {
            content.errors_.insert(content.errors_.end(), read.errors.begin(), read.errors.end());
            continue;
        }
        const ExcelMediumData& data = read.data;
        sheet.loaded = true;
        sheet.fields = data.propertyNameArray;
        for (std::size_t r = 0; r < data.allRowItemList.size(); ++r) {
            if (data.allRowItemList[r].empty() || data.IsAnnotationRow(r)) continue;
            sheet.rows.push_back({data.rowLineList[r], data.allRowItemList[r]});
        }
        sheet.Index();
    }
    content.LoadTerms(folder / "terms.csv");
    return content;
}

void Content::LoadTerms(const std::filesystem::path& file) {
    const auto text = eng::ReadFileText(file, termsError_);
    if (!text) return;
    std::vector<eng::CsvRow> rows;
    termsError_ = eng::ParseCsv(*text, rows);
    if (!termsError_.empty()) return;
    termsLoaded_ = true;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::vector<std::string>& cells = rows[r].cells;
        if (r == 0) {
            // The first header cell stands over the keys; the min keeps the start within an empty
            // header row.
            termLanguages_.assign(cells.begin() + std::min<std::size_t>(cells.size(), 1),
                                  cells.end());
            continue;
        }
        if (cells.empty()) continue;
        // The key is copied before the row's cells are moved away below.
        terms_.insert(cells[0]);
        if (cells[0].empty() || cells[0].starts_with('#')) continue;
        termRows_.push_back({static_cast<int>(rows[r].line), std::move(cells)});
    }
}

const ContentSheet& Content::operator[](std::string_view name) const {
    const auto it = sheets_.find(name);
    if (it == sheets_.end()) throw std::logic_error("no sheet " + std::string(name));
    return it->second;
}
