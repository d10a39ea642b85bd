#pragma once

// The slots of a character: the keys of the dressing map and the ids of the slot table.
enum class BigEquipType {
    Body = 99,
    Hair = 100,
    Face = 101,
    Mouth = 102,
    Dress = 103,
    Shirt = 104,
    Coat = 105,
    Pants = 106,
    Skirt = 107,
    Shoes = 108,
    Headacc = 109,
    Glasses = 110,
    Earrings = 111,
    Necklace = 112,
    Bag = 113,
    Wings = 114,
};

constexpr int SlotOf(BigEquipType type) {
    return static_cast<int>(type);
}

// The dressing map's body-colour entry. It is no slot and has no rig: it is kept in the map and
// in the saved outfit as it is, and skipped when drawing, scoring, randomising and by the clash
// rules.
constexpr int kBodyColourKey = 1;

// The rig whose setup attachments are the naked body (and every streamer's own rig).
constexpr int DefaultRigID = 152000101;

// The item id of an empty slot.
constexpr int kNoItem = -1;
