#pragma once

#include <map>

#include "game/dress/RigItemData.h"

// The player's saved looks: up to kSlots outfits by slot index, each the main character's
// dressing map as it was when saved (body colour included), kept in the global save file under
// "MyLooks" as slot index -> the flattened pairs "slot, item, slot, item, ...".
//
// Every change reaches storage at once (the profile is copied and the global save file written),
// as the other wardrobe changes do. A damaged value (another type, a slot index out of range, a
// list that is not pairs, a slot named twice) is logged and left out; the rest of the save is
// untouched, and the key itself is rewritten only when the player saves or deletes a look.
// Main thread.
class MyLooks {
  public:
    static constexpr int kSlots = 8;

    // What wearing a look puts on now.
    struct Wearable {
        DressDic dress;
        // The look names a piece the player cannot wear now (no longer in the tables, not
        // unlocked, or its slot not reached): that piece is replaced by its slot's default item,
        // or the slot is left empty.
        bool marked = false;
    };

    // Reads "MyLooks" from the global save file (nothing when the store is not open).
    void Load();

    bool Has(int index) const { return looks_.count(index) != 0; }
    // The look as saved; null for an empty slot.
    const DressDic* Get(int index) const;
    // The look in slot `index` as it can be worn now; an empty dressing for an empty slot.
    Wearable ToWear(int index) const;

    // Stores `outfit` in slot `index` (replacing what was there) and writes it at once. An index
    // outside 0..kSlots-1 or an empty outfit is ignored with a warning.
    void Save(int index, const DressDic& outfit);
    // Empties slot `index` and writes it at once; an empty slot writes nothing.
    void Delete(int index);

  private:
    void Write() const;

    std::map<int, DressDic> looks_;
};
