/*
 * Builds asset urls by plain concatenation, so rig 7 ends in "Rig/7/magic.rig.json"; nothing here
 * looks up whether the asset exists.
 */
#include "tools/validate/AssetUrls.h"

namespace asseturl {

std::string Picture(std::string_view folder, std::string_view name) {
    return "Assets/Vorella/DynamicUI/" + std::string(folder) + "/" + std::string(name) + ".png";
}

std::string Sound(std::string_view name) {
    return "Assets/Vorella/Sound/" + std::string(name) + ".mp3";
}

std::string Rig(int id) {
    return "Assets/Vorella/Rig/" + std::to_string(id) + "/magic.rig.json";
}

}  // namespace asseturl
