/*
 * Keeps typed settings in memory and mirrors them to one file. The constructor loads the file into
 * values_; the getters then read that map without touching the disk. The setters go through Put,
 * which changes the map first and then has Store encode and save all of it.
 */
#include "engine/storage/Preferences.h"

#include <cmath>
#include <stdexcept>

#include "engine/storage/SaveCodec.h"

namespace eng {
namespace {

template <class T>
T Typed(const PreferenceValues& values, std::string_view key, T fallback) {
    const auto it = values.find(key);
    if (it != values.end()) {
        if (const T* v = std::get_if<T>(&it->second)) return *v;
    }
    return fallback;
}

}  // namespace

Preferences::Preferences(std::filesystem::path file, std::shared_ptr<FileLayer> files)
    : file_(std::move(files), std::move(file)) {
    // Runs in the constructor body, when values_ already exists. DecodePreferences clears values_
    // first, so a refused file leaves no partial entries behind.
    file_.Load([this](std::string_view bytes) { return DecodePreferences(bytes, values_); });
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    return Typed(values_, key, fallback);
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    return Typed(values_, key, fallback);
}

std::string Preferences::GetString(std::string_view key, std::string fallback) const {
    return Typed(values_, key, std::move(fallback));
}

void Preferences::SetInt(std::string_view key, int value) {
    Put(key, value);
}

void Preferences::SetFloat(std::string_view key, float value) {
    // NaN and infinity have no JSON form: one such value would make DecodePreferences refuse the
    // whole file later.
    if (!std::isfinite(value)) {
        throw std::invalid_argument("Preferences::SetFloat: '" + std::string(key) +
                                    "' must be a finite number");
    }
    Put(key, value);
}

void Preferences::SetString(std::string_view key, std::string value) {
    Put(key, std::move(value));
}

bool Preferences::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Preferences::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    Store();
}

void Preferences::Put(std::string_view key, PreferenceValue value) {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        // Equality covers the type too: int 1 set over float 1.0 counts as a change and is saved.
        if (it->second == value) return;
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    Store();
}

void Preferences::Store() {
    file_.Save(EncodePreferences(values_));
}

}  // namespace eng
