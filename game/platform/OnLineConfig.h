#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

// One entry of the online configuration.
struct CommonConfigData {
    std::string configKey;
    std::string configValue;
};

// The online configuration: fetched once when its scene object is created, from the release
// configuration service at "/api/tovel/game/config/v1/<project id>/<version code>/prefix", and
// indexed by this app's version code (keys "<code>_<name>"). Until the reply has been read, and
// for the whole run when the fetch fails or the service is off, every getter answers its
// default. The fetch never holds up the game: it runs beside it. Main thread.
class OnLineConfig : public eng::Behaviour {
  public:
    static inline eng::Handle<OnLineConfig> _ins;
    static OnLineConfig* Ins() { return _ins.get(); }

    static constexpr const char* kConfigPath = "/api/tovel/game/config/v1/{0}/prefix";
    static constexpr const char* ABTestKey = "ABTest";
    static constexpr const char* XYZGameTestKey = "XYZTest";
    static constexpr const char* BuyerInsertKey = "ad_interval_forBuyer";
    static constexpr const char* NatureInsertKey = "ad_interval_forNatural";
    static constexpr const char* AllInsertKey = "interstitial_ad_switch";
    static constexpr const char* IPInsertKey = "ShopIP";

    std::string releaseUrl;
    std::string debugUrl;
    // The address fetched; empty when the service is off.
    std::string url;
    std::vector<CommonConfigData> commonConfigDatas;
    // This version's entries, full key -> value split at ","; absent until a reply was read.
    std::optional<std::map<std::string, std::vector<std::string>>> commonConfigDataDic;
    bool isfress = true;

    // Each returns the array stored under "<code>_<key>", or its default when no configuration
    // was received or it lacks the key.
    std::vector<std::string> GetBuyerConfig() const;
    std::vector<std::string> GetNaturalConfig() const;
    std::vector<std::string> GetABTestConfig() const;
    std::vector<std::string> GetShopIPConfig() const;
    std::vector<std::string> GetAllInsertConfig() const;

    // Reads a configuration reply and indexes it; false (logged, defaults kept) when it does not
    // read. The fetch ends here.
    bool AnalyseConfig(const std::string& text);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void InitCommonConfig();
    void Index();
    std::vector<std::string> Lookup(const char* key, std::vector<std::string> fallback) const;
};
