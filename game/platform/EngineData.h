#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/foundation/SingleTon.h"

namespace eng {
class Preferences;
}

// The game's door to the engine's key-value preferences: the SDK counters and flags, the
// vibration switch and the offline-time stamps live here, written as they change.
//
// The preferences are the file kFileName in the user data folder, opened on first use and again
// whenever that folder changes (each test has its own). While no user data folder is set, reads
// give the caller's default and writes are dropped with an error naming the key. Main thread.
class EngineData : public SingleTon<EngineData> {
  public:
    static constexpr const char* kFileName = "preferences.json";

    EngineData();
    ~EngineData();

    // The process's one preferences object, for services that keep their own keys in it (two
    // objects over one file would overwrite each other's changes). Null while no user data
    // folder is set.
    eng::Preferences* preferences() const;

    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string value);
    // Non-finite values are refused with an error in the log.
    void SetFloat(std::string_view key, float value);
    // Stored as the int 1 or 0.
    void SetBool(std::string_view key, bool value);
    // Stored as decimal text, so all 64 bits survive.
    void SetBigInt(std::string_view key, std::int64_t value);

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    // A missing key is given `defaultValue`, which is stored under it and returned.
    std::string GetString(std::string_view key, std::string defaultValue = {});
    // True exactly when the stored int is 1; a missing key is given `defaultValue` as above.
    bool GetBool(std::string_view key, bool defaultValue = false);
    // `defaultValue` when absent or not a decimal integer (the latter logged).
    std::int64_t GetBigInt(std::string_view key, std::int64_t defaultValue = 0) const;

    // The ints of a comma-separated text; empty when absent. A part that is not an int is
    // skipped with an error naming the key.
    std::vector<int> GetIntList(std::string_view key) const;
    // Appends `addValue` to the list under `key` (starting one when absent).
    void SetIntList(std::string_view key, int addValue);

    void Delete(std::string_view key);
    bool HasKey(std::string_view key) const;

  private:
    // The preferences, or null with the dropped write logged.
    eng::Preferences* Writable(std::string_view key) const;
    // The preferences when they hold `key`, else null.
    const eng::Preferences* Existing(std::string_view key) const;

    mutable std::unique_ptr<eng::Preferences> prefs_;
};
