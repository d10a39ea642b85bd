#pragma once

#include <filesystem>

#include "tables/ChatExcelData.h"
#include "tables/ClashEquipExcelData.h"
#include "tables/ColorExcelData.h"
#include "tables/CommentExcelData.h"
#include "tables/ConstantExcelData.h"
#include "tables/DressShopExcelData.h"
#include "tables/DressUpExcelData.h"
#include "tables/MapExcelData.h"
#include "tables/MoveAnimeExcelData.h"
#include "tables/PKLevelExcelData.h"
#include "tables/PeopleExcelData.h"
#include "tables/PurchaseExcelData.h"
#include "tables/RandomFansExcelData.h"
#include "tables/RandomNameExcelData.h"
#include "tables/RankExcelData.h"
#include "tables/SlotExcelData.h"
#include "tables/TrophyExcelData.h"
#include "tables/default_languageExcelData.h"

// The configuration tables (the sixteen of the game, then the shop's outfits), owned for the whole
// process and read-only once loaded. Main thread only.
class GlobalExcelData {
  public:
    static inline default_languageExcelData DeflanData;
    static inline MapExcelData mapExcelData;
    static inline RankExcelData rankExcelData;
    static inline PurchaseExcelData purchaseExcelData;
    static inline ConstantExcelData constantExcelData;
    static inline DressUpExcelData dressUpExcelData;
    static inline MoveAnimeExcelData moveAnimeExcelData;
    static inline PeopleExcelData peopleExcelData;
    static inline SlotExcelData slotExcelData;
    static inline PKLevelExcelData pKLevelExcelData;
    static inline ChatExcelData chatExcelData;
    static inline CommentExcelData commentExcelData;
    static inline RandomNameExcelData randomNameExcelData;
    static inline RandomFansExcelData randomFansExcelData;
    static inline ClashEquipExcelData clashExcelData;
    static inline ColorExcelData colorExcelData;
    static inline DressShopExcelData dressShopExcelData;
    // The milestone road's ten entries, loaded after the sixteen.
    static inline TrophyExcelData trophyExcelData;

    // Loads every table from the built-in resources folder (ResourcesFolder()), in the order of
    // the fields above, and indexes each (Init). A table whose asset is missing or damaged is
    // logged as an error and stays empty, so its lookups answer none. Returns whether all
    // loaded. Call once at start-up, before anything reads a table.
    static bool LoadConfigDataTable();
    static bool LoadConfigDataTable(const std::filesystem::path& resourcesFolder);
};
