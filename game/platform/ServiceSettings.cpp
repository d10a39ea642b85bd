/*
 * Loads the service addresses and holds them for the run. Load checks each known field on its own
 * and leaves a rejected one empty, which means off, so one bad value does not disable the others.
 * Current loads the default file on first use and keeps the result in Slot, where SetCurrent can
 * replace it.
 */
#include "game/platform/ServiceSettings.h"

#include <cstdlib>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "game/config/DataFolder.h"

namespace {

// A settings file is a few lines; anything much bigger is not ours.
constexpr std::size_t kMaxBytes = 64 * 1024;

// An empty optional means nothing was loaded yet, which differs from loaded settings whose values
// are all off; without that difference a failed load would be repeated on every call.
std::optional<ServiceSettings>& Slot() {
    static std::optional<ServiceSettings> settings;
    return settings;
}

bool IsHttps(const std::string& url) {
    return url.rfind("https://", 0) == 0 && url.size() > 8;
}

bool IsWebPage(const std::string& url) {
    return IsHttps(url) || (url.rfind("http://", 0) == 0 && url.size() > 7);
}

}  // namespace

std::filesystem::path ServiceSettings::DefaultFile() {
    if (const char* file = std::getenv("VORELLA_SERVICES"); file && *file) return file;
    return DataFolder() / "settings" / "services.json";
}

ServiceSettings ServiceSettings::Load(const std::filesystem::path& file) {
    const std::string where = "ServiceSettings: " + file.string();
    std::string error;
    eng::FileReadOptions limit;
    limit.maxBytes = kMaxBytes;
    const auto bytes = eng::ReadFileText(file, error, limit);
    if (!bytes) {
        eng::Log::Error(where +
                        (error.starts_with("larger") ? ": larger than a settings file can be"
                                                     : ": cannot be read") +
                        "; the services are off");
        return {};
    }
    // With exceptions turned off, a syntax error yields a discarded value, which is not an object,
    // so the test below covers damaged text and a wrong top level alike.
    const nlohmann::json root = nlohmann::json::parse(*bytes, nullptr, false);
    if (!root.is_object()) {
        eng::Log::Error(where + ": not a JSON object; the services are off");
        return {};
    }
    ServiceSettings settings;
    struct Field {
        const char* name;
        std::string ServiceSettings::*value;
        bool (*valid)(const std::string&);
        const char* expected;
    };
    // The check also tells the two kinds of field apart: those using IsHttps are bases and lose
    // their trailing slashes below, while pages keep theirs.
    const Field fields[] = {
        {"release", &ServiceSettings::release, IsHttps, "an https url"},
        {"test", &ServiceSettings::test, IsHttps, "an https url"},
        {"privacyPolicy", &ServiceSettings::privacyPolicy, IsWebPage, "an http(s) page"},
        {"storePage", &ServiceSettings::storePage, IsWebPage, "an http(s) page"},
    };
    for (const Field& field : fields) {
        const auto it = root.find(field.name);
        if (it == root.end()) continue;
        if (!it->is_string()) {
            eng::Log::Error(where + ": " + field.name + " is not text; it is off");
            continue;
        }
        std::string value = it->get<std::string>();
        // A base gets its paths appended: "https://host/" and "https://host" are one base.
        if (field.valid == IsHttps)
            while (!value.empty() && value.back() == '/') value.pop_back();
        // An empty value is the normal way to switch a service off, so it is passed over without
        // an error. A base of "/" also ends up here once its slash is stripped.
        if (value.empty()) continue;
        if (!field.valid(value)) {
            eng::Log::Error(where + ": " + field.name + " is not " + field.expected +
                            "; it is off");
            continue;
        }
        settings.*field.value = std::move(value);
    }
    for (const auto& [key, unused] : root.items()) {
        bool known = false;
        for (const Field& field : fields) known = known || key == field.name;
        if (!known) eng::Log::Warning(where + ": unknown field " + key);
    }
    return settings;
}

const ServiceSettings& ServiceSettings::Current() {
    // If SetCurrent ran first, the slot is already filled and the default file is never read.
    if (!Slot()) Slot() = Load(DefaultFile());
    return *Slot();
}

void ServiceSettings::SetCurrent(ServiceSettings settings) {
    Slot() = std::move(settings);
}
