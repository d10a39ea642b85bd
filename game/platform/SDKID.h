#pragma once

#include <array>
#include <string>

// One set of the SDK identifiers of a build. Every set has the same eleven static fields; each
// class deriving from SDKIDSet<itself> holds its own values. The values are build settings
// (SDKIDSettings) and are never written to the log.
template <class Set>
struct SDKIDSet {
    static inline std::string ProjectId;  // the web service's project (config path, signature)
    static inline std::string CrashReportId;
    static inline std::string AttributionDevKey;
    static inline std::string AttributionAppId;
    static inline std::string ExtraSdkId;
    static inline std::string MediationAppId;
    static inline std::string MediationRewardVideoId;  // ad units: rewarded video,
    static inline std::string MediationInsertId;       // interstitial,
    static inline std::string MediationBannerId;       // banner,
    static inline std::string MediationSplashId;       // splash
    static inline std::string MediationAdNetworkAppId;

    // Each field with its name, in declaration order.
    struct Field {
        const char* name;
        std::string* value;
    };
    static std::array<Field, 11> Fields() {
        return {{{"ProjectId", &ProjectId},
                 {"CrashReportId", &CrashReportId},
                 {"AttributionDevKey", &AttributionDevKey},
                 {"AttributionAppId", &AttributionAppId},
                 {"ExtraSdkId", &ExtraSdkId},
                 {"MediationAppId", &MediationAppId},
                 {"MediationRewardVideoId", &MediationRewardVideoId},
                 {"MediationInsertId", &MediationInsertId},
                 {"MediationBannerId", &MediationBannerId},
                 {"MediationSplashId", &MediationSplashId},
                 {"MediationAdNetworkAppId", &MediationAdNetworkAppId}}};
    }
};

// The per-target sets.
struct SDKID_Android_Overseas : SDKIDSet<SDKID_Android_Overseas> {};
struct SDKID_IOS_Chinese : SDKIDSet<SDKID_IOS_Chinese> {};
struct SDKID_IOS_Overseas : SDKIDSet<SDKID_IOS_Overseas> {};

// The identifiers every other part reads: empty until the start-up copies the build's set in.
struct SDKID : SDKIDSet<SDKID> {
    // Copies all eleven fields of SDKID_Android_Overseas.
    static void InitIDs();
};

// The set the build selects.
struct SDKLastPlatform {
    static inline const std::string platform = "SDKID_Android_Overseas";
};
