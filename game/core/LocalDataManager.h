#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/storage/SaveStore.h"
#include "engine/storage/SaveValue.h"
#include "game/core/LocalData.h"
#include "game/foundation/SingleTon.h"
#include "game/foundation/TypeName.h"

namespace QX {

// The save store: the global save file held open in memory, per-file key-value operations and
// binary record files, all under the user data folder (eng::UserDataFolder()).
//
// The global save file reaches storage only through SyncGlobleData (and DelGlobleKey). Every
// write to storage is crash-safe, and a damaged file is moved aside with an error in the log
// before anything is written in its place (eng::SaveStore), so a bad file never loses the
// player's progress twice. Main thread only.
class LocalDataManager : public SingleTon<LocalDataManager> {
  public:
    static constexpr int kGlobleDataMarker = 111;

    // Per-file operations act on the store's memory cache.
    eng::SaveSettings Settings{eng::SaveLocation::MemoryCache};
    // The global save file lives in storage itself.
    eng::SaveSettings globleSetting{eng::SaveLocation::File};
    // The global save file in memory; empty until init.
    std::optional<eng::SaveFile> globleData;
    std::string globleDataPath = "GlobleData/GlobleData";
    bool isInit = false;

    LocalDataManager();
    ~LocalDataManager();

    // Opens the store: writes the marker "globleDataId" into a new global save file, reads the
    // global save file, and loads it and the files of `paths` (names as fomatUrl gives them) into
    // the memory cache.
    void init(std::optional<std::vector<std::string>> paths = std::nullopt);

    // --- the global save file ---
    template <eng::SaveType T>
    void SaveGlobleData(std::string_view key, T v) {
        if (globleData) globleData->Set(key, std::move(v));
    }
    template <eng::SaveType T>
    T ReadGlobleData(std::string_view key, T defaultV) const {
        return globleData ? globleData->Get(key, std::move(defaultV)) : defaultV;
    }
    // Writes the global save file to storage; nothing before init.
    void SyncGlobleData();
    // True when the latest SyncGlobleData did not reach storage (the error is in the log): the
    // executable then ends with a failure instead of claiming the run was kept.
    bool lastSyncFailed() const { return lastSyncFailed_; }
    // Removes `key` from the global save file, then writes it to storage.
    void DelGlobleKey(std::string_view key);

    // `url` with ".save" appended when its first "." is at position 0 or absent.
    static std::string fomatUrl(std::string_view url);

    // --- per-file operations (memory cache, then storage) ---
    // Stores `data` in the cached copy of the file, under `data`'s own text form.
    template <class T>
    requires(std::is_same_v<T, bool> || std::is_same_v<T, int> ||
             std::is_same_v<T, std::string>) void SaveData(T data, std::string_view pathName) {
        const std::string key = TextForm(data);
        Store().Write(key, std::move(data), fomatUrl(pathName), Settings);
    }
    template <class T>
    requires(std::is_same_v<T, bool> || std::is_same_v<T, int> ||
             std::is_same_v<T, std::string>) void saveDataToFile(T data,
                                                                 std::string_view pathName) {
        SaveData(std::move(data), pathName);
        syncDataToFile(pathName);
    }
    // Writes the cached copy of the file to storage.
    void syncDataToFile(std::string_view path);
    // The value from the cached copy; failing that, from the file itself (with `defaultV`,
    // a default-constructed T when absent), after which the file is loaded into the cache.
    template <eng::SaveType T>
    T ReadData(std::string_view key, std::string_view pathName,
               std::optional<T> defaultV = std::nullopt) {
        const std::string file = fomatUrl(pathName);
        if (std::optional<T> cached = Store().Read<T>(key, file, Settings)) return *cached;
        T value = Store().Read<T>(key, file, defaultV.value_or(T{}), globleSetting);
        Store().LoadIntoCache(file);
        return value;
    }
    // Deletes the file from the memory cache and from storage.
    void DelData(std::string_view path);
    // Deletes `key` from the cached copy of the file, then writes that copy to storage.
    void DelKey(std::string_view key, std::string_view filePath);
    bool FileExists(std::string_view path);

    // --- binary record files ---
    // Writes `data` to "<user data folder>/<pathName><SaveNameID>.data". False, with "Write:"
    // and the reason in the log, when that fails.
    template <class T>
    requires std::is_base_of_v<LocalData, T>
    bool SaveData111(const T& data, std::string_view pathName) {
        return WriteRecord(std::string(pathName) + std::to_string(data.SaveNameID) + ".data",
                           TypeName(typeid(T)), data);
    }
    // The record in "<user data folder>/<pathName>"; none when the file is missing, damaged or
    // holds a record of another type.
    template <class T>
    requires(std::is_base_of_v<LocalData, T>&& std::is_default_constructible_v<T>)
        std::optional<T> ReadData11(std::string_view pathName) {
        T record;
        if (!ReadRecord(pathName, TypeName(typeid(T)), record)) return std::nullopt;
        return record;
    }

    // The store under the user data folder (made on first use).
    eng::SaveStore& Store();

  private:
    static std::string TextForm(bool v) { return v ? "True" : "False"; }
    static std::string TextForm(int v) { return std::to_string(v); }
    static std::string TextForm(const std::string& v) { return v; }

    bool WriteRecord(std::string_view file, const std::string& type, const LocalData& data);
    bool ReadRecord(std::string_view file, const std::string& type, LocalData& out);

    std::unique_ptr<eng::SaveStore> store_;
    bool lastSyncFailed_ = false;
};

}  // namespace QX
