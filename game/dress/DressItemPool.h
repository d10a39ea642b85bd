#pragma once

#include "engine/core/Handle.h"
#include "game/foundation/BaseNodePool.h"
#include "game/foundation/SingleTon.h"

class DressItem;

// The recycler of the dress-up panel's item cells. Cells in use hang under the item grid (the
// place the panel gives with setMtrans); parked cells wait, inactive, under the root node
// "DressItemPool" beside the panels, and survive the panel. At most m_maxCount are parked.
class DressItemPool : public BaseNodePool, public SingleTon<DressItemPool> {
  public:
    DressItemPool();

    // The oldest parked cell, or a new one, showing item `dressid` at position `index` under
    // the grid. Null when there is no grid, or no cell template (logged).
    DressItem* Get(int dressid, int index);
    // Parks the cell (or destroys it when the pool is full); a parked cell is left alone.
    void Remove(DressItem& item);
    std::size_t ParkedCount();

  private:
    eng::Node* Root();
};
