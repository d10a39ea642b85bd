/*
 * Connects six asset kinds to the functions that decode them. Each lambda fits one decoder to the
 * AssetDecoder signature and leaves the lookup unused, which is what allows DecodeThread::Any. A
 * kind that began to resolve other assets would have to move to Main, because background decodes
 * are given a NoAssets lookup.
 */
#include "engine/assets/BuiltinAssets.h"

#include "engine/assets/AssetFactory.h"
#include "engine/assets/BundleManifest.h"
#include "engine/assets/MaterialAsset.h"
#include "engine/assets/SpriteAsset.h"
#include "engine/assets/Template.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/TextureAsset.h"

namespace eng {

// Works on the factory passed in and must not call AssetFactory::Instance(): it runs inside the
// constructor, where asking for the static again would re-enter its own initialization.
void RegisterBuiltinAssets(AssetFactory& factory) {
    using Bytes = std::span<const std::uint8_t>;
    factory.Register(
        AssetKind::Texture,
        [](std::string_view url, Bytes bytes, const AssetLookup&) -> std::shared_ptr<Object> {
            return DecodePictureTexture(url, bytes, AssetNameFromUrl(url));
        },
        DecodeThread::Any);
    factory.Register(
        AssetKind::Sprite,
        [](std::string_view url, Bytes bytes, const AssetLookup&) -> std::shared_ptr<Object> {
            return DecodeSpriteAsset(url, bytes);
        },
        DecodeThread::Any);
    factory.Register(
        AssetKind::Template,
        [](std::string_view url, Bytes bytes, const AssetLookup&) -> std::shared_ptr<Object> {
            return Template::Parse(std::string(url), bytes);
        },
        DecodeThread::Any);
    factory.Register(
        AssetKind::TextAsset,
        [](std::string_view url, Bytes bytes, const AssetLookup&) -> std::shared_ptr<Object> {
            // Copies the bytes, since the span only views the caller's buffer and the asset may
            // outlive it.
            return std::make_shared<TextAsset>(
                AssetNameFromUrl(url), std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        },
        DecodeThread::Any);
    factory.Register(
        AssetKind::Material,
        [](std::string_view url, Bytes bytes, const AssetLookup&) -> std::shared_ptr<Object> {
            return DecodeMaterialAsset(url, bytes);
        },
        DecodeThread::Any);
    factory.Register(
        AssetKind::BundleManifest,
        [](std::string_view url, Bytes bytes, const AssetLookup&) -> std::shared_ptr<Object> {
            return BundleManifest::Parse(bytes, url);
        },
        DecodeThread::Any);
}

}  // namespace eng
