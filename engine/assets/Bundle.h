#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/AssetKind.h"
#include "engine/assets/BundleFormat.h"
#include "engine/core/Handle.h"

namespace eng {

class AssetLookup;
class Bundle;

namespace detail {
struct OpenState;
struct LoadState;
}  // namespace detail

// A bundle being opened on the background thread. Poll isDone() once per frame: it turns
// true on a later frame than the one the request was made in (at once when no World runs),
// once the file has been read and checked. Copies share one request. Main thread.
class BundleOpenRequest {
  public:
    // An empty request: done, with no bundle.
    BundleOpenRequest() = default;

    bool isDone() const;
    // 0..1: the share of the file read so far; 1 once done.
    float progress() const;
    // The opened bundle, or null when the file could not be opened (the error is logged once,
    // naming the file). When the work is not done yet it is finished now, on this thread.
    std::shared_ptr<Bundle> bundle() const;

  private:
    friend class Bundle;
    explicit BundleOpenRequest(std::shared_ptr<detail::OpenState> state)
        : state_(std::move(state)) {}
    std::shared_ptr<detail::OpenState> state_;
};

// An asset being loaded from an open bundle. Kinds whose decoder may run on any thread are
// decoded on the background thread; the others on the main thread when the request completes.
// Polled like BundleOpenRequest. Main thread.
class AssetLoadRequest {
  public:
    // An empty request: done, with no asset.
    AssetLoadRequest() = default;

    bool isDone() const;
    float progress() const { return isDone() ? 1.0f : 0.0f; }
    // The asset, or null when it could not be loaded (logged) or its bundle was closed first.
    // When the work is not done yet it is finished now, on this thread.
    std::shared_ptr<Object> asset() const;

  private:
    friend class Bundle;
    explicit AssetLoadRequest(std::shared_ptr<detail::LoadState> state)
        : state_(std::move(state)) {}
    std::shared_ptr<detail::LoadState> state_;
};

// An open bundle file: named, typed assets (names are asset urls) and the scene-bundle flag.
// The file is read whole and checked when opened (leading bytes, CRC-32, every size and
// offset); a damaged file does not open and the error names it.
//
// Loading an asset decodes it through AssetFactory::Instance(); the same asset asked for
// twice while the first object lives is the same object. Pictures convert: a Texture asset
// asked for as a Sprite gives a sprite of the whole texture, a Sprite asset asked for as a
// Texture gives its texture. Unload(true) kills every object loaded from the bundle, so
// Handles to them read empty; Unload(false) leaves them to whoever holds them.
// Main thread, except where said.
class Bundle : public std::enable_shared_from_this<Bundle> {
  public:
    // The checked contents of a bundle file; opaque outside Bundle.cpp.
    struct Data;

    // Opens `path`, whose bundle data starts `offset` bytes in (8 for bundle files, 0 for the
    // platform manifest). Null, with an error naming the file and what was wrong.
    static std::shared_ptr<Bundle> Open(const std::filesystem::path& path,
                                        std::uint64_t offset = bundle_format::kLeadingBytes);
    // The same over bytes in memory; `source` names them in errors.
    static std::shared_ptr<Bundle> FromBytes(std::vector<std::uint8_t> file, std::uint64_t offset,
                                             std::string source);
    // Reads and checks the file on the background thread.
    static BundleOpenRequest OpenAsync(std::filesystem::path path,
                                       std::uint64_t offset = bundle_format::kLeadingBytes);

    explicit Bundle(std::shared_ptr<const Data> data);
    Bundle(const Bundle&) = delete;
    Bundle& operator=(const Bundle&) = delete;

    // The file the bundle came from.
    const std::string& source() const { return source_; }
    bool isOpen() const { return data_ != nullptr; }
    // False once closed.
    bool isSceneBundle() const;

    // In file order; empty once closed.
    std::vector<std::string> AssetNames() const;
    bool Contains(std::string_view name) const;
    std::optional<AssetKind> KindOf(std::string_view name) const;

    // The asset `name` as `as` (its stored kind when nullopt). Null, with an error, when the
    // bundle is closed, has no such asset, the kinds do not convert or decoding fails; an asset
    // that failed to decode is not decoded (nor logged) again while the bundle stays open.
    // `lookup` resolves assets the decoded one refers to; without one, they are looked up in
    // this bundle.
    std::shared_ptr<Object> LoadAsset(std::string_view name,
                                      std::optional<AssetKind> as = std::nullopt);
    std::shared_ptr<Object> LoadAsset(std::string_view name, std::optional<AssetKind> as,
                                      const AssetLookup& lookup);
    // `lookup` (may be null: this bundle) must stay usable until the request completes.
    AssetLoadRequest LoadAssetAsync(std::string_view name,
                                    std::optional<AssetKind> as = std::nullopt,
                                    std::shared_ptr<const AssetLookup> lookup = nullptr);
    // Every asset as its stored kind, in file order; those that fail are left out.
    std::vector<std::shared_ptr<Object>> LoadAll();

    // Closes the bundle (its bytes are freed; later loads fail). With `destroyLoadedObjects`
    // every object loaded from it that still lives is killed. Closing twice is harmless.
    void Unload(bool destroyLoadedObjects);

    // Drops, in every bundle still alive, the records of loaded objects nobody holds any
    // more. Returns how many were dropped.
    static std::size_t ForgetDeadObjects();

  private:
    friend struct detail::LoadState;

    std::optional<std::size_t> Find(std::string_view name) const;
    // Null, with an error, when `name` cannot be loaded as `as` at all.
    std::optional<std::size_t> Check(std::string_view name, std::optional<AssetKind> as) const;
    std::shared_ptr<Object> Cached(std::size_t index, AssetKind kind) const;
    // Records `object` as entry `index` in `kind` (keeping an earlier live one instead).
    std::shared_ptr<Object> Remember(std::size_t index, AssetKind kind,
                                     std::shared_ptr<Object> object);
    // Turns the entry's decoded object (of its stored kind) into the kind asked for.
    std::shared_ptr<Object> Adopt(std::size_t index, std::optional<AssetKind> as,
                                  std::shared_ptr<Object> stored);
    std::shared_ptr<Object> Load(std::size_t index, std::optional<AssetKind> as,
                                 const AssetLookup& lookup);

    std::string source_;
    std::shared_ptr<const Data> data_;
    std::map<std::pair<std::size_t, AssetKind>, std::weak_ptr<Object>> loaded_;
    // Entries whose decoding failed (and was logged) since the bundle opened: their bytes do
    // not change, so asked for again they give null at once, without a second decode or log.
    std::set<std::size_t> failed_;
};

}  // namespace eng
