#pragma once

#include <array>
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
// the kinds it owns (assets: Texture, Sprite, Template, TextAsset, Material, BundleManifest;
// audio: AudioClip; rig: RigData). A decoder returns null after logging an error that names
// `url` and what was wrong; it never throws for bad bytes. `lookup` resolves assets the decoded
// one refers to (a rig's pictures).
using AssetDecoder = std::function<std::shared_ptr<Object>(
    std::string_view url, std::span<const std::uint8_t> bytes, const AssetLookup& lookup)>;

// Where a decoder may run. Asynchronous asset requests decode `Any` kinds on a worker thread;
// `Main` kinds (those that touch main-thread state or resolve other assets through `lookup`)
// are decoded on the main thread when the request is polled.
enum class DecodeThread { Main, Any };

class AssetFactory {
  public:
    // A factory that knows the kinds of engine/assets (Texture, Sprite, Template, TextAsset,
    // Material, BundleManifest); other modules add theirs.
    AssetFactory();

    // The process-wide table of decoders, filled at start-up by each module's registration
    // function. Register on the main thread before the first load; decoding then only reads
    // the table, from any thread.
    static AssetFactory& Instance();

    // Replaces the decoder of `kind`.
    void Register(AssetKind kind, AssetDecoder decoder, DecodeThread thread = DecodeThread::Main);
    bool Has(AssetKind kind) const;
    DecodeThread ThreadOf(AssetKind kind) const;

    // Null (with an error logged) when no decoder is registered for `kind` or decoding fails.
    // An exception escaping a decoder is logged as a decoding failure.
    std::shared_ptr<Object> Decode(AssetKind kind, std::string_view url,
                                   std::span<const std::uint8_t> bytes,
                                   const AssetLookup& lookup) const;

  private:
    struct Entry {
        AssetDecoder decoder;
        DecodeThread thread = DecodeThread::Main;
    };
    std::array<Entry, kLastAssetKind + 1> decoders_;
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

    // Loads `urls` as `kind` side by side (decoding on the asset worker threads) where the
    // lookup can, and returns once all are done; while the returned token is held they stay
    // loaded, so the Load calls that follow find them at once. A url that fails is logged as
    // Load logs it. The default loads nothing ahead (null token). Main thread.
    virtual std::shared_ptr<const void> LoadTogether(std::span<const std::string> urls,
                                                     AssetKind kind) const;
};

// A lookup that finds nothing; for decoding assets that refer to no others.
class NoAssets final : public AssetLookup {
  public:
    std::shared_ptr<Object> Load(std::string_view url, AssetKind kind) const override;
};

}  // namespace eng
