/*
 * Lays the baked assets out on disk twice: as loose files under their urls, and grouped into
 * bundles beside the manifests that describe them. Pack sorts the assets and numbers them, then
 * walks them once to fill the manifest tables, the bundle writers and the loose folder. The tables
 * are read back with the game's own reader before they are written. Files left from earlier runs
 * are deleted last, after the new ones are in place. WriteIfChanged leaves identical files alone,
 * so the report counts real changes only.
 */
#include "tools/bake/Pack.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

#include "engine/assets/BundleManifest.h"
#include "engine/assets/BundleWriter.h"
#include "engine/assets/SpriteAsset.h"
#include "engine/core/FileRead.h"
#include "game/ResourceFramework/ResourceTables.h"
#include "tools/bake/ManifestTables.h"

namespace bake {
namespace fs = std::filesystem;

namespace {

// Writes `bytes` to `path` unless the file already holds exactly them.
bool WriteIfChanged(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    // The cheap size test comes first, so contents are read only when the lengths agree. A missing
    // file sets ec instead of throwing and goes on to be written.
    if (fs::file_size(path, ec) == bytes.size() && !ec) {
        std::string error;
        if (eng::ReadFileBytes(path, error) == bytes) return false;
    }
    fs::create_directories(path.parent_path());
    const fs::path tmp = path.string() + ".tmp";
    {
        // The enclosing block closes the stream before the rename below. Writing beside the target
        // keeps the old file intact if the write throws.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + tmp.string());
    }
    fs::rename(tmp, path, ec);
    if (ec) throw std::runtime_error("cannot write " + path.string() + ": " + ec.message());
    return true;
}

}  // namespace

// Names the bundle after the url's folder: "Assets/UI/Shop/a.png" goes to "ui_shop.ab". A url
// without a folder goes to "assets.ab".
std::string BundleOfUrl(const std::string& url) {
    const std::size_t slash = url.rfind('/');
    std::string folder = url.substr(0, slash == std::string::npos ? 0 : slash);
    if (std::find(std::begin(kOwnBundleFolders), std::end(kOwnBundleFolders), folder) !=
        std::end(kOwnBundleFolders)) {
        // In these folders a file gets a bundle by its name up to the first dot, so "a.png" and
        // "a.json" still share one.
        const std::string file = url.substr(slash + 1);
        folder += "/" + file.substr(0, file.find('.'));
    }
    if (folder.rfind("Assets/", 0) == 0) folder = folder.substr(7);
    std::string name;
    for (char c : folder)
        name += c == '/' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return (name.empty() ? std::string("assets") : name) + ".ab";
}

bool IsPicture(eng::AssetKind kind) {
    return kind == eng::AssetKind::Texture || kind == eng::AssetKind::Sprite;
}

std::vector<std::uint8_t> PackBundledPicture(const std::string& url,
                                             const std::vector<std::uint8_t>& bytes) {
    std::string error;
    std::optional<std::vector<std::uint8_t>> packed = eng::PackPictureAsset(bytes, error);
    if (!packed) throw std::runtime_error("picture " + url + " cannot be packed: " + error);
    return std::move(*packed);
}

PackReport Pack(std::vector<Asset> assets, const fs::path& data) {
    // An asset's id is its place in this order, so ids do not depend on the order of the input.
    // Sorting also puts equal urls side by side, where the next loop finds them.
    std::sort(assets.begin(), assets.end(),
              [](const Asset& a, const Asset& b) { return a.url < b.url; });
    // Filled completely before the main loop, because an asset may need one that sorts after it.
    std::map<std::string, std::uint16_t> ids;
    for (std::size_t i = 0; i < assets.size(); ++i) {
        if (i > 0 && assets[i].url == assets[i - 1].url)
            throw std::runtime_error("asset " + assets[i].url + " is made twice");
        if (i > 0xffff) throw std::runtime_error("more than 65535 assets");
        ids[assets[i].url] = static_cast<std::uint16_t>(i);
    }

    PackReport report;
    report.assets = assets.size();
    const fs::path bundleDir = data / "AssetBundle" / "Android";
    const fs::path loose = data / "Loose";

    ManifestTables tables;
    std::map<std::string, eng::BundleWriter> bundles;
    std::map<std::string, std::set<std::string>> bundleNeeds;
    std::map<std::string, std::size_t> bundleIndex;
    for (const Asset& a : assets) {
        tables.urls.push_back(a.url);
        const std::string bundle = BundleOfUrl(a.url);
        if (!bundleIndex.count(bundle)) {
            bundleIndex[bundle] = tables.bundles.size();
            tables.bundles.push_back({bundle, {}});
        }
        tables.bundles[bundleIndex[bundle]].second.push_back(ids[a.url]);
        // The bundle gets the packed form where there is one; the loose file below always gets the
        // plain bytes.
        bundles[bundle].Add(a.url, a.kind, a.bundled.empty() ? a.bytes : a.bundled);
        bundleNeeds[bundle];
        if (!a.needs.empty()) {
            std::vector<std::uint16_t> needs;
            for (const std::string& n : a.needs) {
                auto it = ids.find(n);
                if (it == ids.end())
                    throw std::runtime_error("asset " + a.url + " needs " + n +
                                             ", which no recipe makes");
                needs.push_back(it->second);
                // Only needs that cross into another bundle count here, and the set keeps each
                // such bundle once. These are direct needs; chains are not followed.
                const std::string other = BundleOfUrl(n);
                if (other != bundle) bundleNeeds[bundle].insert(other);
            }
            tables.dependencies.push_back({ids[a.url], std::move(needs)});
        }
        if (WriteIfChanged(loose / a.url, a.bytes)) ++report.filesWritten;
    }

    const ManifestBytes mb = WriteManifestTables(tables);
    std::string error;
    if (!ResourceFramework::ReadResourceTables(mb.resource, mb.bundle, mb.dependency, error))
        throw std::runtime_error("manifest tables do not read back: " + error);
    eng::BundleWriter manifest;
    manifest.Add(kResourceTable, eng::AssetKind::TextAsset, mb.resource);
    manifest.Add(kBundleTable, eng::AssetKind::TextAsset, mb.bundle);
    manifest.Add(kDependencyTable, eng::AssetKind::TextAsset, mb.dependency);
    for (auto [name, bytes] :
         {std::pair{kResourceTable, &mb.resource}, std::pair{kBundleTable, &mb.bundle},
          std::pair{kDependencyTable, &mb.dependency}})
        if (WriteIfChanged(loose / name, *bytes)) ++report.filesWritten;

    // Starts with the two files that are not asset bundles, so the cleanup below does not delete
    // them.
    std::set<std::string> keep = {"manifest.ab", "Android"};
    eng::BundleManifestWriter platform;
    for (auto& [name, writer] : bundles) {
        keep.insert(name);
        if (WriteIfChanged(bundleDir / name, writer.ToBytes())) ++report.filesWritten;
        platform.Add(name, {bundleNeeds[name].begin(), bundleNeeds[name].end()});
    }
    if (WriteIfChanged(bundleDir / "manifest.ab", manifest.ToBytes())) ++report.filesWritten;
    if (WriteIfChanged(bundleDir / "Android", platform.ToBytes())) ++report.filesWritten;
    // The folder exists by now, as the writes above create it. Only its top level is searched.
    for (const auto& entry : fs::directory_iterator(bundleDir))
        if (entry.is_regular_file() && !keep.count(entry.path().filename().string()))
            fs::remove(entry.path());
    std::set<fs::path> made = {loose / kResourceTable, loose / kBundleTable,
                               loose / kDependencyTable};
    // Paths are compared part by part without being normalised, so a url must be a plain relative
    // path; with "./" in it, its own file would count as stale.
    for (const Asset& a : assets) made.insert(loose / a.url);
    // Collected first and removed afterwards, so the tree does not change while it is being
    // walked.
    std::vector<fs::path> stale;
    for (const auto& entry : fs::recursive_directory_iterator(loose))
        if (entry.is_regular_file() && !made.count(entry.path())) stale.push_back(entry.path());
    for (const fs::path& p : stale) fs::remove(p);
    report.bundles = bundles.size();
    return report;
}

}  // namespace bake
