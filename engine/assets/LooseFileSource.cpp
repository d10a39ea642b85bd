/*
 * Serves assets from plain files under root_, with the url as the relative path. Exists and
 * ReadBytes both go through PathOf, which refuses malformed urls before the disk is touched. Load
 * reads the bytes, then either builds a sprite from its sidecar file or hands them to the
 * AssetFactory with this source as the lookup.
 */
#include "engine/assets/LooseFileSource.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/assets/SpriteAsset.h"
#include "engine/assets/TextureAsset.h"
#include "engine/assets/detail/Bytes.h"
#include "engine/core/FileRead.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

// A leading slash is refused because joining an absolute path would replace root_, and ".."
// because it would step upwards.
bool SafeUrl(std::string_view url) {
    if (url.empty() || url.front() == '/') return false;
    if (url.find('\\') != url.npos || url.find('\0') != url.npos) return false;
    std::size_t start = 0;
    // With <= the loop also sees the empty segment after a trailing slash: "a/" gives "a", then
    // "", and is refused.
    while (start <= url.size()) {
        const auto end = std::min(url.find('/', start), url.size());
        const std::string_view segment = url.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // The unsigned char matters: tolower is undefined for negative values, which bytes above 127
    // can be as plain char.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

std::optional<std::filesystem::path> LooseFileSource::PathOf(std::string_view url) const {
    if (!SafeUrl(url)) return std::nullopt;
    return root_ / std::filesystem::path(std::string(url));
}

bool LooseFileSource::Exists(std::string_view url) const {
    const auto path = PathOf(url);
    // With an error code, a failed file query gives false instead of an exception.
    std::error_code ec;
    return path && std::filesystem::is_regular_file(*path, ec);
}

std::optional<std::vector<std::uint8_t>> LooseFileSource::ReadBytes(std::string_view url) const {
    const auto path = PathOf(url);
    if (!path) {
        Log::Error(std::string(url) + ": not a valid asset url");
        return std::nullopt;
    }
    std::string error;
    auto bytes = ReadFileBytes(*path, error);
    if (!bytes) Log::Error(std::string(url) + ": cannot read " + path->string() + ": " + error);
    return bytes;
}

AssetKind LooseFileSource::KindFromUrl(std::string_view url) {
    // Without a slash, npos + 1 wraps to 0 and the whole url is the name.
    const std::string name = Lower(url.substr(std::min(url.size(), url.find_last_of('/') + 1)));
    if (name.ends_with(".png")) return AssetKind::Texture;
    // The double extensions must be tested before ".json", or "hero.rig.json" would count as a
    // Template.
    if (name.ends_with(".rig.json")) return AssetKind::RigData;
    if (name.ends_with(".mat") || name.ends_with(".mat.json")) return AssetKind::Material;
    if (name.ends_with(".json")) return AssetKind::Template;
    if (name.ends_with(".wav") || name.ends_with(".mp3") || name.ends_with(".ogg")) {
        return AssetKind::AudioClip;
    }
    return AssetKind::TextAsset;
}

std::shared_ptr<Object> LooseFileSource::Load(std::string_view url, AssetKind kind) const {
    const auto bytes = ReadBytes(url);
    if (!bytes) return nullptr;
    if (kind == AssetKind::Sprite) {
        const std::string sidecar = std::string(url) + ".sprite.json";
        if (Exists(sidecar)) {
            const auto json = ReadBytes(sidecar);
            const auto meta =
                json ? ParseSpriteMetaJson(sidecar, detail::AsText(*json)) : std::nullopt;
            // Once a sidecar exists it is binding: if it cannot be read or parsed, the load fails
            // rather than falling back to the factory.
            if (!meta) return nullptr;
            auto texture = DecodePictureTexture(url, *bytes, AssetNameFromUrl(url));
            return texture ? MakeSprite(url, std::move(texture), *meta) : nullptr;
        }
    }
    return AssetFactory::Instance().Decode(kind, url, *bytes, *this);
}

}  // namespace eng
