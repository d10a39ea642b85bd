/*
 * Reads the identifier file into the three per-target sets. Load empties the sets, reads and
 * parses the file, then passes each named object to ReadSet, which fills the set's static strings
 * through the table from Fields. SDKID itself is not touched, so SDKID::InitIDs has to run after
 * Load to pick up the values.
 */
#include "game/platform/SDKIDSettings.h"

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "game/config/DataFolder.h"
#include "game/platform/SDKID.h"

namespace {

// Large enough for any identifier file; a bigger one is not ours.
constexpr std::streamoff kMaxBytes = 1 << 20;

template <class Set>
void Clear() {
    for (const auto& field : Set::Fields()) field.value->clear();
}

// Carries on past a bad field so that one run reports every fault. A set lacking only
// MediationBannerId logs one error, fills the other ten fields and returns false.
template <class Set>
bool ReadSet(const nlohmann::json& root, const char* name, const std::string& where) {
    const auto it = root.find(name);
    if (it == root.end() || !it->is_object()) {
        eng::Log::Error(where + ": the set " + name + " is missing or not an object");
        return false;
    }
    bool ok = true;
    const auto fields = Set::Fields();
    for (const auto& field : fields) {
        const auto value = it->find(field.name);
        if (value == it->end()) {
            eng::Log::Error(where + ": " + name + "." + field.name + " is missing");
            ok = false;
        } else if (!value->is_string()) {
            eng::Log::Error(where + ": " + name + "." + field.name + " is not text");
            ok = false;
        } else {
            *field.value = value->template get<std::string>();
        }
    }
    // Catches misspelt names: "ProjectID" is reported as a missing ProjectId above and as an
    // unknown field here. The warning alone does not change the result.
    for (const auto& [key, unused] : it->items()) {
        bool known = false;
        for (const auto& field : fields) known = known || key == field.name;
        if (!known) eng::Log::Warning(where + ": " + name + " has an unknown field " + key);
    }
    return ok;
}

}  // namespace

std::filesystem::path SDKIDSettings::DefaultFile() {
    return DataFolder() / "settings" / "sdk.json";
}

bool SDKIDSettings::Load(const std::filesystem::path& file) {
    // Clearing comes before the first early return, so a failed load cannot leave values from an
    // earlier one behind.
    Clear<SDKID_Android_Overseas>();
    Clear<SDKID_IOS_Chinese>();
    Clear<SDKID_IOS_Overseas>();
    const std::string where = "SDK settings " + file.string();

    std::string error;
    eng::FileReadOptions limit;
    limit.maxBytes = kMaxBytes;
    const auto bytes = eng::ReadFileText(file, error, limit);
    if (!bytes) {
        eng::Log::Error(where + (error.starts_with("larger") ? ": " : ": cannot be read: ") +
                        error);
        return false;
    }

    // The parser's own message quotes the text around the fault, which may be an identifier:
    // only the offset is reported.
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(*bytes);
    } catch (const nlohmann::json::parse_error& e) {
        eng::Log::Error(where + ": not valid JSON (at byte " + std::to_string(e.byte) + ")");
        return false;
    }
    if (!root.is_object()) {
        eng::Log::Error(where + ": the top level is not an object");
        return false;
    }
    bool ok = ReadSet<SDKID_Android_Overseas>(root, "SDKID_Android_Overseas", where);
    // ReadSet stands left of && so that it runs even after an earlier set failed; with the
    // operands swapped, later sets would stay empty and their errors unreported.
    ok = ReadSet<SDKID_IOS_Chinese>(root, "SDKID_IOS_Chinese", where) && ok;
    ok = ReadSet<SDKID_IOS_Overseas>(root, "SDKID_IOS_Overseas", where) && ok;
    return ok;
}
