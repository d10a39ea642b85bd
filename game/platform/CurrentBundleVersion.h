#pragma once

#include <string>
#include <string_view>

// The application's version, fixed at build time, and the version code the online services
// key their data by.
class CurrentBundleVersion {
  public:
    // The version text, digits and dots ("1.0.5").
    static const std::string version;

    // `version` without its dots, read as a decimal number: "1.0.5" gives 105.
    static int GetBundleVersionCode();
    static int bunldeVersionCode() { return GetBundleVersionCode(); }

    // The code of any version text. Throws std::invalid_argument when the text is not digits and
    // dots, or when its digits do not fit an int.
    static int VersionCode(std::string_view versionText);
};
