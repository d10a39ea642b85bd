#pragma once

#include <map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/storage/SaveValue.h"
#include "game/dress/BigEquipType.h"
#include "game/dress/MyLooks.h"
#include "game/foundation/SingleTon.h"

struct DressUpExcelItem;
class DressItem;
class RigPeopleItem;
class TypeItem;

// The wardrobe: the saved outfit, the unlocked items, the random outfit, the dress score, and
// the working lists of the dress-up panel. Lives for the whole process. Main thread.
//
// The main character is the one the main menu shows; the menu hands it over with SetMainRig
// when it makes it (GetRig is null until then and after its node is gone, and every operation
// that needs it then does nothing). Put the player's saved outfit on any character with
//   people.rigData->InitBodyData(DressData::Instance().MainBodyDataDic); people.DressBody();
//
// Unlocks and saved outfits reach storage at once (the profile is copied and the global save
// file written), so a crash never loses what the player watched a video or paid for.
class DressData : public SingleTon<DressData> {
  public:
    int savePhotoID = 0;
    // The main character's zoom in the dress-up panel: 0 not set, 1 full body, 2 close-up.
    int bodyType = 0;
    BigEquipType currentOpenGroup = BigEquipType::Body;
    // The last saved outfit ("MainBodyData"); changes only through SaveDressBody.
    eng::IntMap MainBodyDataDic;
    // Every dress row by slot, in table order (the panel rebuilds it when it shows).
    std::map<BigEquipType, std::vector<const DressUpExcelItem*>> DressItemDataDic;
    eng::IntList UnlockList;
    int score = 0;
    // The player's saved looks ("MyLooks"), read by Init.
    MyLooks Looks;
    // The open panel's slot tabs, in creation order, and the item cells it shows.
    std::vector<eng::Handle<TypeItem>> TypeList;
    std::vector<eng::Handle<DressItem>> TargetDressList;

    // Reads the saved outfit, unlocks and looks; a first start dresses as people row 10000
    // (nothing is written). A damaged saved outfit is logged and replaced by that default in
    // memory only.
    void Init();

    void SetMainRig(RigPeopleItem* rig);
    // The main menu's character; null when there is none.
    RigPeopleItem* GetRig() const;

    // The main character's dressing becomes the saved outfit, written to storage.
    void SaveDressBody();
    // Unlocks `id` (written to storage); an id already unlocked writes nothing.
    void PutUnlockID(int id);
    bool GetUnlockID(int id) const;
    // Whether the item waits behind a rewarded video: ads are on (the start-up object's
    // `_isLoadMovie`), it unlocks by video and the player has not unlocked it.
    bool VideoLocked(const DressUpExcelItem& row) const;
    // Whether the player may put item `id` on from the wardrobe now: it and its slot have rows,
    // the slot's tab is reached, it is listed or unlocked, and no video stands before it.
    bool CanWear(int id) const;
    // Unlocks every piece of suit `suitID` but its first (body) pair.
    void SaveSuitID(int suitID);
    // A uniform pick among the shown items of slot `type` that are free or unlocked (any shown
    // item when `isAll`); kNoItem, with a warning, when there is none.
    int RandomBodyData(int type, bool isAll);
    // A random outfit loaded into the main character's map (not drawn): a preset's slots, each
    // optional slot on a coin toss, slots the player has not reached left empty, the body
    // colour kept.
    void RandomBodyData();
    // The item's score for its slot: the slot's `DressupScore` "free_video_premium" picked by
    // how the item is unlocked; 0 for kNoItem and for items or slots without rows.
    static int GetDressScore(int dressID);
    // Sums the main character's outfit (body colour excluded) into `score`; true at 90 or more.
    bool isGameOver();

    // Panel support: DressItemDataDic rebuilt; the tabs and cells refreshed.
    void Clean();
    void InitDressItemUIData();
    void PutTypeItem(TypeItem& item);
    // Shows or hides tab `index` (creation order) when it exists.
    void SetTypeItemShow(std::size_t index, bool isShow);
    void UpdateTypeItem();
    void UpdateDressItemSelect();

    // Copies the profile and writes the global save file: how every wardrobe change reaches
    // storage at once.
    static void Persist();

  private:
    eng::Handle<RigPeopleItem> mainRig_;
};
