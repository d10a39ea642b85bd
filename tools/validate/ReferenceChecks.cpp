/*
 * Cross-checks the loaded sheets: ids must have a row in the sheet they point to, list cells must
 * have the expected shape, and some values must keep an order or a limit. CheckReferences runs a
 * Checker, whose methods each take one subject, split its cells with IntList or Pieces and send
 * findings to the Report. Sheets that did not load are passed over, since Content keeps their
 * faults. Constant 10, the last case, sets how many cities and sub-cases are required, and
 * FlawlessCareerFans supplies the upper bound for the fan thresholds.
 */
#include "tools/validate/ReferenceChecks.h"

#include <algorithm>
#include <optional>
#include <set>

#include "engine/i18n/DeviceLanguage.h"
#include "game/config/Career.h"
#include "game/config/CellScalars.h"

namespace {

// The device languages run from 0 to the last value, Vietnamese; the table is keyed by value + 1.
constexpr int kDeviceLanguageCount = static_cast<int>(eng::DeviceLanguage::Vietnamese) + 1;
using Career::kLastSubCase;
using Career::kSpecialCases;
using Career::kSubCasesPerCity;
constexpr std::size_t kRoadEntries = 10;
constexpr int kPlayerPeople = 10000;
// The bonus a player gets per pick after a lost show.
constexpr int kLosingBonus = 5;
// Constants the game reads, and those of them read as one integer.
constexpr int kReadConstants[] = {1, 2, 4, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19};
// These must also stand in kReadConstants: the integer check passes over a missing row and relies
// on the other list to report it.
constexpr int kIntegerConstants[] = {4, 6, 7, 10, 12, 13};

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// The integers of a list cell; empty text is the empty list; nothing when a piece is not one.
std::optional<std::vector<int>> IntList(std::string_view text, char separator) {
    // An empty vector and no value mean different things to the callers: the first is a valid list
    // without entries, the second a malformed cell.
    std::vector<int> values;
    if (text.empty()) return values;
    for (std::string_view piece : cellsyntax::Split(text, separator)) {
        const std::optional<int> value = cellsyntax::ParseInt(piece);
        if (!value) return std::nullopt;
        values.push_back(*value);
    }
    return values;
}

std::vector<std::string_view> Pieces(std::string_view text, char separator) {
    // Handled before Split so that an empty cell counts as no pieces, which the size checks of the
    // callers rely on. The results are views, so the cell's text must outlive them.
    if (text.empty()) return {};
    return cellsyntax::Split(text, separator);
}

class Checker {
  public:
    // Both are kept as references and must outlive the checker. The content is only read; the
    // report is the one thing that changes.
    Checker(const Content& content, Report& report) : c_(content), r_(report) {}

    void Run() {
        // The methods do not depend on each other's results, so this order only decides the order
        // of the report.
        Languages();
        Constants();
        Maps();
        SubCases();
        PkLevels();
        People();
        DressUps();
        Slots();
        MoveAnimes();
        Chats();
        Comments();
        RandomNames();
        RandomFans();
        Colors();
        DressShops();
        Trophies();
    }

  private:
    const ContentSheet& S(std::string_view name) const { return c_[name]; }

    void Add(const ContentSheet& sheet, const ContentRow* row, std::string_view column,
             const std::string& what) {
        r_.Add(sheet.name, row ? row->line : 0, column, what);
    }

    // Reports `id` when `target` has no row for it. Unloaded sheets report their own faults.
    void Ref(const ContentSheet& from, const ContentRow& row, std::string_view column,
             std::string_view target, int id, std::string_view what) {
        const ContentSheet& to = S(target);
        // The fault is placed on the row that holds the id, not on the target sheet. Without the
        // `loaded` test, one sheet that failed to load would make every id pointing to it look
        // wrong.
        if (to.loaded && !to.Has(id)) {
            Add(from, &row, column,
                std::string(what) + " " + std::to_string(id) + " has no " + to.name + " row");
        }
    }

    void Refs(const ContentSheet& from, const ContentRow& row, std::string_view column,
              std::string_view target, const std::vector<int>& ids, std::string_view what) {
        for (int id : ids) Ref(from, row, column, target, id, what);
    }

    // The integers of a list cell, reported when malformed or not `count` long (-1: any).
    std::optional<std::vector<int>> Ints(const ContentSheet& sheet, const ContentRow& row,
                                         std::string_view column, char separator, int count = -1) {
        const std::string_view text = sheet.Cell(row, column);
        std::optional<std::vector<int>> values = IntList(text, separator);
        if (!values) {
            Add(sheet, &row, column,
                Quoted(text) + " is not a list of integers joined by \"" + separator + "\"");
        } else if (count >= 0 && static_cast<int>(values->size()) != count) {
            Add(sheet, &row, column,
                Quoted(text) + " holds " + std::to_string(values->size()) + " values, needs " +
                    std::to_string(count));
            // A list of the wrong length is withheld, so callers that gave a count can index the
            // result without testing its size.
            values.reset();
        }
        return values;
    }

    void NeedRow(std::string_view sheet, int id, const std::string& why) {
        const ContentSheet& s = S(sheet);
        // `why` is appended directly after the id, so callers begin it with a space or a colon.
        if (s.loaded && !s.Has(id)) Add(s, nullptr, "id", "no row " + std::to_string(id) + why);
    }

    // --- constants ---
    const ContentRow* Constant(int id) const {
        const ContentSheet& s = S("Constant");
        // Null means either an unloaded sheet or an absent row. Callers skip both quietly, because
        // Constants reports the absent rows through kReadConstants.
        return s.loaded ? s.Find(id) : nullptr;
    }

    int LastCase() const {
        const ContentRow* row = Constant(10);
        if (row == nullptr) return 0;
        // A missing, unreadable or negative value becomes 0, so the loops that run from 1 to the
        // last case do nothing.
        return std::max(0, cellsyntax::ParseInt(S("Constant").Cell(*row, "Param1")).value_or(0));
    }

    void Languages() {
        for (int value = 0; value < kDeviceLanguageCount; ++value) {
            // The key is shifted by one: device language value 0 needs row 1.
            NeedRow("default_language", value + 1,
                    " for device language value " + std::to_string(value));
        }
    }

    void Constants() {
        const ContentSheet& s = S("Constant");
        if (!s.loaded) return;
        for (int id : kReadConstants) NeedRow("Constant", id, ": the game reads this parameter");
        for (int id : kIntegerConstants) {
            const ContentRow* row = s.Find(id);
            if (row && !cellsyntax::ParseInt(s.Cell(*row, "Param1"))) {
                Add(s, row, "Param1", Quoted(s.Cell(*row, "Param1")) + " is not an integer");
            }
        }
        // LastCase turns unreadable text into 0, so such a cell gets this line in addition to the
        // integer fault above.
        if (const ContentRow* row = Constant(10); row && LastCase() < 1) {
            Add(s, row, "Param1", "the last case must be 1 or more");
        }
        if (const ContentRow* row = Constant(1)) {
            if (auto ids = Ints(s, *row, "Param1", '_'))
                Refs(s, *row, "Param1", "DressUp", *ids, "dress item");
        }
        if (const ContentRow* row = Constant(2)) {
            const std::vector<std::string_view> parts = Pieces(s.Cell(*row, "Param1"), '_');
            // Exactly one "_" is needed, as in "name_3". The size is tested first, so the parts
            // are only indexed when both exist.
            if (parts.size() != 2 || parts[0].empty() || !cellsyntax::ParseInt(parts[1])) {
                Add(s, row, "Param1", "needs a name and an avatar number joined by \"_\"");
            }
        }
        if (const ContentRow* row = Constant(4)) {
            // Text that is no integer is passed over here, as the loop over kIntegerConstants has
            // already reported it.
            if (auto id = cellsyntax::ParseInt(s.Cell(*row, "Param1"))) {
                Ref(s, *row, "Param1", "People", *id, "people");
            }
        }
        if (const ContentRow* row = Constant(8)) {
            // Ints accepts an empty cell when no count is given, so the empty list needs its own
            // test.
            if (auto delays = Ints(s, *row, "Param1", '_'); delays && delays->empty()) {
                Add(s, row, "Param1", "needs at least one delay");
            }
        }
        if (const ContentRow* row = Constant(9)) {
            const std::vector<std::string_view> parts = Pieces(s.Cell(*row, "Param1"), '&');
            // For "0&101_102" the default pose is 0 and the animation ids are 101 and 102. Without
            // exactly two parts `poses` is empty, and the test below then stops before it reads
            // parts[0].
            const auto poses = parts.size() == 2 ? IntList(parts[1], '_') : std::nullopt;
            if (!poses || poses->empty() || !cellsyntax::ParseInt(parts[0])) {
                Add(s, row, "Param1",
                    "needs the default pose and the pose animation ids: n&id_id...");
            } else {
                Refs(s, *row, "Param1", "MoveAnime", *poses, "animation");
            }
        }
        for (int id : {14, 15, 16, 17}) {
            if (const ContentRow* row = Constant(id)) {
                if (auto slots = Ints(s, *row, "Param1", '_'))
                    Refs(s, *row, "Param1", "Slot", *slots, "slot");
            }
        }
        if (const ContentRow* row = Constant(18)) {
            if (auto ids = Ints(s, *row, "Param1", '_'))
                Refs(s, *row, "Param1", "MoveAnime", *ids, "animation");
        }
        // Only an empty cell is a fault here; the entries themselves are not examined.
        if (const ContentRow* row = Constant(19); row && s.Cell(*row, "Param1").empty()) {
            Add(s, row, "Param1", "needs one entry per photo background");
        }
    }

    // --- the career ---
    void Maps() {
        const ContentSheet& s = S("Map");
        if (!s.loaded) return;
        // Only the cities up to the last case are checked; rows beyond it are left alone.
        for (int city = 1; city <= LastCase(); ++city) {
            const ContentRow* row = s.Find(city);
            if (row == nullptr) {
                Add(s, nullptr, "id",
                    "no row " + std::to_string(city) + " for case " + std::to_string(city) +
                        " (constant 10 is the last)");
                continue;
            }
            if (auto subCases = Ints(s, *row, "LevelID", '_', kSubCasesPerCity)) {
                Refs(s, *row, "LevelID", "PKLevel", *subCases, "sub-case");
            }
            for (std::string_view column : {"IconID", "IconNameID", "UnlockTypeID"}) {
                // Split as text first, because IconID need not hold numbers. "a__c_d" has four
                // pieces but still fails, as the second one is empty.
                const std::vector<std::string_view> parts = Pieces(s.Cell(*row, column), '_');
                const bool named = std::none_of(parts.begin(), parts.end(),
                                                [](std::string_view p) { return p.empty(); });
                if (parts.size() != kSubCasesPerCity || !named) {
                    Add(s, row, column, "needs one entry per sub-case (4) joined by \"_\"");
                }
            }
            // Called only for its report of entries that are not integers. No count is passed,
            // since the loop above has already checked the number of entries.
            Ints(s, *row, "IconNameID", '_');
            if (auto prizes = Ints(s, *row, "UnlockTypeID", '_')) {
                for (int id : *prizes) {
                    // An entry of -1 points to no dress item, so it is not looked up.
                    if (id != -1) Ref(s, *row, "UnlockTypeID", "DressUp", id, "dress item");
                }
            }
            Points(s, *row, "Position", kSubCasesPerCity);
            Points(s, *row, "PlanePosition", 8);
        }
    }

    void Points(const ContentSheet& s, const ContentRow& row, std::string_view column, int count) {
        const std::vector<std::string_view> points = Pieces(s.Cell(row, column), '&');
        // With a count of 2, "10_20&30_40" passes, while "10_20&30" fails at the second point. The
        // column gets one line however many points are malformed, and an empty cell fails as
        // holding none.
        bool ok = static_cast<int>(points.size()) == count;
        for (std::string_view point : points) {
            const auto xy = IntList(point, '_');
            ok = ok && xy && xy->size() == 2;
        }
        if (!ok) {
            Add(s, &row, column, "needs " + std::to_string(count) + " points x_y joined by \"&\"");
        }
    }

    // Every sub-case the player can reach needs a show (PKLevel) and a rank (Rank).
    void SubCases() {
        const int last = LastCase();
        // The special cases need both a show and a rank whatever the last case is. Sets merge
        // numbers that come from both sources, so each missing row is reported once.
        std::set<int> shows(std::begin(kSpecialCases), std::end(kSpecialCases));
        std::set<int> ranks = shows;
        for (int n = 1; n <= std::min(kSubCasesPerCity * last, kLastSubCase); ++n) shows.insert(n);
        // After the last city's fourth win the counter points one past it, up to the cap.
        for (int n = 1; n <= std::min(kSubCasesPerCity * last + 1, kLastSubCase); ++n) {
            ranks.insert(n);
        }
        for (int n : shows) NeedRow("PKLevel", n, " for sub-case " + std::to_string(n));
        for (int n : ranks) NeedRow("Rank", n, " for sub-case " + std::to_string(n));
    }

    void PkLevels() {
        const ContentSheet& s = S("PKLevel");
        if (!s.loaded) return;
        for (const ContentRow& row : s.rows) {
            // Special cases count as played outside the career, yet only those above 1000 are
            // never recorded as passed: a row in between would count as a stop of the city.
            if (const auto id = cellsyntax::ParseInt(s.Cell(row, "id"));
                id && *id > Career::kSpecialCaseAbove && *id <= Career::kUnrecordedCaseAbove) {
                Add(s, &row, "id",
                    "sub-case " + std::to_string(*id) + " lies in 501-1000, neither a sub-case " +
                        "of the career nor a special case");
            }
            const std::vector<std::string_view> theme = Pieces(s.Cell(row, "TopicTheme"), '_');
            // The first part is free text but must not be empty; the other two must be integers.
            // The size test comes first so that no missing part is read.
            if (theme.size() != 3 || theme[0].empty() || !cellsyntax::ParseInt(theme[1]) ||
                !cellsyntax::ParseInt(theme[2])) {
                Add(s, &row, "TopicTheme", "needs icon_caseterm_headterm");
            }
            if (auto people = Ints(s, row, "CharacterID", '_', 2)) {
                Refs(s, row, "CharacterID", "People", *people, "people");
            }
            // "&" separates the turns and "_" the items of a turn: "1_2_3&4_5_6" is two turns of
            // three items, and RandomID must then hold two pools.
            const std::vector<std::string_view> turns = Pieces(s.Cell(row, "DressupID"), '&');
            if (turns.empty()) Add(s, &row, "DressupID", "a show needs at least one turn");
            for (std::string_view turn : turns) {
                const auto ids = IntList(turn, '_');
                if (!ids || ids->size() != 3) {
                    Add(s, &row, "DressupID", "turn " + Quoted(turn) + " needs three item ids");
                } else {
                    Refs(s, row, "DressupID", "DressUp", *ids, "dress item");
                }
            }
            const std::vector<std::string_view> pools = Pieces(s.Cell(row, "RandomID"), '&');
            // A differing count does not end the check; the pools that are there are still
            // examined below.
            if (pools.size() != turns.size()) {
                Add(s, &row, "RandomID",
                    "holds " + std::to_string(pools.size()) + " pools for " +
                        std::to_string(turns.size()) + " turns");
            }
            for (std::string_view pool : pools) {
                const auto ids = IntList(pool, '_');
                if (!ids || ids->size() < 3) {
                    Add(s, &row, "RandomID",
                        "pool " + Quoted(pool) + " needs three or more item ids");
                } else {
                    Refs(s, row, "RandomID", "DressUp", *ids, "dress item");
                }
            }
            if (auto prize = Ints(s, row, "UnlockItem", '_', 3)) {
                // Only the first of the three values is an item id. The other two are checked for
                // being integers and no more.
                Ref(s, row, "UnlockItem", "DressUp", (*prize)[0], "dress item");
            }
            // A cell that does not parse is passed over without a line here.
            if (auto pool = cellsyntax::ParseInt(s.Cell(row, "Comment"))) {
                Ref(s, row, "Comment", "Comment", *pool, "comment pool");
            }
            if (auto ids = Ints(s, row, "Animation", '_'))
                Refs(s, row, "Animation", "MoveAnime", *ids, "animation");
            if (auto ids = Ints(s, row, "Bubble", '_', 2))
                Refs(s, row, "Bubble", "MoveAnime", *ids, "animation");
        }
    }

    // --- characters and the wardrobe ---
    void People() {
        const ContentSheet& s = S("People");
        if (!s.loaded) return;
        NeedRow("People", kPlayerPeople, ": the player's streamer");
        // The suits of the DressUp sheet are checked here because they point to people. The faults
        // are still placed on the DressUp rows.
        const ContentSheet& dress = S("DressUp");
        if (dress.loaded) {
            for (const ContentRow& row : dress.rows) {
                // Suit 0 refers to nobody and is skipped, and a cell that does not parse is
                // treated the same way.
                const int suit = cellsyntax::ParseInt(dress.Cell(row, "SuitID")).value_or(0);
                if (suit != 0) Ref(dress, row, "SuitID", "People", suit, "suit (people)");
            }
        }
        for (const ContentRow& row : s.rows) {
            if (auto anim = cellsyntax::ParseInt(s.Cell(row, "DefaultMoveAnine"))) {
                Ref(s, row, "DefaultMoveAnine", "MoveAnime", *anim, "animation");
            }
            for (std::string_view pair : Pieces(s.Cell(row, "InitialDressUp"), '&')) {
                // In "3_120&4_-1", slot 3 starts with item 120, while for slot 4 only the slot is
                // looked up. A malformed pair is reported and the next one is still checked.
                const auto slotItem = IntList(pair, '_');
                if (!slotItem || slotItem->size() != 2) {
                    Add(s, &row, "InitialDressUp", "pair " + Quoted(pair) + " needs slot_item");
                    continue;
                }
                Ref(s, row, "InitialDressUp", "Slot", (*slotItem)[0], "slot");
                if ((*slotItem)[1] != -1) {
                    Ref(s, row, "InitialDressUp", "DressUp", (*slotItem)[1], "dress item");
                }
            }
        }
    }

    void DressUps() {
        const ContentSheet& s = S("DressUp");
        if (!s.loaded) return;
        for (const ContentRow& row : s.rows) {
            if (auto slot = cellsyntax::ParseInt(s.Cell(row, "SlotID"))) {
                Ref(s, row, "SlotID", "Slot", *slot, "slot");
            }
            // The chained items are rows of this same sheet; an empty cell means there are none.
            if (auto ids = Ints(s, row, "ChainDress", '_'))
                Refs(s, row, "ChainDress", "DressUp", *ids, "dress item");
        }
    }

    void Slots() {
        const ContentSheet& s = S("Slot");
        if (!s.loaded) return;
        for (const ContentRow& row : s.rows) {
            if (auto ids = Ints(s, row, "DefaultItem", '&')) {
                for (int id : *ids) {
                    // An id of 0 stands for no default item and is not looked up.
                    if (id != 0) Ref(s, row, "DefaultItem", "DressUp", id, "dress item");
                }
            }
            if (auto slots = Ints(s, row, "UndressType", '_')) {
                // A single -1 is accepted as naming no slot. In a longer list, -1 is looked up
                // like any other id.
                const bool none = slots->size() == 1 && (*slots)[0] == -1;
                if (!none) Refs(s, row, "UndressType", "Slot", *slots, "slot");
            }
            // The result is unused; the call is there to report a cell that does not hold three
            // integers.
            Ints(s, row, "DressupScore", '_', 3);
        }
    }

    // --- animations, speech and the audience ---
    void MoveAnimes() {
        const ContentSheet& s = S("MoveAnime");
        if (!s.loaded) return;
        for (const ContentRow& row : s.rows) {
            if (auto ids = Ints(s, row, "ChatID", '_'))
                Refs(s, row, "ChatID", "Chat", *ids, "chat");
        }
    }

    void Chats() {
        const ContentSheet& s = S("Chat");
        if (!s.loaded) return;
        for (const ContentRow& row : s.rows) {
            const std::vector<std::string_view> fields = Pieces(s.Cell(row, "Language"), '_');
            // Mode 0 needs seven fields and any other mode four. A first field that does not parse
            // is not equal to 0, so it is judged by the shorter form and fails there.
            const bool absolute = !fields.empty() && cellsyntax::ParseInt(fields[0]) == 0;
            const std::size_t needed = absolute ? 7 : 4;
            // The size is tested before any field is read. Additional fields beyond the needed
            // ones are accepted.
            bool ok = fields.size() >= needed && cellsyntax::ParseInt(fields[0]) &&
                      cellsyntax::ParseInt(fields[1]) && cellsyntax::ParseInt(fields[2]);
            // The first three fields must be integers, while the ones after them may be fractions:
            // "0_5_2_1.5_2_0_90" passes.
            for (std::size_t i = 3; ok && i < needed; ++i) {
                ok = cellsyntax::ParseFloat(fields[i]).has_value();
            }
            if (!ok) {
                Add(s, &row, "Language",
                    absolute ? "needs 0_term_time_x_y_arrow_rotation"
                             : "needs mode_term_time_arrow");
            }
        }
    }

    void Comments() {
        const ContentSheet& s = S("Comment");
        if (!s.loaded) return;
        for (const ContentRow& row : s.rows) {
            // The entries are checked for being integers but are not looked up among the terms.
            if (auto terms = Ints(s, row, "LanguageList", '_'); terms && terms->empty()) {
                Add(s, &row, "LanguageList", "a comment pool needs at least one line");
            }
            // An empty gift pool has no pairs and passes.
            for (std::string_view pair : Pieces(s.Cell(row, "GiftPool"), '&')) {
                const auto idWeight = IntList(pair, '_');
                if (!idWeight || idWeight->size() != 2) {
                    Add(s, &row, "GiftPool", "pair " + Quoted(pair) + " needs giftid_weight");
                }
            }
        }
    }

    void RandomNames() {
        const ContentSheet& s = S("RandomName");
        if (s.loaded && s.rows.empty()) Add(s, nullptr, "id", "needs at least one name");
    }

    void RandomFans() {
        const ContentSheet& s = S("RandomFans");
        if (!s.loaded) return;
        if (s.rows.empty()) {
            Add(s, nullptr, "Fans", "needs at least one threshold");
            // The return also guarantees that `previous` holds a value when it is read after the
            // loop.
            return;
        }
        std::optional<int> previous;
        for (const ContentRow& row : s.rows) {
            const int fans = cellsyntax::ParseInt(s.Cell(row, "Fans")).value_or(0);
            if (previous && fans <= *previous) {
                Add(s, &row, "Fans",
                    "thresholds must ascend: " + std::to_string(fans) + " follows " +
                        std::to_string(*previous));
            }
            // Updated even after a fault, so each row is compared with its direct neighbour: for
            // 10, 5, 7 only the 5 is reported.
            previous = fans;
            Ints(s, row, "Values", '_', 2);
        }
        const long long reachable = FlawlessCareerFans(c_);
        // Reaching the last threshold exactly is already a fault: with 258 reachable fans it must
        // be at least 259.
        if (*previous <= reachable) {
            Add(s, &s.rows.back(), "Fans",
                "the last threshold " + std::to_string(*previous) +
                    " must exceed the fans of a flawless career, " + std::to_string(reachable));
        }
    }

    void Colors() {
        const ContentSheet& s = S("Color");
        if (!s.loaded) return;
        for (const ContentRow& row : s.rows) {
            const std::string_view hex = s.Cell(row, "Color");
            // The length and the digits are both needed: "ff8000" passes, while "#ff800" also has
            // six characters but fails on the "#".
            const bool ok = hex.size() == 6 && std::all_of(hex.begin(), hex.end(), [](char ch) {
                                return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') ||
                                       (ch >= 'A' && ch <= 'F');
                            });
            if (!ok) Add(s, &row, "Color", Quoted(hex) + " is not a colour RRGGBB");
        }
    }

    // The shop's outfits: a suit that exists, a price that can only cost, a name that shows.
    void DressShops() {
        const ContentSheet& s = S("DressShop");
        if (!s.loaded) return;
        for (const ContentRow& row : s.rows) {
            const int suit = cellsyntax::ParseInt(s.Cell(row, "PeopleID")).value_or(0);
            // An unreadable id has become 0 and is looked up like the others, so it is reported
            // unless the people table has a row 0.
            Ref(s, row, "PeopleID", "People", suit, "suit");
            // The default of -1 makes unreadable text fail the same test as a negative price. A
            // price of 0 passes.
            if (cellsyntax::ParseInt(s.Cell(row, "Price")).value_or(-1) < 0)
                Add(s, &row, "Price", Quoted(s.Cell(row, "Price")) + " is not a price >= 0");
            const std::string_view name = s.Cell(row, "NameID");
            // Without the `termsLoaded` test, a terms file that did not read would produce a fault
            // for every outfit.
            if (c_.termsLoaded() && !c_.HasTerm(name))
                Add(s, &row, "NameID", "term " + Quoted(name) + " is not in terms.csv");
        }
    }

    // The milestone road: ten entries 1-10 in order, each a suit of the people table, fan
    // thresholds ascending and within what a flawless career reaches.
    void Trophies() {
        const ContentSheet& s = S("Trophy");
        if (!s.loaded) return;
        // A wrong number of entries is reported on the sheet, and the rows that exist are still
        // checked.
        if (s.rows.size() != kRoadEntries) {
            Add(s, nullptr, "id",
                "needs " + std::to_string(kRoadEntries) + " entries, holds " +
                    std::to_string(s.rows.size()));
        }
        const long long reachable = FlawlessCareerFans(c_);
        std::optional<int> previous;
        int expected = 1;
        for (const ContentRow& row : s.rows) {
            const auto id = cellsyntax::ParseInt(s.Cell(row, "id"));
            if (!id || *id != expected) {
                Add(s, &row, "id", "entries must be numbered 1 to 10 in order; expected " +
                                       std::to_string(expected));
            }
            // Counts rows rather than following the ids, so one wrong number does not disturb the
            // rest: for 1, 5, 3 only the second row is reported. A left-out row, however, shifts
            // all the rows after it.
            ++expected;
            if (const auto people = cellsyntax::ParseInt(s.Cell(row, "PeopleID"))) {
                Ref(s, row, "PeopleID", "People", *people, "suit");
            } else {
                Add(s, &row, "PeopleID", Quoted(s.Cell(row, "PeopleID")) + " is not a people id");
            }
            // Unreadable text becomes -1, which the next test reports. As `previous`, that -1 lets
            // any valid threshold follow it.
            const int fans = cellsyntax::ParseInt(s.Cell(row, "FanRec")).value_or(-1);
            if (fans < 0) Add(s, &row, "FanRec", "needs a number of fans, 0 or more");
            if (previous && fans <= *previous) {
                Add(s, &row, "FanRec",
                    "thresholds must ascend: " + std::to_string(fans) + " follows " +
                        std::to_string(*previous));
            }
            // Unlike the last threshold in RandomFans, one equal to the reachable fans is
            // accepted, since a flawless career still gets there.
            if (fans > reachable) {
                Add(s, &row, "FanRec",
                    std::to_string(fans) + " is more than a flawless career reaches, " +
                        std::to_string(reachable));
            }
            previous = fans;
        }
    }

    const Content& c_;
    Report& r_;
};

int BestScore(const ContentSheet& dress, const std::vector<int>& ids) {
    // Starting from 0 means the result is never negative; ids without a row and unreadable scores
    // add nothing.
    int best = 0;
    for (int id : ids) {
        if (const ContentRow* row = dress.Find(id)) {
            best = std::max(best, cellsyntax::ParseInt(dress.Cell(*row, "Score")).value_or(0));
        }
    }
    return best;
}

}  // namespace

void CheckReferences(const Content& content, Report& report) {
    // Adds only the cross-check findings; the load faults in content.errors() are not copied into
    // the report here.
    Checker(content, report).Run();
}

// Plays every show of the cities in order, with the best item picked each turn, and sums the fans.
// The n-th show counts n times: two shows whose turns score 30 and 40 with a bonus of 8 give 38 +
// 48 = 86 each, so 86 * 1 + 86 * 2 = 258. Missing rows are skipped, because the checks report them
// elsewhere and this must still return a number.
long long FlawlessCareerFans(const Content& content) {
    const ContentSheet& maps = content["Map"];
    const ContentSheet& shows = content["PKLevel"];
    const ContentSheet& dress = content["DressUp"];
    const ContentSheet& constants = content["Constant"];
    const ContentRow* lastRow = constants.Find(10);
    const int last =
        lastRow ? cellsyntax::ParseInt(constants.Cell(*lastRow, "Param1")).value_or(0) : 0;
    long long fans = 0;
    long long game = 0;
    for (int city = 1; city <= last; ++city) {
        const ContentRow* map = maps.Find(city);
        if (map == nullptr) continue;
        for (int subCase : IntList(maps.Cell(*map, "LevelID"), '_').value_or(std::vector<int>{})) {
            const ContentRow* show = shows.Find(subCase);
            // A skipped show does not raise `game`, so the shows after it are counted with a lower
            // factor.
            if (show == nullptr) continue;
            // The larger of the two bonuses is taken to keep the result an upper bound: a
            // PlayerBonus of 3 counts as 5.
            const int bonus = std::max(
                cellsyntax::ParseInt(shows.Cell(*show, "PlayerBonus")).value_or(0), kLosingBonus);
            const std::vector<std::string_view> turns = Pieces(shows.Cell(*show, "DressupID"), '&');
            const std::vector<std::string_view> pools = Pieces(shows.Cell(*show, "RandomID"), '&');
            long long showFans = 0;
            for (std::size_t t = 0; t < turns.size(); ++t) {
                std::vector<int> offered = IntList(turns[t], '_').value_or(std::vector<int>{});
                // A turn without a matching pool is scored from its own items alone.
                if (t < pools.size()) {
                    const auto pool = IntList(pools[t], '_').value_or(std::vector<int>{});
                    offered.insert(offered.end(), pool.begin(), pool.end());
                }
                showFans += BestScore(dress, offered) + bonus;
            }
            // A show with turns earns at least 5 per turn through the bonus, so the floor of 1
            // only matters for a show without turns. `game` is raised first, giving the first show
            // the factor 1.
            fans += std::max(showFans, 1LL) * ++game;
        }
    }
    return fans;
}
