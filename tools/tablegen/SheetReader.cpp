#include "tools/tablegen/SheetReader.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Cursor over CSV text that counts lines.
struct CsvCursor {
    std::string_view text;
    std::size_t pos = 0;
    int line = 1;

    bool AtEnd() const { return pos >= text.size(); }
    char Peek(std::size_t ahead = 0) const {
        return pos + ahead < text.size() ? text[pos + ahead] : '\0';
    }
    // A line end here ("\n" or "\r\n").
    std::size_t LineEndLength() const {
        if (Peek() == '\n') return 1;
        if (Peek() == '\r' && Peek(1) == '\n') return 2;
        return 0;
    }
};

void AddError(std::vector<SheetError>& errors, const std::string& path, int line, int column,
              std::string message) {
    errors.push_back({path, line, column, std::move(message)});
}

// Reads one quoted field, the cursor on its opening quote. False when the quote never closes.
bool ReadQuoted(CsvCursor& cur, std::string& field) {
    ++cur.pos;
    while (!cur.AtEnd()) {
        const char c = cur.Peek();
        if (c == '"') {
            if (cur.Peek(1) == '"') {
                field += '"';
                cur.pos += 2;
                continue;
            }
            ++cur.pos;
            return true;
        }
        if (const std::size_t end = cur.LineEndLength()) {
            field += '\n';
            cur.pos += end;
            ++cur.line;
            continue;
        }
        field += c;
        ++cur.pos;
    }
    return false;
}

}  // namespace

std::vector<CsvRecord> ParseCsv(std::string_view text, const std::string& path,
                                std::vector<SheetError>& errors) {
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        text.remove_prefix(kByteOrderMark.size());
    }
    std::vector<CsvRecord> records;
    CsvCursor cur{text};
    while (!cur.AtEnd()) {
        CsvRecord record{cur.line, {}};
        bool recordDone = false;
        while (!recordDone) {
            std::string field;
            const int column = static_cast<int>(record.fields.size()) + 1;
            if (cur.Peek() == '"') {
                const int startLine = cur.line;
                if (!ReadQuoted(cur, field)) {
                    AddError(errors, path, startLine, column, "quoted field is never closed");
                    records.push_back(std::move(record));
                    return records;
                }
                if (!cur.AtEnd() && cur.Peek() != ',' && cur.LineEndLength() == 0) {
                    AddError(errors, path, cur.line, column, "text after a closing quote");
                    while (!cur.AtEnd() && cur.Peek() != ',' && cur.LineEndLength() == 0) ++cur.pos;
                }
            } else {
                bool quoteSeen = false;
                while (!cur.AtEnd() && cur.Peek() != ',' && cur.LineEndLength() == 0) {
                    quoteSeen |= cur.Peek() == '"';
                    field += cur.Peek();
                    ++cur.pos;
                }
                if (quoteSeen) {
                    AddError(errors, path, cur.line, column,
                             "quote inside an unquoted field (quote the whole field and double "
                             "the inner quotes)");
                }
            }
            record.fields.push_back(std::move(field));
            if (cur.Peek() == ',' && !cur.AtEnd()) {
                ++cur.pos;
            } else {
                cur.pos += cur.LineEndLength();
                ++cur.line;
                recordDone = true;
            }
        }
        records.push_back(std::move(record));
    }
    return records;
}

std::string FormatCsvRecord(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += ',';
        const std::string& f = fields[i];
        if (f.find_first_of(",\"\r\n") == std::string::npos) {
            line += f;
            continue;
        }
        line += '"';
        for (char c : f) {
            if (c == '"') line += '"';
            line += c;
        }
        line += '"';
    }
    return line;
}

SheetReadResult ParseSheet(std::string_view text, const std::string& path) {
    SheetReadResult result;
    ExcelMediumData& data = result.data;
    data.path = path;
    data.excelName = std::filesystem::path(path).stem().string();
    data.className = data.excelName;

    std::vector<CsvRecord> records = ParseCsv(text, path, result.errors);
    if (records.size() < 3) {
        AddError(result.errors, path, 0, 0,
                 "needs three header rows: notes, field names, type keywords");
    }
    if (!result.errors.empty()) {
        data.isValid = false;
        return result;
    }

    const std::size_t columns = records[1].fields.size();
    for (int header : {0, 2}) {
        if (records[header].fields.size() != columns) {
            AddError(result.errors, path, records[header].line, 0,
                     "has " + std::to_string(records[header].fields.size()) +
                         " cells, the field-name row has " + std::to_string(columns));
        }
    }
    if (!result.errors.empty()) {
        data.isValid = false;
        return result;
    }
    data.propertyNodeArray = std::move(records[0].fields);
    data.propertyNameArray = std::move(records[1].fields);
    data.propertyTypeArray = std::move(records[2].fields);
    for (std::size_t c = 0; c < columns; ++c) {
        if (data.propertyNameArray[c].starts_with('#')) {
            data.annotationColList.push_back(static_cast<int>(c));
        }
    }
    for (std::size_t r = 3; r < records.size(); ++r) {
        std::vector<std::string>& cells = records[r].fields;
        const bool blank =
            std::all_of(cells.begin(), cells.end(), [](const std::string& c) { return c.empty(); });
        if (blank) cells.clear();
        if (!cells.empty() && cells[0].starts_with('#')) {
            data.annotationRowList.push_back(static_cast<int>(data.allRowItemList.size()));
        }
        data.rowLineList.push_back(records[r].line);
        data.allRowItemList.push_back(std::move(cells));
    }
    return result;
}

SheetReadResult ReadSheetFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        SheetReadResult result;
        result.data.path = path.string();
        result.data.isValid = false;
        result.errors.push_back({path.string(), 0, 0, "cannot open the sheet"});
        return result;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ParseSheet(text, path.string());
}
