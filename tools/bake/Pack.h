#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/AssetKind.h"

namespace bake {

// One asset of the build: its url (the asset path the game loads it by), its kind and bytes,
// the urls it needs loaded before it (a rig's pictures and material), and the bytes its bundle
// stores when they differ from the loose file's (a picture's packed form, PackBundledPicture).
struct Asset {
    std::string url;
    eng::AssetKind kind;
    std::vector<std::uint8_t> bytes;
    std::vector<std::string> needs;
    std::vector<std::uint8_t> bundled = {};
};

// The folder of the game's sounds.
inline constexpr const char* kSoundFolder = "Assets/Vorella/Sound";
// The folders whose files are each a bundle of their own: a bundle is read whole when opened,
// and opening it opens every bundle it depends on. Sounds are loaded one at a time, as they play;
// a panel's template needs the pictures of that panel only; of the stage backdrops and the city
// maps one is shown at a time. So a click does not read every track of the game, the title
// screen the pictures of every panel, nor a show every stage (each backdrop is ~0.5 MB packed).
inline constexpr const char* kOwnBundleFolders[] = {kSoundFolder, "Assets/Vorella/Templates",
                                                    "Assets/Vorella/DynamicUI/bgitem",
                                                    "Assets/Vorella/DynamicUI/smallmap"};

// The bundle that holds an url: one per folder, named after the folder path below "Assets/"
// in lower case with "/" turned into "_", plus ".ab" (Assets/Vorella/Rig/100001/x.png ->
// "vorella_rig_100001.ab"); each file of kOwnBundleFolders is a bundle of its own, named as if its
// file name (without extension) were one more folder (Assets/Vorella/Sound/click.mp3 ->
// "vorella_sound_click.ab", Assets/Vorella/Templates/UiLoading.json ->
// "vorella_templates_uiloading.ab").
std::string BundleOfUrl(const std::string& url);

struct PackReport {
    std::size_t assets = 0, bundles = 0, filesWritten = 0;
};

// Lays out the packaged data folder under `data`:
//   AssetBundle/Android/<bundle>.ab   one bundle per folder, written by eng::BundleWriter
//   AssetBundle/Android/manifest.ab   the three manifest tables as text assets
//   AssetBundle/Android/Android       the platform manifest of bundle dependencies
//   Loose/<url>                       every asset as a file, for editor mode (pictures as PNG)
//   Loose/Assets/Temp/*.bytes         the manifest tables as loose files
// A file is rewritten only when its bytes change, and bundle and loose files no longer
// produced are removed, so an unchanged bake touches nothing. Throws std::runtime_error naming the
// url or the path on a repeated url, a missing dependency or a failed write.
PackReport Pack(std::vector<Asset> assets, const std::filesystem::path& data);

// True for the kinds whose bundle form differs from the loose file: Texture and Sprite.
bool IsPicture(eng::AssetKind kind);

// The bundle form of a picture asset: its PNG packed (eng::PackPictureAsset). Throws
// std::runtime_error naming `url` when the PNG does not decode.
std::vector<std::uint8_t> PackBundledPicture(const std::string& url,
                                             const std::vector<std::uint8_t>& bytes);

// The asset names of the manifest tables inside manifest.ab (and their loose paths).
inline constexpr const char* kResourceTable = "Assets/Temp/Resource.bytes";
inline constexpr const char* kBundleTable = "Assets/Temp/Bundle.bytes";
inline constexpr const char* kDependencyTable = "Assets/Temp/Dependency.bytes";

}  // namespace bake
