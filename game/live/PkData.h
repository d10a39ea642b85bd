#pragma once

#include <array>
#include <vector>

struct PKLevelExcelItem;

// The plan of one live show, built from the case's PKLevel row: per turn the three offered
// DressUp pieces with their scores, fan values (the same numbers) and ad-lock flags, and the two
// People ids and the two line sets of the duel. The four per-turn lists always have one entry per
// turn at the same index. Only NewPkRam changes the plan after construction.
//
// Bad rows never throw: a DressUp id without a row scores 0 and is not locked, a group of fewer
// than three ids is padded with its last id (an empty group is dropped), and each is logged with
// the table and the id.
class PkData {
  public:
    using Turn = std::array<int, 3>;

    // `row` must outlive the plan (table rows live for the whole process).
    explicit PkData(const PKLevelExcelItem& row);

    std::vector<Turn> PkList;
    std::vector<Turn> PkSourceList;
    std::vector<Turn> PkFanceList;
    std::vector<Turn> PkAdList;
    // [player's People id, opponent's People id]
    std::array<int, 2> peopleid{};
    // [opponent's line set, player's line set] (move-animation ids)
    std::array<int, 2> talkid{};
    const PKLevelExcelItem* excconfig = nullptr;
    // Cursor into the re-draw pools, shared by every turn of the show.
    int ramnub = 0;

    int TurnCount() const { return static_cast<int>(PkList.size()); }

    // Replaces turn `index`'s three choices with the next three ids of that turn's pool, from the
    // shared cursor, wrapping within the pool (so a cursor left by a longer pool stays in range).
    // The cursor moves on by three and restarts at 0 once it passes this pool's last id. An
    // empty or missing pool, or an index out of range, keeps the choices (logged).
    void NewPkRam(int index);

  private:
    void SetTurn(std::size_t index, const Turn& ids);
};
