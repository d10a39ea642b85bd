/*
 * Derives an integer version code from the build's version text by dropping the dots and parsing
 * the remaining digits strictly.
 */
#include "game/platform/CurrentBundleVersion.h"

#include <charconv>
#include <stdexcept>

const std::string CurrentBundleVersion::version = VORELLA_APP_VERSION;

int CurrentBundleVersion::GetBundleVersionCode() {
    return VersionCode(version);
}

int CurrentBundleVersion::VersionCode(std::string_view versionText) {
    std::string digits;
    for (const char c : versionText) {
        if (c == '.') continue;
        if (c < '0' || c > '9') {
            throw std::invalid_argument("CurrentBundleVersion: '" + std::string(versionText) +
                                        "' is not a version of digits and dots");
        }
        digits += c;
    }
    int code = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), code);
    // Text made only of dots, or empty text, passes the loop but leaves no digits, and a number
    // too large for int sets ec. Leading zeros are accepted: "0.9.1" gives 91.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
        throw std::invalid_argument("CurrentBundleVersion: '" + std::string(versionText) +
                                    "' gives no version code that fits an int");
    }
    return code;
}
