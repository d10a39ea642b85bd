/*
 * Builds the text of one C++ header from a sheet record. FieldsOf turns the columns that are not
 * commented out into a field list, and SourceWriter goes over that list once for each part of the
 * output: the row struct, the table class and the asset-filling class. The first field is the row
 * id and is treated apart from the others. Field names, type names and headers go into the text as
 * they stand, so the sheet has to pass CheckSheet's identifier and keyword rules for the result to
 * compile.
 */
#include "tools/tablegen/ExcelCodeCreater.h"

#include <vector>

#include "tools/tablegen/TypeKeyword.h"

namespace {

// One field of the generated row class.
struct Field {
    std::string name;
    std::string getter;  // "Get" + name with its first letter in upper case
    std::string note;
    FieldType type;
};

// Changes ASCII letters only: "hp" becomes "Hp", while "Hp" and "_hp" stay as they are.
std::string UpperFirst(std::string name) {
    if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') {
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
    }
    return name;
}

// The value a getter answers for a missing row: zero, false, empty or none.
std::string DefaultOf(const std::string& type) {
    // The colours spell out all four components, so the answer does not depend on the default
    // values of the colour types. Other types are value-initialised, as in "int{}".
    if (type == "::Color") return "::Color{0, 0, 0, 0}";
    if (type == "::Color32") return "::Color32{0, 0, 0, 0}";
    return type + "{}";
}

// Notes become line comments; a backslash could splice a comment with the next line.
void AppendNote(std::string& out, const std::string& note, const std::string& indent) {
    std::string line;
    const auto flush = [&] {
        out += indent + "/// " + line + "\n";
        line.clear();
    };
    // A note may span several lines, and each needs its own comment marker or its text would be
    // compiled as code. Carriage returns are dropped, so "a\r\nb" gives two clean comment lines.
    for (char c : note) {
        if (c == '\n') {
            flush();
        } else if (c != '\r') {
            line += c == '\\' ? '/' : c;
        }
    }
    // The last line has no line feed after it, so it is written here.
    flush();
}

// Comment columns are left out, so an index into the result is not a sheet column: columns id,
// #memo, hp give fields 0 and 1. A column without a note gets an empty one, and a column without a
// type is looked up with an empty keyword.
std::vector<Field> FieldsOf(const ExcelMediumData& data) {
    std::vector<Field> fields;
    for (std::size_t c = 0; c < data.propertyNameArray.size(); ++c) {
        if (data.IsAnnotationCol(c)) continue;
        Field field;
        field.name = data.propertyNameArray[c];
        field.getter = "Get" + UpperFirst(field.name);
        field.note = c < data.propertyNodeArray.size() ? data.propertyNodeArray[c] : "";
        field.type =
            FieldTypeOf(c < data.propertyTypeArray.size() ? data.propertyTypeArray[c] : "");
        fields.push_back(std::move(field));
    }
    return fields;
}

// Collects the source in out_, line by line. Write appends without clearing out_, so one instance
// makes one source. The sheet record is held by reference and has to outlive the writer.
class SourceWriter {
  public:
    SourceWriter(const ExcelMediumData& data, std::vector<Field> fields)
        : data_(data), fields_(std::move(fields)) {
        item_ = data.className + "ExcelItem";
        table_ = data.className + "ExcelData";
        // Needs at least one field; CreateCodeStrByExcelData returns before this point when there
        // is none.
        const FieldType& idType = fields_.front().type;
        idKey_ = idType.cppType;
        // A string id is passed by const reference to spare a copy for each lookup, and an int id
        // by value as "int id".
        idParam_ = idType.kind == CellKind::String ? "const std::string& id" : idKey_ + " id";
    }

    std::string Write() {
        Line("/*Auto Create, Don't Edit !!!*/");
        Line("");
        Imports();
        Line("");
        // The order matters to the compiler: the table class holds a vector of the row struct, and
        // the assignment class uses both.
        if (data_.isCreateCSharp) {
            RowClass();
            Line("");
            TableClass();
            Line("");
        }
        if (data_.isCreateAssignment) {
            AssignmentClass();
            Line("");
        }
        return out_;
    }

  private:
    void Line(const std::string& text) { out_ += text + "\n"; }

    void Imports() {
        Line("#pragma once");
        Line("");
        Line("#include <cstddef>");
        Line("#include <string>");
        Line("#include <string_view>");
        Line("#include <unordered_map>");
        Line("#include <vector>");
        Line("");
        Line("#include \"game/config/CellTypes.h\"");
        Line("#include \"game/config/ExcelDataBase.h\"");
        Line("#include \"game/config/ExcelItemBase.h\"");
        Line("#include \"game/config/StringUtility.h\"");
        Line("#include \"game/config/TableAsset.h\"");
        for (const std::string& header : data_.includeList) Line("#include \"" + header + "\"");
        // The tool's header is included only under the same macro that guards the assignment
        // class, so a build without the macro does not need the tablegen folder.
        Line("#ifdef VORELLA_AUTHORING");
        Line("#include <filesystem>");
        Line("");
        Line("#include \"tools/tablegen/ExcelMediumData.h\"");
        Line("#endif");
    }

    void RowClass() {
        Line("// One row of the " + data_.excelName + " sheet.");
        Line("struct " + item_ + " : ExcelItemBase {");
        for (const Field& f : fields_) {
            if (!f.note.empty()) AppendNote(out_, f.note, "    ");
            // The braces give every member a defined value before a reader or parser fills it.
            Line("    " + f.type.cppType + " " + f.name + "{};");
        }
        Line("};");
    }

    void TableClass() {
        Line("class " + table_ + " : public ExcelDataBase<" + item_ + "> {");
        Line("public:");
        Line("    static constexpr std::string_view kSheetName = \"" + data_.excelName + "\";");
        Line("    static constexpr TableColumn kColumns[] = {");
        for (const Field& f : fields_) {
            Line("        {\"" + f.name + "\", \"" + f.type.cppType + "\"},");
        }
        Line("    };");
        Line("");
        Line("    std::vector<" + item_ + "> items;");
        Line("    std::unordered_map<" + idKey_ + ", const " + item_ + "*> itemDic;");
        Line("");
        Line("    // Indexes the rows by id; the first of rows sharing an id wins.");
        Line("    void Init() {");
        Line("        itemDic.clear();");
        // The index holds pointers into items, so Init has to run once the rows are in place, and
        // again after anything that resizes or reallocates items. emplace leaves an existing key
        // alone, which is what makes the first row win.
        Line("        for (const " + item_ + "& item : items) itemDic.emplace(item." +
             fields_.front().name + ", &item);");
        Line("    }");
        Line("");
        Line("    // The row with this id, or nullptr.");
        Line("    const " + item_ + "* Get" + item_ + "(" + idParam_ + ") const {");
        Line("        const auto it = itemDic.find(id);");
        Line("        return it == itemDic.end() ? nullptr : it->second;");
        Line("    }");
        // Starts at 1 because the id gets no getter: a caller needs the id to find the row in the
        // first place.
        for (std::size_t i = 1; i < fields_.size(); ++i) Getters(fields_[i]);
        Line("");
        Line("    void ReadRows(TableAssetReader& reader) {");
        // Every field takes at least one byte of the asset.
        Line("        items.assign(reader.ReadCount(" + std::to_string(fields_.size()) + "), " +
             item_ + "{});");
        Line("        for (" + item_ + "& item : items) {");
        for (const Field& f : fields_) Line("            reader.Read(item." + f.name + ");");
        Line("        }");
        Line("    }");
        Line("");
        Line("    void WriteRows(TableAssetWriter& writer) const {");
        Line("        writer.WriteCount(items.size());");
        Line("        for (const " + item_ + "& item : items) {");
        // WriteRows and ReadRows both follow the order of fields_, and no field name is written
        // between the values. Changing the order in one of them alone would put values into the
        // wrong fields.
        for (const Field& f : fields_) Line("            writer.Write(item." + f.name + ");");
        Line("        }");
        Line("    }");
        Line("};");
    }

    // Emits one overload per array level on top of the plain getter. A field hp of two levels gets
    // GetHp(id) for the whole array, GetHp(id, index) for one row and GetHp(id, index1, index2)
    // for one element; a plain field gets only the first.
    void Getters(const Field& f) {
        const std::string& type = f.type.cppType;
        const std::string row = "        const " + item_ + "* item = Get" + item_ + "(id);";
        Line("");
        Line("    " + type + " " + f.getter + "(" + idParam_ + ") const {");
        Line(row);
        Line("        return item != nullptr ? item->" + f.name + " : " + DefaultOf(type) + ";");
        Line("    }");
        if (f.type.levels == 0) return;

        const std::string indexed = f.type.IndexedType();
        Line("");
        Line("    " + indexed + " " + f.getter + "(" + idParam_ + ", int index) const {");
        Line(row);
        // The emitted tests run from left to right: row found, array present, index in range. Each
        // one makes the next legal to evaluate. With three elements, index 2 is answered from the
        // array, and 3 or -1 gives the default.
        Line("        if (item == nullptr || !item->" + f.name + " || index < 0 ||");
        Line("            static_cast<std::size_t>(index) >= item->" + f.name + "->size()) {");
        Line("            return " + DefaultOf(indexed) + ";");
        Line("        }");
        Line("        return (*item->" + f.name + ")[static_cast<std::size_t>(index)];");
        Line("    }");
        if (f.type.levels == 1) return;

        const std::string& element = f.type.elementType;
        Line("");
        Line("    " + element + " " + f.getter + "(" + idParam_ +
             ", int index1, int index2) const {");
        Line(row);
        Line("        if (item == nullptr || !item->" + f.name + " || index1 < 0 ||");
        Line("            static_cast<std::size_t>(index1) >= item->" + f.name + "->size()) {");
        Line("            return " + DefaultOf(element) + ";");
        Line("        }");
        // Each outer element wraps its inner array in a member named array, which can itself be
        // absent, so it is tested again before its size is read.
        Line("        const auto& inner = (*item->" + f.name +
             ")[static_cast<std::size_t>(index1)].array;");
        Line(
            "        if (!inner || index2 < 0 || static_cast<std::size_t>(index2) >= "
            "inner->size()) {");
        Line("            return " + DefaultOf(element) + ";");
        Line("        }");
        Line("        return (*inner)[static_cast<std::size_t>(index2)];");
        Line("    }");
    }

    void AssignmentClass() {
        Line("#ifdef VORELLA_AUTHORING");
        Line("class " + data_.className + "AssetAssignment {");
        Line("public:");
        Line(
            "    // Writes the table asset of the sheet's data rows, every cell through its "
            "parser.");
        Line("    // False, leaving any asset in place, when the sheet has no data rows.");
        Line("    static bool CreateAsset(const ExcelMediumData& excelMediumData,");
        Line("                            const std::filesystem::path& excelAssetPath) {");
        // The list already lacks empty and comment rows, so the table gets exactly one item for
        // each entry and index i means the same row in both.
        Line("        const auto allItemValueRowList = excelMediumData.GetAllRowItemDicList();");
        Line("        if (!allItemValueRowList || allItemValueRowList->empty()) return false;");
        Line("        " + table_ + " excelDataAsset;");
        Line("        excelDataAsset.items.resize(allItemValueRowList->size());");
        Line("        for (std::size_t i = 0; i < allItemValueRowList->size(); ++i) {");
        Line("            const ExcelRowItemDic& itemRowDic = (*allItemValueRowList)[i];");
        Line("            " + item_ + "& item = excelDataAsset.items[i];");
        for (const Field& f : fields_) {
            const std::string cell = "CellText(itemRowDic, \"" + f.name + "\")";
            // A type without a parser takes the cell text itself, copied into a string because
            // CellText returns only a view. For other types the parser's name is written as a
            // call. A cell the row lacks reaches either form as empty text.
            if (f.type.parser.empty()) {
                Line("            item." + f.name + " = std::string(" + cell + ");");
            } else {
                Line("            item." + f.name + " = " + f.type.parser + "(" + cell + ");");
            }
        }
        Line("        }");
        Line(
            "        return SaveTableAsset(excelDataAsset, excelAssetPath, "
            "excelMediumData.excelName);");
        Line("    }");
        Line("};");
        Line("#endif");
    }

    const ExcelMediumData& data_;
    std::vector<Field> fields_;
    std::string item_;
    std::string table_;
    std::string idKey_;
    std::string idParam_;
    std::string out_;
};

}  // namespace

std::optional<std::string> ExcelCodeCreater::CreateCodeStrByExcelData(
    const ExcelMediumData* excelMediumData) {
    if (excelMediumData == nullptr) return std::nullopt;
    std::vector<Field> fields = FieldsOf(*excelMediumData);
    // A sheet whose columns are all commented out has no id field to build the table on.
    if (fields.empty()) return std::nullopt;
    return SourceWriter(*excelMediumData, std::move(fields)).Write();
}
