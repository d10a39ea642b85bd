#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/assets/AssetKind.h"
#include "engine/core/Handle.h"

namespace eng {

class AssetLookup;

// Turns an asset's stored bytes into its runtime object. Each module registers the decoder of
// the kinds it owns (assets: Texture, Sprite, Template, TextAsset, Material; audio: AudioClip;
// rig: RigData). A decoder returns null after logging an error that names `url` and what was
// wrong; it never throws for bad bytes. `lookup` resolves assets the decoded one refers to
// (a rig's pictures).
using AssetDecoder = std::function<std::shared_ptr<Object>(
    std::string_view url, std::span<const std::uint8_t> bytes, const AssetLookup& lookup)>;

class AssetFactory {
  public:
    // The process-wide table of decoders, filled at start-up by each module's registration
    // function. Main thread.
    static AssetFactory& Instance();

    void Register(AssetKind kind, AssetDecoder decoder);
    // Null (with an error logged) when no decoder is registered for `kind` or decoding fails.
    std::shared_ptr<Object> Decode(AssetKind kind, std::string_view url,
                                   std::span<const std::uint8_t> bytes,
                                   const AssetLookup& lookup) const;

  private:
    AssetDecoder decoders_[8];
};

// Resolves an asset url to a loaded object. The game implements it over its reference-counted
// resource manager; tests and tools over a loose-file folder or an open bundle.
class AssetLookup {
  public:
    virtual ~AssetLookup() = default;
    // Null when the asset is missing or fails to decode (the implementation logs why).
    virtual std::shared_ptr<Object> Load(std::string_view url, AssetKind kind) const = 0;

    template <class T>
    std::shared_ptr<T> Get(std::string_view url, AssetKind kind) const {
        return std::dynamic_pointer_cast<T>(Load(url, kind));
    }
};

}  // namespace eng
