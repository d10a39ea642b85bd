#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/FileLayer.h"
#include "engine/storage/SaveValue.h"

namespace eng {

// Typed key-value preferences kept in one file (in the user data folder). The file is read once
// when the preferences are made; each change that alters a value rewrites it at once, crash-safe
// (AtomicFile). A damaged file is moved aside with an error in the log and the preferences start
// from its previous copy, or empty.
//
// A read of a missing key, or of a key that holds another type, gives the caller's default.
// Setting a key replaces its value whatever type it had. When the file cannot be written the
// error is logged and the value still holds in memory for this run. Main thread only.
class Preferences {
  public:
    explicit Preferences(std::filesystem::path file,
                         std::shared_ptr<FileLayer> files = SystemFiles());
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string fallback = {}) const;

    void SetInt(std::string_view key, int value);
    // `value` must be finite (std::invalid_argument otherwise).
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);

    const std::filesystem::path& file() const { return file_.path(); }

  private:
    void Put(std::string_view key, PreferenceValue value);
    void Store();

    AtomicFile file_;
    PreferenceValues values_;
};

}  // namespace eng
