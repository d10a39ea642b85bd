#pragma once

#include <string>
#include <string_view>

// The wardrobe's save keys (global save file) and asset folders.
namespace DressAssetsPath {

// eng::IntMap: the saved outfit, slot id -> item id.
inline constexpr std::string_view MainBodyData = "MainBodyData";
// eng::IntList: unlocked item ids, in unlock order, no repeats.
inline constexpr std::string_view UnlockDressList = "UnlockDressList";
// eng::IntListMap: the player's saved looks, slot index -> "slot, item, slot, item, ...".
inline constexpr std::string_view MyLooks = "MyLooks";
inline constexpr std::string_view SavePhotoID = "SavePhotoID";
inline constexpr std::string_view FirstInitDress = "FirstInitDress";
inline constexpr std::string_view RandomDressADIndex = "RandomDressADIndex";
inline constexpr std::string_view ResetDressADIndex = "ResetDressADIndex";
inline constexpr std::string_view BackDressADIndex = "BackDressADIndex";

// Item thumbnails and slot tab pictures (picture paths without extension).
inline const std::string thumb = "Assets/Vorella/DynamicUI/thumb/";
// The templates of the dress module.
inline std::string DressTemplate(const std::string& folder, const std::string& name) {
    return "Assets/Dress/" + folder + "/" + name + ".json";
}

}  // namespace DressAssetsPath
