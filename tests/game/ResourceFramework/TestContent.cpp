/*
 * Builds a small packaged data folder for tests. WriteContent numbers the assets, then writes each
 * bundle, a loose copy of each asset, the platform manifest, and a manifest bundle with three
 * tables that refer to assets by number. TableBytes does the byte encoding, and the short helpers
 * at the end make assets to pass in.
 */
#include "tests/game/ResourceFramework/TestContent.h"

#include <fstream>
#include <iterator>
#include <map>

#include <unistd.h>

#include "engine/assets/BundleManifest.h"
#include "engine/assets/BundleWriter.h"
#include "engine/render/Png.h"

namespace test {
namespace fs = std::filesystem;

// Keeps the low 16 bits only, so counts and ids must stay below 65536.
TableBytes& TableBytes::U16(unsigned value) {
    bytes.push_back(static_cast<std::uint8_t>(value & 0xff));
    bytes.push_back(static_cast<std::uint8_t>((value >> 8) & 0xff));
    return *this;
}

// Writes the length seven bits at a time, lowest first, with the top bit set while more follow:
// 200 becomes 0xC8 0x01. The loop body runs at least once, so an empty string still writes its
// zero length.
TableBytes& TableBytes::Str(const std::string& text) {
    std::size_t n = text.size();
    do {
        std::uint8_t byte = n & 0x7f;
        n >>= 7;
        if (n) byte |= 0x80;
        bytes.push_back(byte);
    } while (n);
    bytes.insert(bytes.end(), text.begin(), text.end());
    return *this;
}

fs::path BundleFolder(const fs::path& root) {
    return root / "AssetBundle" / "Android";
}

void WriteContent(const fs::path& root, const std::vector<ContentBundle>& bundles) {
    std::map<std::string, unsigned> ids;
    TableBytes urls, holders, needs;
    std::vector<const ContentAsset*> all;
    // All ids are fixed before anything refers to them, because an asset may need one from a later
    // bundle. The pointers stay valid as the bundle list is not changed.
    for (const auto& bundle : bundles)
        for (const auto& asset : bundle.assets) {
            ids[asset.url] = static_cast<unsigned>(all.size());
            all.push_back(&asset);
        }
    urls.U16(static_cast<unsigned>(all.size()));
    for (const ContentAsset* asset : all) urls.Str(asset->url);

    eng::BundleManifestWriter platform;
    holders.U16(static_cast<unsigned>(bundles.size()));
    unsigned records = 0;
    for (const auto& bundle : bundles) {
        eng::BundleWriter writer;
        holders.Str(bundle.name).U16(static_cast<unsigned>(bundle.assets.size()));
        for (const auto& asset : bundle.assets) {
            writer.Add(asset.url, asset.kind, asset.bytes);
            holders.U16(ids.at(asset.url));
            // The dependency table begins with its record count, so assets with needs are counted
            // before their records are written.
            if (!asset.needs.empty()) ++records;
            const fs::path loose = root / "Loose" / asset.url;
            fs::create_directories(loose.parent_path());
            std::ofstream(loose, std::ios::binary)
                .write(reinterpret_cast<const char*>(asset.bytes.data()),
                       static_cast<std::streamsize>(asset.bytes.size()));
        }
        writer.WriteFile(BundleFolder(root) / bundle.name);
        platform.Add(bundle.name, bundle.dependsOn);
    }
    needs.U16(records);
    for (const ContentAsset* asset : all) {
        if (asset->needs.empty()) continue;
        // The count includes the asset's own id: asset 0 needing 2 and 1 is written as 3, 0, 2, 1.
        needs.U16(static_cast<unsigned>(asset->needs.size() + 1)).U16(ids.at(asset->url));
        // A need that names no listed asset throws here instead of writing a bad id.
        for (const auto& need : asset->needs) needs.U16(ids.at(need));
    }
    platform.WriteFile(BundleFolder(root) / "Android");

    eng::BundleWriter manifest;
    manifest.Add("Assets/Temp/Resource.bytes", eng::AssetKind::TextAsset, urls.bytes);
    manifest.Add("Assets/Temp/Bundle.bytes", eng::AssetKind::TextAsset, holders.bytes);
    manifest.Add("Assets/Temp/Dependency.bytes", eng::AssetKind::TextAsset, needs.bytes);
    manifest.WriteFile(BundleFolder(root) / "manifest.ab");
}

Bytes TextBytes(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

Bytes PngBytes(int w, int h) {
    static int serial = 0;
    // The process id and a serial number keep parallel test runs and repeated calls from sharing a
    // file.
    const fs::path file =
        fs::temp_directory_path() / ("vorella-resources-" + std::to_string(::getpid()) + "-" +
                                     std::to_string(++serial) + ".png");
    // Four bytes per pixel, all 200, alpha included.
    eng::Bitmap image{w, h, Bytes(static_cast<std::size_t>(w * h * 4), 200)};
    eng::WritePng(image, file.string());
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses stop this from being read as a function declaration.
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(file);
    return bytes;
}

ContentAsset Text(std::string url, std::string text, std::vector<std::string> needs) {
    return {std::move(url), eng::AssetKind::TextAsset, TextBytes(text), std::move(needs)};
}

ContentAsset Picture(std::string url) {
    return {std::move(url), eng::AssetKind::Texture, PngBytes(4, 4), {}};
}

ContentAsset Template(std::string url, const std::string& json) {
    return {std::move(url), eng::AssetKind::Template, TextBytes(json), {}};
}

}  // namespace test
