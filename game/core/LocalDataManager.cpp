/*
 * Offers three ways to keep data under one root folder: the global file held open in memory,
 * key-value files worked on in a memory cache, and typed record files. init opens the global file
 * and fills the cache; the per-file methods then change the cached copy and write it out through
 * syncDataToFile. Record files bypass both the cache and the global file and go through AtomicFile
 * directly. The store itself is created by whichever call needs it first.
 */
#include "game/core/LocalDataManager.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/SaveCodec.h"
#include "engine/storage/UserDataFolder.h"

namespace QX {
namespace {

constexpr std::string_view kRecordTypeKey = "$type";
constexpr std::string_view kRecordIdKey = "SaveNameID";

}  // namespace

LocalDataManager::LocalDataManager() = default;
LocalDataManager::~LocalDataManager() = default;

eng::SaveStore& LocalDataManager::Store() {
    if (!store_) store_ = std::make_unique<eng::SaveStore>(eng::UserDataFolder());
    return *store_;
}

void LocalDataManager::init(std::optional<std::vector<std::string>> paths) {
    std::vector<std::string> files = paths ? std::move(*paths) : std::vector<std::string>{};
    Settings = eng::SaveSettings{eng::SaveLocation::MemoryCache};
    eng::SaveStore& store = Store();
    // The global file is read from storage once; its cached copy is the same content.
    const std::string globleFile = globleDataPath + ".save";
    globleData.emplace(store.Open(globleFile, globleSetting));
    // A file without the marker reads as 0, which differs from 111, so a new file gets the marker
    // and is written at once.
    if (globleData->Get<int>("globleDataId", 0) != kGlobleDataMarker) {
        globleData->Set("globleDataId", kGlobleDataMarker);
        globleData->Sync();
    }
    // Copied after the marker step, so the cached copy holds the marker too.
    store.StoreValues(globleFile, globleData->values(), Settings);
    for (const std::string& file : files) {
        // The global file is skipped under either spelling, with or without ".save", because its
        // cached copy was stored just above.
        if (fomatUrl(file) != globleFile) store.LoadIntoCache(fomatUrl(file));
    }
    isInit = true;
}

void LocalDataManager::SyncGlobleData() {
    // Before init the flag keeps its value; afterwards each call overwrites it, so a later success
    // clears an earlier failure.
    if (globleData) lastSyncFailed_ = !globleData->Sync();
}

void LocalDataManager::DelGlobleKey(std::string_view key) {
    if (!globleData) return;
    globleData->DeleteKey(key);
    globleData->Sync();
}

// Examples: "notes" becomes "notes.save", ".notes" becomes ".notes.save", and "notes.dat" stays as
// it is.
std::string LocalDataManager::fomatUrl(std::string_view url) {
    const auto dot = url.find('.');
    std::string out(url);
    if (dot == std::string_view::npos || dot == 0) out += ".save";
    return out;
}

void LocalDataManager::syncDataToFile(std::string_view path) {
    Store().StoreCachedFile(fomatUrl(path));
}

void LocalDataManager::DelData(std::string_view path) {
    const std::string file = fomatUrl(path);
    eng::SaveStore& store = Store();
    // The two places are checked separately, since a file may exist in the cache, in storage or in
    // both.
    if (store.FileExists(file, Settings)) store.DeleteFile(file, Settings);
    if (store.FileExists(file, globleSetting)) store.DeleteFile(file, globleSetting);
}

void LocalDataManager::DelKey(std::string_view key, std::string_view filePath) {
    // The key must leave the cached copy first, because that copy is what the next step writes to
    // storage.
    Store().DeleteKey(key, fomatUrl(filePath), Settings);
    syncDataToFile(filePath);
}

bool LocalDataManager::FileExists(std::string_view path) {
    const std::string file = fomatUrl(path);
    return Store().FileExists(file, Settings) || Store().FileExists(file, globleSetting);
}

namespace {

// A record file's path: relative names only, and never out of the user data folder.
std::filesystem::path RecordPath(const std::filesystem::path& root, std::string_view file) {
    // Normalising first resolves inner steps: "a/../b" becomes "b" and is accepted, while "../b"
    // keeps its ".." and is refused. A name ending in a slash has no file name and is refused too.
    const std::filesystem::path p = std::filesystem::path(file).lexically_normal();
    bool climbs = false;
    for (const auto& part : p) climbs = climbs || part == "..";
    if (file.empty() || p.is_absolute() || climbs || !p.has_filename()) {
        throw std::invalid_argument(
            "a record file must be a relative path inside the data "
            "folder, not '" +
            std::string(file) + "'");
    }
    return root / p;
}

}  // namespace

bool LocalDataManager::WriteRecord(std::string_view file, const std::string& type,
                                   const LocalData& data) {
    try {
        const std::filesystem::path path = RecordPath(Store().root(), file);
        eng::SaveValues values;
        data.WriteFields(values);
        // Set after WriteFields, so the record's own type and id replace any fields a record kind
        // stored under these keys.
        values.insert_or_assign(std::string(kRecordTypeKey), type);
        values.insert_or_assign(std::string(kRecordIdKey), data.SaveNameID);
        if (!eng::AtomicFile(eng::SystemFiles(), path).Save(eng::EncodeSave(values))) {
            // Thrown so that a failed write ends in the same log line and false result as a bad
            // path or an exception from WriteFields.
            throw std::runtime_error("cannot write the record file '" + path.string() + "'");
        }
        return true;
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("Write:") + e.what());
        return false;
    }
}

bool LocalDataManager::ReadRecord(std::string_view file, const std::string& type, LocalData& out) {
    try {
        const std::filesystem::path path = RecordPath(Store().root(), file);
        eng::SaveValues values;
        const auto source =
            eng::AtomicFile(eng::SystemFiles(), path).Load([&values](std::string_view bytes) {
                // Each decode starts from an empty map, so entries of an earlier attempt cannot
                // mix with this one.
                values.clear();
                return eng::DecodeSave(bytes, values);
            });
        if (source == eng::AtomicFile::Source::None) return false;
        const auto kind = values.find(kRecordTypeKey);
        const auto id = values.find(kRecordIdKey);
        if (kind == values.end() || id == values.end()) return false;
        const auto* kindText = std::get_if<std::string>(&kind->second);
        const auto* idValue = std::get_if<int>(&id->second);
        // get_if gives null when the stored value has another type; the null test must come before
        // the text is compared.
        if (!kindText || *kindText != type || !idValue) return false;
        // `out` is changed from here on, even if ReadFields then returns false; ReadData11
        // discards the record in that case.
        out.SaveNameID = *idValue;
        return out.ReadFields(values);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace QX
