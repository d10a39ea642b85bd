/*
 * Runs the content validator as a separate process and checks its exit code and the lines it
 * prints. The sample content must pass in silence; the other tests damage a private copy of it, or
 * give the tool a data folder with missing or broken files, and expect exit code 1 with lines that
 * name the place. All input travels through the disk, so each file has to be written and closed
 * before the tool starts. Tests compare the full output where it is known and search for a
 * substring where other lines may stand beside the expected one.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/BundleManifest.h"
#include "engine/assets/BundleWriter.h"
#include "engine/core/Csv.h"
#include "engine/render/Png.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// What one run of the tool left behind. An exit code of -1 means that it could not be started.
struct ToolRun {
    int exitCode = -1;
    std::vector<std::string> lines;

    // Matches any part of a line, so callers can leave out wording or paths they do not want to
    // pin down.
    bool Has(const std::string& text) const {
        for (const std::string& line : lines) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }
};

// `arguments` goes through the shell unquoted, so a space separates arguments. Standard error is
// merged into the output, and both arrive in `lines`.
ToolRun Validate(const std::string& arguments) {
    const std::string command = std::string(VORELLA_VALIDATE) + " " + arguments + " 2>&1";
    ToolRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    // Reached only after the pipe is drained, so the tool is never cut off while it still writes;
    // pclose then waits for it to end.
    run.exitCode = WEXITSTATUS(::pclose(pipe));
    std::istringstream in(output);
    // A final line break adds no empty entry, so a silent run gives an empty list.
    for (std::string line; std::getline(in, line);) run.lines.push_back(line);
    return run;
}

// Joins fields into one CSV record without a line end, the counterpart of eng::ParseCsv for
// writing a changed sheet back.
std::string CsvLine(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += ',';
        // Only a field with a comma, a quote or a line break needs quoting. The field a"b,c
        // becomes "a""b,c", while 1_2&3 stays as it is.
        if (fields[i].find_first_of(",\"\n") == std::string::npos) {
            line += fields[i];
            continue;
        }
        line += '"';
        for (char c : fields[i]) line += c == '"' ? std::string("\"\"") : std::string(1, c);
        line += '"';
    }
    return line;
}

// A copy of the valid sample content whose cells can be changed.
class ContentCopy {
  public:
    // The folder's contents are copied straight into the temporary folder, so the sheets lie in
    // its "tables" subfolder. A failed copy throws, which fails the test before the tool runs.
    ContentCopy() { fs::copy(VORELLA_VALIDATE_CONTENT, dir_.path(), fs::copy_options::recursive); }
    std::string folder() const { return dir_.path().string(); }

    // Sets the cell of `column` in the row whose id is `id`.
    void Set(const std::string& sheet, const std::string& id, const std::string& column,
             const std::string& value) {
        // The whole sheet is parsed and written again, rather than patched as text, so that the
        // new value may be longer, shorter or in need of quotes.
        const fs::path file = dir_.path() / "tables" / (sheet + ".csv");
        std::ifstream in(file);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        std::vector<eng::CsvRow> records;
        // An ASSERT leaves only this function: the test is marked as failed, but the caller
        // carries on with its next statement.
        ASSERT_EQ(eng::ParseCsv(text, records), "");
        // Record 0 holds the notes, 1 the field names and 2 the type keywords; rows with ids start
        // at 3.
        const std::vector<std::string>& names = records[1].cells;
        // For an unknown column, `col` equals the number of names, which the next check rejects
        // before it is used as an index.
        const auto col = std::find(names.begin(), names.end(), column) - names.begin();
        ASSERT_LT(static_cast<std::size_t>(col), names.size()) << column;
        bool found = false;
        for (std::size_t r = 3; r < records.size(); ++r) {
            if (records[r].cells[0] == id) {
                // The id column can be changed too. The comparison has already been made, so the
                // row is still found by its old id.
                records[r].cells[col] = value;
                found = true;
            }
        }
        // An unknown id stops here, before the file is truncated, and leaves the sheet as it was.
        ASSERT_TRUE(found) << sheet << " " << id;
        std::ofstream out(file, std::ios::trunc);
        for (const eng::CsvRow& record : records) out << CsvLine(record.cells) << '\n';
    }

    // Replaces the whole file, header included, so a test's line numbers depend on its own text
    // alone.
    void WriteTerms(const std::string& text) const {
        std::ofstream(dir_.path() / "terms.csv", std::ios::trunc) << text;
    }

  private:
    // Owns the copy on disk, which is deleted with this object; a path from folder() must not be
    // used after that.
    test::TempDir dir_;
};

TEST(Validate, AcceptsTheSampleContent) {
    const ToolRun run = Validate(VORELLA_VALIDATE_CONTENT);
    EXPECT_EQ(run.exitCode, 0);
    // The message is evaluated only on failure, when the list has a first line to show.
    EXPECT_TRUE(run.lines.empty()) << run.lines.front();
}

TEST(Validate, NamesTheOneBrokenReference) {
    ContentCopy copy;
    copy.Set("PKLevel", "1", "DressupID",
             "999999_100002_100003&101001_101002_101003&100004_100005_100006");
    const ToolRun run = Validate(copy.folder());
    EXPECT_EQ(run.exitCode, 1);
    // Equality, not a search: one bad id among the nine must give exactly one line. The row with
    // id 1 comes right after the three header rows, hence "PKLevel 4".
    EXPECT_EQ(run.lines, std::vector<std::string>{
                             "PKLevel 4 DressupID: dress item 999999 has no DressUp row"});
}

// Each case changes one cell of a fresh copy and names a line that the tool must print for it.
TEST(Validate, ReportsEachKindOfBrokenExpectation) {
    struct Case {
        const char* sheet;
        const char* id;
        const char* column;
        const char* value;
        const char* expected;
    };
    // An expected text starts with sheet, line and column name, with "-" for the line when a row
    // is absent. The TitleID case instead has the file:line:column form of a sheet fault. Setting
    // constant 10 to 2 appears three times because that one change leaves rows missing in three
    // sheets. Cases that change an id break a sequence: renaming 43 to 44 leaves no row 43.
    const Case cases[] = {
        {"PKLevel", "1001", "RandomID", "100001_100002&101001_101002_101003&100004_100005_100006",
         "PKLevel 8 RandomID: pool \"100001_100002\" needs three or more item ids"},
        {"PKLevel", "2", "CharacterID", "10000_10077",
         "PKLevel 5 CharacterID: people 10077 has no People row"},
        {"PKLevel", "3", "Bubble", "200_999",
         "PKLevel 6 Bubble: animation 999 has no MoveAnime row"},
        {"PKLevel", "4", "UnlockItem", "101002_50",
         "PKLevel 7 UnlockItem: \"101002_50\" holds 2 values, needs 3"},
        {"Constant", "10", "Param1", "2",
         "Map - id: no row 2 for case 2 (constant 10 is the last)"},
        {"Constant", "10", "Param1", "2", "PKLevel - id: no row 8 for sub-case 8"},
        {"Constant", "10", "Param1", "2", "Rank - id: no row 9 for sub-case 9"},
        {"Constant", "7", "Param1", "ten", "Constant 8 Param1: \"ten\" is not an integer"},
        {"Constant", "16", "Param1", "99_150", "Constant 16 Param1: slot 150 has no Slot row"},
        {"Constant", "18", "Param1", "11_12",
         "Constant 18 Param1: animation 12 has no MoveAnime row"},
        {"Constant", "1", "Param1", "101003_7",
         "Constant 4 Param1: dress item 7 has no DressUp row"},
        {"default_language", "43", "id", "44",
         "default_language - id: no row 43 for device language value 42"},
        {"Map", "1", "PlanePosition", "1_2&3_4",
         "Map 4 PlanePosition: needs 8 points x_y joined by \"&\""},
        {"Map", "1", "UnlockTypeID", "-1_-1_-1_5",
         "Map 4 UnlockTypeID: dress item 5 has no DressUp row"},
        {"DressUp", "100001", "SlotID", "120", "DressUp 5 SlotID: slot 120 has no Slot row"},
        {"DressUp", "99001", "ChainDress", "99001_99002",
         "DressUp 4 ChainDress: dress item 99002 has no DressUp row"},
        {"Slot", "100", "DefaultItem", "100001&100099",
         "Slot 5 DefaultItem: dress item 100099 has no DressUp row"},
        {"People", "10001", "InitialDressUp", "99_99001&113_-1",
         "People 5 InitialDressUp: slot 113 has no Slot row"},
        {"MoveAnime", "1", "ChatID", "3001_3009", "MoveAnime 4 ChatID: chat 3009 has no Chat row"},
        {"RandomFans", "2", "Fans", "50",
         "RandomFans 5 Fans: thresholds must ascend: 50 follows 100"},
        {"RandomFans", "3", "Fans", "500",
         "RandomFans 6 Fans: the last threshold 500 must exceed the fans of a flawless career"},
        {"Color", "2", "Color", "E3B48", "Color 5 Color: \"E3B48\" is not a colour RRGGBB"},
        {"PKLevel", "1", "TitleID", "abc", "PKLevel.csv:4:4: TitleID: \"abc\" is not an integer"},
        {"DressShop", "1", "PeopleID", "20077",
         "DressShop 4 PeopleID: suit 20077 has no People row"},
        {"DressShop", "1", "Price", "-5", "DressShop 4 Price: \"-5\" is not a price >= 0"},
        {"DressShop", "1", "NameID", "9799",
         "DressShop 4 NameID: term \"9799\" is not in terms.csv"},
        {"PKLevel", "4", "id", "600",
         "PKLevel 7 id: sub-case 600 lies in 501-1000, neither a sub-case of the career nor a "
         "special case"},
        {"Trophy", "3", "PeopleID", "20003", "Trophy 6 PeopleID: suit 20003 has no People row"},
        {"Trophy", "4", "FanRec", "15", "Trophy 7 FanRec: thresholds must ascend: 15 follows 30"},
        {"Trophy", "10", "FanRec", "99999999",
         "Trophy 13 FanRec: 99999999 is more than a flawless career reaches"},
        {"Trophy", "2", "id", "11",
         "Trophy 5 id: entries must be numbered 1 to 10 in order; expected 2"},
    };
    // One change may bring further lines, so the expected one is searched for and the rest are
    // ignored.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Made anew for each case, so that changes do not add up, and deleted at the end of the
        // turn.
        ContentCopy copy;
        copy.Set(c.sheet, c.id, c.column, c.value);
        const ToolRun run = Validate(copy.folder());
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.Has(c.expected)) << (run.lines.empty() ? "(no output)" : run.lines[0]);
    }
}

// Every term needs a text in every language of the header: an empty cell and a short row are
// each named by line, language and key; comment and key-less rows need none.
TEST(Validate, NamesEveryTermTextMissingInALanguage) {
    // Only terms.csv is replaced in this copy; the sheets keep their valid content.
    ContentCopy copy;
    copy.WriteTerms(
        "Key,English [en],한국어 [ko],Русский\n"
        "9711,Street Pop,스트리트 팝,Уличный поп\n"
        "9712,Candy Idol,,Конфетный айдол\n"
        "# a note,,,\n"
        ",,,\n"
        "9713,Moonlight Gala\n");
    const ToolRun run = Validate(copy.folder());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.lines,
              (std::vector<std::string>{"terms 3 ko: term \"9712\" has no text in 한국어 [ko]",
                                        "terms 6 ko: term \"9713\" has no text in 한국어 [ko]",
                                        "terms 6 Русский: term \"9713\" has no text in Русский"}));

    copy.WriteTerms("Key,English [en]\n9711,\"Street Pop\n");
    const ToolRun unread = Validate(copy.folder());
    EXPECT_EQ(unread.exitCode, 1);
    EXPECT_TRUE(
        unread.Has("terms - -: terms.csv does not read: line 2: a quoted field is not closed"))
        << (unread.lines.empty() ? "(no output)" : unread.lines[0]);
}

TEST(Validate, FindsEveryUrlTheTablesNameInTheLooseTree) {
    // An empty data folder makes each address that the tables lead to come out as missing, so the
    // output serves as the list of files to create below.
    test::TempDir data;
    const ToolRun missing =
        Validate(std::string(VORELLA_VALIDATE_CONTENT) + " --data " + data.str());
    EXPECT_EQ(missing.exitCode, 1);
    // A selection of pictures, rigs and sounds from different folders, not the full list.
    for (const char* url :
         {"picture Assets/Vorella/DynamicUI/bigmap/country1_2.png",
          "picture Assets/Vorella/DynamicUI/smallcityicon/cafe_1.png",
          "picture Assets/Vorella/DynamicUI/smallmap/101002.png",
          "picture Assets/Vorella/DynamicUI/thumb/100_Hair/100001.png",
          "picture Assets/Vorella/DynamicUI/thumb/DressType/100_Hair_sel.png",
          "picture Assets/Vorella/DynamicUI/uichooseaction/action2.png",
          "picture Assets/Vorella/DynamicUI/livesmicon/live1.png",
          "picture Assets/Vorella/DynamicUI/choosecase/1.png",
          "picture Assets/Vorella/DynamicUI/uiroad/banner_lock_1.png",
          "picture Assets/Vorella/DynamicUI/uiroad/banner_rec_10.png",
          "rig Assets/Vorella/Rig/152000101/magic.rig.json",
          "rig Assets/Vorella/Rig/500001/magic.rig.json",
          "rig Assets/Vorella/Rig/101004/magic.rig.json", "sound Assets/Vorella/Sound/bgm_pk1.mp3",
          "sound Assets/Vorella/Sound/3002.mp3", "sound Assets/Vorella/Sound/interactive1.mp3"}) {
        EXPECT_TRUE(missing.Has(url)) << url;
    }
    EXPECT_TRUE(missing.Has("AssetBundle/Android/Android: ")) << "the package is opened too";
    // Lay out every url reported (pictures that decode) and a package; then nothing is missing.
    for (const std::string& line : missing.lines) {
        // The line about the package names no loose file; the manifest written after the loop
        // settles it.
        if (line.find("AssetBundle/Android/Android") != std::string::npos) continue;
        // The address lies between these two marks. `start` is at the space before it, so the text
        // begins at start + 1 and is end - start - 1 characters long: with marks at 10 and 23,
        // that is 12 characters from 11.
        const std::size_t start = line.find(" Assets/");
        const std::size_t end = line.find(" is not in ");
        ASSERT_TRUE(start != std::string::npos && end != std::string::npos) << line;
        const fs::path file = data.path() / "Loose" / line.substr(start + 1, end - start - 1);
        fs::create_directories(file.parent_path());
        // The kind of file follows the first colon and space. A picture has to decode, so it gets
        // a real 1x1 PNG; for a rig or a sound it is enough here that the file exists.
        if (line.compare(line.find(": ") + 2, 8, "picture ") == 0) {
            ASSERT_EQ(eng::WritePng(eng::Bitmap{1, 1, {9, 9, 9, 255}}, file.string()), "");
        } else {
            std::ofstream(file) << "x";
        }
    }
    // An empty manifest is a valid package that lists no bundles, so nothing more has to be
    // opened.
    eng::BundleManifestWriter().WriteFile(data.path() / "AssetBundle/Android/Android");
    const ToolRun complete =
        Validate(std::string(VORELLA_VALIDATE_CONTENT) + " --data " + data.str());
    // A clean result also shows that the first run had reported everything missing at once, since
    // only the reported files were created.
    EXPECT_EQ(complete.exitCode, 0);
    EXPECT_TRUE(complete.lines.empty()) << complete.lines.front();
}

// The package is opened the way the game opens it: a bundle that is missing or damaged, and a
// picture that does not decode (in a bundle or in the loose tree), each give a line.
TEST(Validate, OpensEveryBundleAndDecodesEveryPictureOfThePackage) {
    test::TempDir data;
    const fs::path android = data.path() / "AssetBundle/Android";
    // Three bytes that cannot be a PNG. The bundle around them is intact, so the fault must be
    // found by decoding the picture inside it.
    const std::vector<std::uint8_t> notPng = {'x', 'y', 'z'};
    eng::BundleWriter pictures;
    pictures.Add("Assets/Vorella/DynamicUI/broken.png", eng::AssetKind::Texture, notPng);
    pictures.WriteFile(android / "pictures.ab");
    eng::BundleWriter flipped;
    flipped.Add("Assets/Vorella/Templates/A.json", eng::AssetKind::TextAsset, std::string("{}"));
    std::vector<std::uint8_t> bytes = flipped.ToBytes();
    // Exclusive or flips one bit whatever the byte holds, so the bundle is certain to differ from
    // what the writer produced.
    bytes[bytes.size() - 1] ^= 0x04;
    std::ofstream(android / "flipped.ab", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    eng::BundleManifestWriter manifest;
    // The manifest names three bundles: one that opens, one that is damaged, and gone.ab, which is
    // not written at all.
    for (const char* name : {"pictures.ab", "flipped.ab", "gone.ab"}) manifest.Add(name);
    manifest.WriteFile(android / "Android");
    const fs::path loose = data.path() / "Loose/Assets/Vorella/DynamicUI/bigmap/country1_2.png";
    fs::create_directories(loose.parent_path());
    // This address is one the tables ask for, so the file is found and must be reported as
    // damaged, not as missing.
    std::ofstream(loose) << "not a picture";

    const ToolRun run = Validate(std::string(VORELLA_VALIDATE_CONTENT) + " --data " + data.str());
    EXPECT_EQ(run.exitCode, 1);
    // The other loose files are absent and give lines of their own, so the four faults are
    // searched for. The first three texts end at the colon, which leaves the wording of the reason
    // open.
    EXPECT_TRUE(run.Has("pictures.ab, picture Assets/Vorella/DynamicUI/broken.png: "));
    EXPECT_TRUE(run.Has("bundle " + (android / "flipped.ab").string() + ": "));
    EXPECT_TRUE(run.Has("bundle " + (android / "gone.ab").string() + ": "));
    EXPECT_TRUE(run.Has("picture Assets/Vorella/DynamicUI/bigmap/country1_2.png is damaged"));
}

}  // namespace
