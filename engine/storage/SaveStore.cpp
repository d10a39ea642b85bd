/*
 * Reads and writes keyed values in files under a root, either on disk or in an in-memory cache.
 * Each file name passes through CacheKey, which gives both the cache key and the path below the
 * root. Disk reads go through LoadFromStorage and disk writes through StoreValues, both handling
 * whole files. The two locations are not kept in step: a disk write leaves a cached copy
 * unchanged, and cached changes reach the disk through StoreCachedFile.
 */
#include "engine/storage/SaveStore.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/SaveCodec.h"

namespace eng {

SaveStore::SaveStore(std::filesystem::path root, std::shared_ptr<FileLayer> files)
    : root_(std::move(root)), files_(std::move(files)) {}

// Normalizing first lets different spellings share one entry: "Profile/x/../Main.save" becomes
// "Profile/Main.save". Any ".." that survives would leave the root, as in "a/../../b", which
// becomes "../b". Applying this to its own result changes nothing, so callers may pass a key on as
// a file name.
std::string SaveStore::CacheKey(std::string_view file) const {
    const std::filesystem::path p = std::filesystem::path(file).lexically_normal();
    bool climbs = false;
    for (const auto& part : p) climbs = climbs || part == "..";
    if (file.empty() || p.is_absolute() || climbs || !p.has_filename()) {
        throw std::invalid_argument(
            "save file name must be a relative file path inside the "
            "data folder, not '" +
            std::string(file) + "'");
    }
    return p.string();
}

bool SaveStore::FolderUsable(const std::filesystem::path& file) {
    std::error_code ec;
    for (std::filesystem::path dir = file.parent_path();
         !dir.empty() && dir != root_ && dir.has_relative_path(); dir = dir.parent_path()) {
        const auto status = std::filesystem::status(dir, ec);
        // A missing folder is no obstacle, but the walk must go on upward: if A is a file, A/B
        // cannot be found, and the cause shows only at A.
        if (ec || !std::filesystem::exists(status) || std::filesystem::is_directory(status))
            continue;
        // insert succeeds the first time alone, which limits the log entry; the result is false on
        // every call.
        if (reportedFolders_.insert(dir.string()).second) {
            Log::Error(
                "the save folder '" + dir.string() +
                "' is a file, not a folder: the saves in it can be neither read nor written");
        }
        return false;
    }
    return true;
}

std::optional<SaveValues> SaveStore::LoadFromStorage(std::string_view file) {
    if (!FolderUsable(root_ / CacheKey(file))) return std::nullopt;
    AtomicFile stored(files_, root_ / CacheKey(file));
    SaveValues values;
    const auto source =
        stored.Load([&values](std::string_view bytes) { return DecodeSave(bytes, values); });
    // A blocked folder and a file with no good copy both end as nullopt, so callers treat them as
    // missing.
    if (source == AtomicFile::Source::None) return std::nullopt;
    return values;
}

SaveValues& SaveStore::Cached(std::string_view file) {
    const std::string key = CacheKey(file);
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        // A missing file is cached as an empty one, after which FileExists reports it as cached.
        // The returned reference holds until DeleteFile erases the entry.
        it = cache_.emplace(key, LoadFromStorage(key).value_or(SaveValues{})).first;
    }
    return it->second;
}

std::optional<SaveValue> SaveStore::ReadValue(std::string_view key, std::string_view file,
                                              SaveSettings settings) {
    const SaveValues* values = nullptr;
    // Declared outside the branch because values may point into it until the end of the method.
    std::optional<SaveValues> loaded;
    if (settings.location == SaveLocation::MemoryCache) {
        // Looks without loading: a file not yet cached gives nullopt even when it is on disk,
        // unlike LoadValues, which loads it.
        const auto it = cache_.find(CacheKey(file));
        if (it != cache_.end()) values = &it->second;
    } else {
        loaded = LoadFromStorage(file);
        if (loaded) values = &*loaded;
    }
    if (!values) return std::nullopt;
    const auto it = values->find(key);
    if (it == values->end()) return std::nullopt;
    return it->second;
}

bool SaveStore::WriteValue(std::string_view key, SaveValue value, std::string_view file,
                           SaveSettings settings) {
    if (settings.location == SaveLocation::MemoryCache) {
        Cached(file).insert_or_assign(std::string(key), std::move(value));
        return true;
    }
    // The file is rewritten whole, so its other keys must be loaded first: writing b to a file
    // holding a stores both.
    SaveValues values = LoadFromStorage(file).value_or(SaveValues{});
    values.insert_or_assign(std::string(key), std::move(value));
    return StoreValues(file, values, settings);
}

bool SaveStore::DeleteKey(std::string_view key, std::string_view file, SaveSettings settings) {
    if (settings.location == SaveLocation::MemoryCache) {
        SaveValues& values = Cached(file);
        if (const auto it = values.find(key); it != values.end()) values.erase(it);
        return true;
    }
    std::optional<SaveValues> values = LoadFromStorage(file);
    // A missing file or key already meets the request, so it counts as success and nothing is
    // written.
    if (!values) return true;
    const auto it = values->find(key);
    if (it == values->end()) return true;
    values->erase(it);
    return StoreValues(file, *values, settings);
}

bool SaveStore::FileExists(std::string_view file, SaveSettings settings) {
    if (settings.location == SaveLocation::MemoryCache) return cache_.contains(CacheKey(file));
    return AtomicFile(files_, root_ / CacheKey(file)).Exists();
}

bool SaveStore::DeleteFile(std::string_view file, SaveSettings settings) {
    if (settings.location == SaveLocation::MemoryCache) {
        // The file on disk stays, so the next cached write loads its old content again.
        cache_.erase(CacheKey(file));
        return true;
    }
    return AtomicFile(files_, root_ / CacheKey(file)).Remove();
}

bool SaveStore::LoadIntoCache(std::string_view file) {
    std::optional<SaveValues> values = LoadFromStorage(file);
    // Returns before touching the cache, so a failed load keeps the copy already there.
    if (!values) return false;
    cache_.insert_or_assign(CacheKey(file), std::move(*values));
    return true;
}

bool SaveStore::StoreCachedFile(std::string_view file) {
    const auto it = cache_.find(CacheKey(file));
    if (it == cache_.end()) return false;
    return StoreValues(file, it->second, SaveSettings{SaveLocation::File});
}

SaveValues SaveStore::LoadValues(std::string_view file, SaveSettings settings) {
    if (settings.location == SaveLocation::MemoryCache) return Cached(file);
    return LoadFromStorage(file).value_or(SaveValues{});
}

bool SaveStore::StoreValues(std::string_view file, const SaveValues& values,
                            SaveSettings settings) {
    if (settings.location == SaveLocation::MemoryCache) {
        cache_.insert_or_assign(CacheKey(file), values);
        return true;
    }
    const std::filesystem::path path = root_ / CacheKey(file);
    if (!FolderUsable(path)) return false;
    return AtomicFile(files_, path).Save(EncodeSave(values));
}

// With MemoryCache this also puts the file in the cache, through LoadValues.
SaveFile SaveStore::Open(std::string_view file, SaveSettings settings) {
    return SaveFile(*this, CacheKey(file), settings, LoadValues(file, settings));
}

SaveFile::SaveFile(SaveStore& store, std::string file, SaveSettings settings, SaveValues values)
    : store_(&store), file_(std::move(file)), settings_(settings), values_(std::move(values)) {}

void SaveFile::Put(std::string_view key, SaveValue value) {
    values_.insert_or_assign(std::string(key), std::move(value));
}

void SaveFile::DeleteKey(std::string_view key) {
    if (const auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

// Replaces the whole file with this copy, without merging: of two objects opened on one file, the
// later Sync overwrites the keys changed by the earlier one.
bool SaveFile::Sync() {
    return store_->StoreValues(file_, values_, settings_);
}

}  // namespace eng
