/*
 * Stores and reads small typed values by key in one preferences object, opened lazily from the
 * user data folder. Access to that object goes through preferences(), which compares the folder
 * with the open file before handing out the pointer. Writers reach it through Writable, which logs
 * a write that has nowhere to go, and readers that must tell a missing key from a stored one use
 * Existing. Bools are kept as ints, and 64-bit integers and int lists as text, so a value has to
 * be read with the getter that matches its setter.
 */
#include "game/platform/EngineData.h"

#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/UserDataFolder.h"

namespace {

// Accepts the text only when the number uses all of it: "12" reads as 12, while "", " 12", "+12",
// "12x" and a number too big for T fail. With "12x" the 12 has already been written to out, so
// callers must not use out after false.
template <class T>
bool ParseWhole(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

EngineData::EngineData() = default;
EngineData::~EngineData() = default;

eng::Preferences* EngineData::preferences() const {
    if (!eng::HasUserDataFolder()) {
        // The cached object is dropped with the folder, so a raw pointer from an earlier call must
        // not be kept across a folder change.
        prefs_.reset();
        return nullptr;
    }
    const std::filesystem::path file = eng::UserDataFolder() / kFileName;
    if (!prefs_ || prefs_->file() != file) {
        // The old object is destroyed before its successor is built, so the two do not exist side
        // by side.
        prefs_.reset();
        prefs_ = std::make_unique<eng::Preferences>(file);
    }
    return prefs_.get();
}

eng::Preferences* EngineData::Writable(std::string_view key) const {
    eng::Preferences* p = preferences();
    if (!p) {
        eng::Log::Error("EngineData: no user data folder; the value of '" + std::string(key) +
                        "' is not kept");
    }
    return p;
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

// Unlike GetString and GetBool, this leaves a missing key missing: the default is returned but not
// stored.
int EngineData::GetInt(std::string_view key, int defaultValue) const {
    const eng::Preferences* p = preferences();
    return p ? p->GetInt(key, defaultValue) : defaultValue;
}

float EngineData::GetFloat(std::string_view key, float defaultValue) const {
    const eng::Preferences* p = preferences();
    return p ? p->GetFloat(key, defaultValue) : defaultValue;
}

std::string EngineData::GetString(std::string_view key, std::string defaultValue) {
    if (const eng::Preferences* p = Existing(key))
        return p->GetString(key, std::move(defaultValue));
    // The default is passed as a copy because it is still returned below. Without a user data
    // folder this line logs the dropped write, and the caller gets the default all the same.
    SetString(key, defaultValue);
    return defaultValue;
}

bool EngineData::GetBool(std::string_view key, bool defaultValue) {
    // Once the key exists the caller's default plays no part: a stored 2 reads as false even when
    // defaultValue is true.
    if (const eng::Preferences* p = Existing(key)) return p->GetInt(key, 0) == 1;
    SetBool(key, defaultValue);
    return defaultValue;
}

std::int64_t EngineData::GetBigInt(std::string_view key, std::int64_t defaultValue) const {
    const eng::Preferences* p = Existing(key);
    if (!p) return defaultValue;
    const std::string text = p->GetString(key);
    std::int64_t value = 0;
    if (ParseWhole(text, value)) return value;
    eng::Log::Error("EngineData.GetBigInt: '" + std::string(key) + "' holds '" + text +
                    "', not a decimal integer");
    return defaultValue;
}

std::vector<int> EngineData::GetIntList(std::string_view key) const {
    std::vector<int> list;
    const eng::Preferences* p = Existing(key);
    if (!p) return list;
    const std::string text = p->GetString(key);
    std::string_view rest = text;
    while (true) {
        const auto comma = rest.find(',');
        // After the last comma find gives npos, and substr then takes all that remains. For
        // "3,x,7" the parts are 3, x and 7, so the list is 3, 7 with one error logged; an empty
        // stored text is one empty part, logged too.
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
    const eng::Preferences* p = Existing(key);
    // The whole text is read, extended and written back: adding 9 to "3,7" stores "3,7,9".
    // Repeated values are kept, in the order they were added.
    SetString(key, p ? p->GetString(key) + "," + added : added);
}

void EngineData::Delete(std::string_view key) {
    if (auto* p = Writable(key)) p->DeleteKey(key);
}

bool EngineData::HasKey(std::string_view key) const {
    return Existing(key) != nullptr;
}

// Null covers both a missing folder and a missing key, so HasKey answers false in either case.
const eng::Preferences* EngineData::Existing(std::string_view key) const {
    const eng::Preferences* p = preferences();
    return p && p->HasKey(key) ? p : nullptr;
}
