/*
 * Fills the static tables of GlobalExcelData from the asset files of one folder. The overload
 * without arguments passes on the built-in resources folder, and the other hands each table in
 * turn to LoadTableAsset and gathers the results into one flag.
 */
#include "game/config/GlobalExcelData.h"

#include "game/config/DataFolder.h"
#include "game/config/TableAsset.h"

bool GlobalExcelData::LoadConfigDataTable() {
    return LoadConfigDataTable(ResourcesFolder());
}

bool GlobalExcelData::LoadConfigDataTable(const std::filesystem::path& resourcesFolder) {
    bool all = true;
    // The &= on a bool evaluates its right side even when all is already false, so one failed
    // asset does not stop the later tables from loading. A && chain would skip them.
    all &= LoadTableAsset(resourcesFolder, "default_language", DeflanData);
    all &= LoadTableAsset(resourcesFolder, "Map", mapExcelData);
    all &= LoadTableAsset(resourcesFolder, "Rank", rankExcelData);
    all &= LoadTableAsset(resourcesFolder, "Purchase", purchaseExcelData);
    all &= LoadTableAsset(resourcesFolder, "Constant", constantExcelData);
    all &= LoadTableAsset(resourcesFolder, "DressUp", dressUpExcelData);
    all &= LoadTableAsset(resourcesFolder, "MoveAnime", moveAnimeExcelData);
    all &= LoadTableAsset(resourcesFolder, "People", peopleExcelData);
    all &= LoadTableAsset(resourcesFolder, "Slot", slotExcelData);
    all &= LoadTableAsset(resourcesFolder, "PKLevel", pKLevelExcelData);
    all &= LoadTableAsset(resourcesFolder, "Chat", chatExcelData);
    all &= LoadTableAsset(resourcesFolder, "Comment", commentExcelData);
    all &= LoadTableAsset(resourcesFolder, "RandomName", randomNameExcelData);
    all &= LoadTableAsset(resourcesFolder, "RandomFans", randomFansExcelData);
    // The asset name differs from the field name here: ClashEquip fills clashExcelData.
    all &= LoadTableAsset(resourcesFolder, "ClashEquip", clashExcelData);
    all &= LoadTableAsset(resourcesFolder, "Color", colorExcelData);
    all &= LoadTableAsset(resourcesFolder, "DressShop", dressShopExcelData);
    all &= LoadTableAsset(resourcesFolder, "Trophy", trophyExcelData);
    return all;
}
