#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "engine/storage/FileLayer.h"
#include "engine/storage/SaveValue.h"

namespace eng {

// Where the operations of a save file act.
enum class SaveLocation {
    File,         // storage itself: every write goes to disk at once, crash-safe
    MemoryCache,  // the store's in-memory copy of the file, written to disk by StoreCachedFile
};

struct SaveSettings {
    SaveLocation location = SaveLocation::File;
};

class SaveFile;

// Key-value save files of typed values (see SaveValue) under one root folder, JSON encoded (see
// SaveCodec) and stored through AtomicFile: a crash never leaves a file that does not load, and a
// damaged file is moved aside with an error in the log, the store going on from the previous copy
// or from an empty file.
//
// File names are paths relative to the root ("Profile/Main.save"); folders are created as needed.
// A name that is absolute or climbs out of the root with ".." is a caller's mistake
// (std::invalid_argument). A read of a missing key, of a key holding another type, or from a
// missing file gives the caller's default (or nullopt). Operations that touch storage report
// failure with false and an error in the log; they never throw for bad data or a full disk.
// The memory cache holds one copy per file; a write to the cached copy of a file that is not yet
// cached first loads that file from storage, so storing the copy later loses no other key.
// Main thread only.
class SaveStore {
  public:
    explicit SaveStore(std::filesystem::path root,
                       std::shared_ptr<FileLayer> files = SystemFiles());
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    const std::filesystem::path& root() const { return root_; }

    // The value of `key`; nullopt when the file or the key is missing or the type differs.
    template <SaveType T>
    std::optional<T> Read(std::string_view key, std::string_view file, SaveSettings settings = {}) {
        std::optional<SaveValue> v = ReadValue(key, file, settings);
        if (v) {
            if (T* typed = std::get_if<T>(&*v)) return std::move(*typed);
        }
        return std::nullopt;
    }
    template <SaveType T>
    T Read(std::string_view key, std::string_view file, T fallback, SaveSettings settings = {}) {
        std::optional<T> v = Read<T>(key, file, settings);
        return v ? std::move(*v) : std::move(fallback);
    }
    // Stores `value` under `key`, replacing a value of any type. False when storage failed.
    template <SaveType T>
    bool Write(std::string_view key, T value, std::string_view file, SaveSettings settings = {}) {
        return WriteValue(key, SaveValue(std::move(value)), file, settings);
    }
    bool DeleteKey(std::string_view key, std::string_view file, SaveSettings settings = {});

    // File: the file or its previous copy is on disk. MemoryCache: the file is cached.
    bool FileExists(std::string_view file, SaveSettings settings = {});
    // Removes the file (with its copies, for File) from the location. False on failure.
    bool DeleteFile(std::string_view file, SaveSettings settings = {});

    // Reads the file from storage into the memory cache, replacing a cached copy. False when
    // there is no good copy on disk.
    bool LoadIntoCache(std::string_view file);
    // Writes the cached copy of the file to storage. False when it is not cached or storage failed.
    bool StoreCachedFile(std::string_view file);

    // A key-value object over one file: its content now, changed in memory, written by Sync.
    SaveFile Open(std::string_view file, SaveSettings settings = {});

    std::optional<SaveValue> ReadValue(std::string_view key, std::string_view file,
                                       SaveSettings settings = {});
    bool WriteValue(std::string_view key, SaveValue value, std::string_view file,
                    SaveSettings settings = {});
    // The whole content of a file at a location (empty when missing); and its replacement.
    SaveValues LoadValues(std::string_view file, SaveSettings settings = {});
    bool StoreValues(std::string_view file, const SaveValues& values, SaveSettings settings = {});

  private:
    std::string CacheKey(std::string_view file) const;
    std::optional<SaveValues> LoadFromStorage(std::string_view file);
    // False when a folder on the way to `file` is taken by something that is not a folder; said
    // once per folder, since every later load and store would fail the same way.
    bool FolderUsable(const std::filesystem::path& file);
    SaveValues& Cached(std::string_view file);

    std::filesystem::path root_;
    std::shared_ptr<FileLayer> files_;
    std::map<std::string, SaveValues, std::less<>> cache_;
    std::set<std::string> reportedFolders_;
};

// A key-value object over one save file, obtained from SaveStore::Open. Reads and writes act on
// its own copy in memory; Sync writes the whole copy to the file's location. Refers to its store,
// which must outlive it.
class SaveFile {
  public:
    template <SaveType T>
    T Get(std::string_view key, T fallback) const {
        const auto it = values_.find(key);
        if (it != values_.end()) {
            if (const T* typed = std::get_if<T>(&it->second)) return *typed;
        }
        return fallback;
    }
    template <SaveType T>
    void Set(std::string_view key, T value) {
        Put(key, SaveValue(std::move(value)));
    }
    bool HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }
    void DeleteKey(std::string_view key);
    // Writes every value to the file's location. False (logged) when storage failed.
    bool Sync();

    const std::string& file() const { return file_; }
    const SaveValues& values() const { return values_; }

  private:
    friend class SaveStore;
    SaveFile(SaveStore& store, std::string file, SaveSettings settings, SaveValues values);
    void Put(std::string_view key, SaveValue value);

    SaveStore* store_;
    std::string file_;
    SaveSettings settings_;
    SaveValues values_;
};

}  // namespace eng
