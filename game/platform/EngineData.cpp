#include "game/platform/EngineData.h"

#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"

namespace {

template <class T>
bool ParseWhole(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

EngineData::EngineData() = default;
EngineData::~EngineData() = default;

void EngineData::Open(const std::filesystem::path& file) {
    prefs_.reset();
    prefs_ = std::make_unique<eng::Preferences>(file);
}

eng::Preferences* EngineData::Writable(std::string_view key) const {
    if (!prefs_) {
        eng::Log::Error("EngineData: preferences are not open; the value of '" + std::string(key) +
                        "' is not kept");
    }
    return prefs_.get();
}

void EngineData::SetInt(std::string_view key, int value) {
    if (auto* p = Writable(key)) p->SetInt(key, value);
}

void EngineData::SetString(std::string_view key, std::string value) {
    if (auto* p = Writable(key)) p->SetString(key, std::move(value));
}

void EngineData::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        eng::Log::Error("EngineData.SetFloat: '" + std::string(key) +
                        "' refused a value that is not finite");
        return;
    }
    if (auto* p = Writable(key)) p->SetFloat(key, value);
}

void EngineData::SetBool(std::string_view key, bool value) {
    SetInt(key, value ? 1 : 0);
}

void EngineData::SetBigInt(std::string_view key, std::int64_t value) {
    SetString(key, std::to_string(value));
}

int EngineData::GetInt(std::string_view key, int defaultValue) const {
    return prefs_ ? prefs_->GetInt(key, defaultValue) : defaultValue;
}

float EngineData::GetFloat(std::string_view key, float defaultValue) const {
    return prefs_ ? prefs_->GetFloat(key, defaultValue) : defaultValue;
}

std::string EngineData::GetString(std::string_view key, std::string defaultValue) {
    if (HasKey(key)) return prefs_->GetString(key, std::move(defaultValue));
    SetString(key, defaultValue);
    return defaultValue;
}

bool EngineData::GetBool(std::string_view key, bool defaultValue) {
    if (HasKey(key)) return prefs_->GetInt(key, 0) == 1;
    SetBool(key, defaultValue);
    return defaultValue;
}

std::int64_t EngineData::GetBigInt(std::string_view key, std::int64_t defaultValue) const {
    if (!HasKey(key)) return defaultValue;
    const std::string text = prefs_->GetString(key);
    std::int64_t value = 0;
    if (ParseWhole(text, value)) return value;
    eng::Log::Error("EngineData.GetBigInt: '" + std::string(key) + "' holds '" + text +
                    "', not a decimal integer");
    return defaultValue;
}

std::vector<int> EngineData::GetIntList(std::string_view key) const {
    std::vector<int> list;
    if (!HasKey(key)) return list;
    const std::string text = prefs_->GetString(key);
    std::string_view rest = text;
    while (true) {
        const auto comma = rest.find(',');
        const std::string_view part = rest.substr(0, comma);
        int value = 0;
        if (ParseWhole(part, value)) {
            list.push_back(value);
        } else {
            eng::Log::Error("EngineData.GetIntList: '" + std::string(key) + "' has the part '" +
                            std::string(part) + "', not an int");
        }
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return list;
}

void EngineData::SetIntList(std::string_view key, int addValue) {
    const std::string added = std::to_string(addValue);
    SetString(key, HasKey(key) ? prefs_->GetString(key) + "," + added : added);
}

void EngineData::Delete(std::string_view key) {
    if (auto* p = Writable(key)) p->DeleteKey(key);
}

bool EngineData::HasKey(std::string_view key) const {
    return prefs_ && prefs_->HasKey(key);
}
