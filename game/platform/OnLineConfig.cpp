/*
 * Fetches the online configuration once at start-up and serves comma-separated settings from it,
 * with built-in values as the fallback. Awake builds the address and starts the request,
 * AnalyseConfig checks the reply and collects its entries, and Index keeps those meant for the
 * running bundle version. The getters all go through Lookup, so they may be called at any time:
 * until a reply has been indexed, or after a failed one, they give their fallback.
 */
#include "game/platform/OnLineConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "game/platform/CurrentBundleVersion.h"
#include "game/platform/NetworkController.h"
#include "game/platform/SDKID.h"
#include "game/platform/ServiceSettings.h"

namespace {

// Empty parts are kept: "1,60,60" gives three parts, "1," gives "1" and an empty one, and empty
// text gives a single empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == separator) {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

// An empty base must stay empty instead of becoming a bare path, because InitCommonConfig takes an
// empty url to mean that the service is off.
std::string WithBase(const std::string& base) {
    return base.empty() ? std::string() : base + OnLineConfig::kConfigPath;
}

}  // namespace

void OnLineConfig::Awake() {
    _ins = this;
    const ServiceSettings& services = ServiceSettings::Current();
    releaseUrl = WithBase(services.release);
    debugUrl = WithBase(services.test);
    url = releaseUrl;
    // Puts the project id and version code, joined by a slash, in place of the first {0}; an
    // address without the mark is used unchanged.
    if (const auto at = url.find("{0}"); at != std::string::npos)
        url.replace(
            at, 3,
            SDKID::ProjectId + "/" + std::to_string(CurrentBundleVersion::GetBundleVersionCode()));
    InitCommonConfig();
}

void OnLineConfig::OnDestroy() {
    // Cleared only while it still refers to this object, so that a later instance which registered
    // itself in Awake stays registered.
    if (_ins.get() == this) _ins.reset();
}

void OnLineConfig::InitCommonConfig() {
    if (url.empty()) {
        eng::Log::Message("OnLineConfig: the configuration service is off; local configuration");
        return;
    }
    eng::Log::Message("开始获取在线配置");
    // Binding to this object ties the reply to its lifetime: if it is destroyed during the
    // request, the completion is skipped. All failed attempts together arrive as one empty text.
    NetworkController::Get(url,
                           eng::Delegate<void(const std::string&)>::Bind(
                               this, [this](const std::string& text) { AnalyseConfig(text); }),
                           node().world().dispatcher());
}

bool OnLineConfig::AnalyseConfig(const std::string& text) {
    // Shared exit for unusable replies. It empties both the entries and the index, so the getters
    // return to their fallbacks rather than to an earlier configuration.
    auto fail = [this] {
        commonConfigDatas.clear();
        commonConfigDataDic.reset();
        eng::Log::Error("获取在线配置失败，使用本地配置！");
        return false;
    };
    if (text.empty()) return fail();
    std::string error;
    const nlohmann::json reply = NetworkController::ParseReply(text, &error);
    if (!reply.is_object()) {
        eng::Log::Error("OnLineConfig: the reply is not a JSON object: " + error);
        return fail();
    }
    // The code is compared as text so that 200 and "200" both pass; a missing code, or one of
    // another type, stays empty and fails.
    std::string code;
    if (const auto it = reply.find("code"); it != reply.end()) {
        code = it->is_string() ? it->get<std::string>() : (it->is_number() ? it->dump() : "");
    }
    if (code != "200") {
        eng::Log::Error("配置获取失败，错误码：" + NetworkController::ForLog(code));
        return fail();
    }
    const auto data = reply.find("data");
    if (data == reply.end() || !data->is_array()) {
        eng::Log::Error("配置解析失败，请检查配置格式");
        return fail();
    }
    // Collected locally, so the member is replaced in one step after the whole array has been
    // read. A bad entry is skipped without rejecting the others.
    std::vector<CommonConfigData> entries;
    for (const nlohmann::json& entry : *data) {
        const auto key = entry.is_object() ? entry.find("configKey") : entry.end();
        if (!entry.is_object() || key == entry.end() || !key->is_string()) {
            eng::Log::Warning("OnLineConfig: an entry without a text configKey was skipped");
            continue;
        }
        const auto value = entry.find("configValue");
        if (value == entry.end() || value->is_null() || value->is_structured()) {
            eng::Log::Warning(
                "OnLineConfig: " + NetworkController::ForLog(key->get<std::string>()) +
                " has no value and was skipped");
            continue;
        }
        // Numbers and booleans are kept as their JSON text, so 60 becomes "60".
        entries.push_back({key->get<std::string>(),
                           value->is_string() ? value->get<std::string>() : value->dump()});
    }
    commonConfigDatas = std::move(entries);
    eng::Log::Message("获取在线配置成功！");
    Index();
    return true;
}

void OnLineConfig::Index() {
    const std::string version = std::to_string(CurrentBundleVersion::GetBundleVersionCode());
    // Replaces any earlier index with an empty one, so nothing from a previous reply remains.
    auto& dic = commonConfigDataDic.emplace();
    for (const CommonConfigData& entry : commonConfigDatas) {
        const auto underscore = entry.configKey.find('_');
        // The whole part before the first underscore must equal the version: for version 12,
        // "12_a" is kept, while "120_a", "1_a" and a key without an underscore are left out.
        if (underscore == std::string::npos || entry.configKey.compare(0, underscore, version) != 0)
            continue;
        // The service must not list a key twice; the first one stands.
        if (!dic.emplace(entry.configKey, Split(entry.configValue, ',')).second)
            eng::Log::Error("OnLineConfig: duplicate key " +
                            NetworkController::ForLog(entry.configKey) + "; the first one is kept");
    }
}

std::vector<std::string> OnLineConfig::Lookup(const char* key,
                                              std::vector<std::string> fallback) const {
    if (!commonConfigDataDic || commonConfigDataDic->empty()) return fallback;
    // The index keeps keys with their version prefix, so the same prefix is put back before
    // searching.
    const std::string full =
        std::to_string(CurrentBundleVersion::GetBundleVersionCode()) + "_" + key;
    const auto it = commonConfigDataDic->find(full);
    return it == commonConfigDataDic->end() ? fallback : it->second;
}

std::vector<std::string> OnLineConfig::GetBuyerConfig() const {
    // The fallback has the same shape as a stored "1,60,60" after splitting, so callers handle
    // both alike.
    return Lookup(BuyerInsertKey, {"1", "60", "60"});
}

std::vector<std::string> OnLineConfig::GetNaturalConfig() const {
    return Lookup(NatureInsertKey, {"1", "60", "60"});
}

std::vector<std::string> OnLineConfig::GetABTestConfig() const {
    return Lookup(ABTestKey, {"100", "0"});
}

std::vector<std::string> OnLineConfig::GetShopIPConfig() const {
    return Lookup(IPInsertKey, {"1"});
}

std::vector<std::string> OnLineConfig::GetAllInsertConfig() const {
    return Lookup(AllInsertKey, {"1"});
}
