/*
 * Builds asset URLs from table cells and reports those with no regular file under the loose
 * folder. Run visits the sheets one after another; each visitor forms its URLs with the asseturl
 * helpers and hands them to Need, which looks for the file and adds the report line. Need also
 * tests that pictures decode, and remembers across all sheets which ones it has tested. A damaged
 * picture is therefore reported once, at the first cell that names it, while a missing file is
 * reported each time it is asked for.
 */
#include "tools/validate/UrlChecks.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/config/CellScalars.h"
#include "tools/validate/AssetUrls.h"
#include "tools/validate/PackageChecks.h"

namespace {

using cellsyntax::ParseInt;

// Empty text gives no pieces, so the callers' loops skip a blank cell instead of asking for a URL
// without a name. The pieces are views and own no characters: the text must outlive them.
std::vector<std::string_view> Pieces(std::string_view text, char separator) {
    if (text.empty()) return {};
    return cellsyntax::Split(text, separator);
}

// Keeps references to the content and the report, so both must outlive the checker.
class UrlChecker {
  public:
    UrlChecker(const Content& content, const std::filesystem::path& data, Report& report)
        : c_(content), loose_(data / "Loose"), r_(report) {}

    void Run() {
        Maps();
        MoveAnimes();
        Slots();
        DressUps();
        People();
        PkLevels();
        Chats();
        Trophies();
    }

  private:
    // The kind is more than wording for the message: "picture" also turns on the decoding test,
    // while sounds and rigs need only be present. The row and column given are the ones the report
    // line points to.
    void Need(const ContentSheet& sheet, const ContentRow& row, std::string_view column,
              std::string_view kind, const std::string& url) {
        const std::filesystem::path file = loose_ / url;
        if (!std::filesystem::is_regular_file(file)) {
            r_.Add(sheet.name, row.line, column,
                   std::string(kind) + " " + url + " is not in " + loose_.string());
        } else if (kind == "picture" && checked_.insert(url).second) {
            // Reached only when the file exists and insert has just added its URL, so a picture
            // shared by many rows is decoded a single time.
            if (const std::string fault = PictureFault(file); !fault.empty()) {
                r_.Add(sheet.name, row.line, column, "picture " + url + " is damaged: " + fault);
            }
        }
    }

    void Maps() {
        const ContentSheet& s = c_["Map"];
        for (const ContentRow& row : s.rows) {
            const std::string_view country = s.Cell(row, "ChapterImgName");
            for (const char* state : {"_1", "_2"}) {
                Need(s, row, "ChapterImgName", "picture",
                     asseturl::Picture("bigmap", std::string(country) + state));
            }
            Need(s, row, "MapImgName", "picture",
                 asseturl::Picture("smallmap", s.Cell(row, "MapImgName")));
            // Each icon needs both states: "4_7" asks for 4_1, 4_2, 7_1 and 7_2.
            for (std::string_view icon : Pieces(s.Cell(row, "IconID"), '_')) {
                for (const char* state : {"_1", "_2"}) {
                    Need(s, row, "IconID", "picture",
                         asseturl::Picture("smallcityicon", std::string(icon) + state));
                }
            }
            // A piece of "-1" names no picture and is passed over; the other pieces are still
            // checked.
            for (std::string_view prize : Pieces(s.Cell(row, "UnlockTypeID"), '_')) {
                if (prize != "-1") {
                    Need(s, row, "UnlockTypeID", "picture", asseturl::Picture("smallmap", prize));
                }
            }
        }
    }

    void MoveAnimes() {
        const ContentSheet& s = c_["MoveAnime"];
        for (const ContentRow& row : s.rows) {
            Need(s, row, "ImgID", "picture",
                 asseturl::Picture("uichooseaction", "action" + std::string(s.Cell(row, "ImgID"))));
        }
        // The main menu's pose buttons play "interactive<id>" unless the pose always speaks.
        const ContentSheet& constants = c_["Constant"];
        const ContentRow* poses = constants.Find(9);
        if (poses == nullptr) return;
        const std::vector<std::string_view> parts = Pieces(constants.Cell(*poses, "Param1"), '&');
        // The pose ids are the second of exactly two parts: "a&3_5" gives poses 3 and 5. With any
        // other number of parts no pose sound is checked.
        if (parts.size() != 2) return;
        for (std::string_view id : Pieces(parts[1], '_')) {
            const ContentRow* anim = s.Find(id);
            // An unreadable ShowChance counts as 0, so the sound is required; from 100 up it is
            // not. A missing sound is reported at the constant's row, since that list is what
            // brings the pose into the menu.
            if (anim && ParseInt(s.Cell(*anim, "ShowChance")).value_or(0) < 100) {
                Need(constants, *poses, "Param1", "sound",
                     asseturl::Sound("interactive" + std::string(id)));
            }
        }
    }

    void Slots() {
        const ContentSheet& s = c_["Slot"];
        for (const ContentRow& row : s.rows) {
            // Slot id 3 named Hat needs the pictures 3_Hat and 3_Hat_sel.
            const std::string tab =
                std::string(s.Cell(row, "id")) + "_" + std::string(s.Cell(row, "SlotName"));
            Need(s, row, "SlotName", "picture", asseturl::Picture("thumb/DressType", tab));
            Need(s, row, "SlotName", "picture", asseturl::Picture("thumb/DressType", tab + "_sel"));
        }
    }

    void DressUps() {
        const ContentSheet& s = c_["DressUp"];
        const ContentSheet& slots = c_["Slot"];
        for (const ContentRow& row : s.rows) {
            const std::string_view slotId = s.Cell(row, "SlotID");
            // The thumbnail folder is made from the slot's id and name, so an item whose slot has
            // no row skips this check; its rigs are still checked below.
            if (const ContentRow* slot = slots.Find(slotId)) {
                const std::string folder = "thumb/" + std::string(slotId) + "_" +
                                           std::string(slots.Cell(*slot, "SlotName"));
                Need(s, row, "id", "picture", asseturl::Picture(folder, s.Cell(row, "id")));
            }
            // A body item dresses the rigs of its chain; any other item is a rig of its own.
            if (ParseInt(slotId) == 99) {
                // Ids that are not integers are skipped here, as no rig URL can be built from
                // them. A SlotID that does not parse never equals 99, so such an item is treated
                // as a rig of its own.
                for (std::string_view id : Pieces(s.Cell(row, "ChainDress"), '_')) {
                    if (auto rig = ParseInt(id))
                        Need(s, row, "ChainDress", "rig", asseturl::Rig(*rig));
                }
            } else if (auto rig = ParseInt(s.Cell(row, "id"))) {
                Need(s, row, "id", "rig", asseturl::Rig(*rig));
            }
        }
    }

    void People() {
        const ContentSheet& s = c_["People"];
        for (const ContentRow& row : s.rows) {
            // A Body that is not an integer gives no rig to look for and adds no line.
            if (auto rig = ParseInt(s.Cell(row, "Body")))
                Need(s, row, "Body", "rig", asseturl::Rig(*rig));
        }
    }

    void PkLevels() {
        const ContentSheet& s = c_["PKLevel"];
        for (const ContentRow& row : s.rows) {
            const std::vector<std::string_view> theme = Pieces(s.Cell(row, "TopicTheme"), '_');
            if (!theme.empty()) {
                // Only the first piece of the theme names a picture; the rest of the list is not
                // looked at.
                Need(s, row, "TopicTheme", "picture", asseturl::Picture("livesmicon", theme[0]));
            }
            Need(s, row, "BGM", "sound", asseturl::Sound(s.Cell(row, "BGM")));
            if (auto rig = ParseInt(s.Cell(row, "BgRig")))
                Need(s, row, "BgRig", "rig", asseturl::Rig(*rig));
            // One image name serves two folders, so a level can get two lines for the same cell.
            const std::string_view img = s.Cell(row, "Img");
            Need(s, row, "Img", "picture", asseturl::Picture("bgitem", img));
            Need(s, row, "Img", "picture", asseturl::Picture("choosecase", img));
        }
    }

    // Each speech line plays the voice sound named like its text term.
    void Chats() {
        const ContentSheet& s = c_["Chat"];
        for (const ContentRow& row : s.rows) {
            const std::vector<std::string_view> fields = Pieces(s.Cell(row, "Language"), '_');
            // The second piece is the sound name: "a_b_c" asks for b. A cell with fewer than two
            // pieces asks for no sound.
            if (fields.size() > 1) Need(s, row, "Language", "sound", asseturl::Sound(fields[1]));
        }
    }

    // The road draws an entry's banner in each of its states, named by the entry number; the
    // banner number the row names (when another) must exist as well.
    void Trophies() {
        const ContentSheet& s = c_["Trophy"];
        for (const ContentRow& row : s.rows) {
            std::set<int> numbers;
            for (const char* column : {"id", "ImageID"}) {
                const auto n = ParseInt(s.Cell(row, column));
                // The set belongs to one row and stops equal numbers from being checked twice: id
                // 4 with ImageID 4 needs three banners, id 4 with ImageID 7 needs six. As id comes
                // first, a shared number is reported under id.
                if (!n || !numbers.insert(*n).second) continue;
                for (const char* state : {"banner_lock_", "banner_unlock_", "banner_rec_"}) {
                    Need(s, row, column, "picture",
                         asseturl::Picture("uiroad", state + std::to_string(*n)));
                }
            }
        }
    }

    const Content& c_;
    std::filesystem::path loose_;
    Report& r_;
    std::set<std::string> checked_;  // pictures decoded once, however many rows name them
};

}  // namespace

// The checker lives for this one call, so each call starts with no pictures marked as tested.
void CheckUrls(const Content& content, const std::filesystem::path& dataFolder, Report& report) {
    UrlChecker(content, dataFolder, report).Run();
}
