/*
 * Maps a locale name to a DeviceLanguage by looking up its leading language part in a table of
 * codes. Chinese is handled apart, since the parts after the language decide between its two
 * scripts. ReadDeviceLanguage picks one environment variable and sends its value through the same
 * mapping. A name that matches nothing, such as "C", gives Unknown.
 */
#include "engine/i18n/DeviceLanguage.h"

#include <cstdlib>
#include <string>

namespace eng {
namespace {

struct Code {
    std::string_view code;
    DeviceLanguage language;
};

// Codes must be lower case, because the input is lowered before the comparison. They are compared
// whole, so "fi" and "fil" do not clash and the order is free. Several codes may share a language,
// as "he" and "iw" do.
constexpr Code kCodes[] = {
    {"ar", DeviceLanguage::Arabic},     {"bn", DeviceLanguage::Bengali},
    {"bg", DeviceLanguage::Bulgarian},  {"ca", DeviceLanguage::Catalan},
    {"hr", DeviceLanguage::Croatian},   {"cs", DeviceLanguage::Czech},
    {"da", DeviceLanguage::Danish},     {"nl", DeviceLanguage::Dutch},
    {"en", DeviceLanguage::English},    {"et", DeviceLanguage::Estonian},
    {"fil", DeviceLanguage::Filipino},  {"tl", DeviceLanguage::Filipino},
    {"fi", DeviceLanguage::Finnish},    {"fr", DeviceLanguage::French},
    {"de", DeviceLanguage::German},     {"el", DeviceLanguage::Greek},
    {"he", DeviceLanguage::Hebrew},     {"iw", DeviceLanguage::Hebrew},
    {"hi", DeviceLanguage::Hindi},      {"hu", DeviceLanguage::Hungarian},
    {"id", DeviceLanguage::Indonesian}, {"in", DeviceLanguage::Indonesian},
    {"it", DeviceLanguage::Italian},    {"ja", DeviceLanguage::Japanese},
    {"ko", DeviceLanguage::Korean},     {"lv", DeviceLanguage::Latvian},
    {"lt", DeviceLanguage::Lithuanian}, {"ms", DeviceLanguage::Malay},
    {"nb", DeviceLanguage::Norwegian},  {"nn", DeviceLanguage::Norwegian},
    {"no", DeviceLanguage::Norwegian},  {"fa", DeviceLanguage::Persian},
    {"pl", DeviceLanguage::Polish},     {"pt", DeviceLanguage::Portuguese},
    {"ro", DeviceLanguage::Romanian},   {"ru", DeviceLanguage::Russian},
    {"sr", DeviceLanguage::Serbian},    {"sk", DeviceLanguage::Slovak},
    {"sl", DeviceLanguage::Slovenian},  {"es", DeviceLanguage::Spanish},
    {"sv", DeviceLanguage::Swedish},    {"th", DeviceLanguage::Thai},
    {"tr", DeviceLanguage::Turkish},    {"uk", DeviceLanguage::Ukrainian},
    {"vi", DeviceLanguage::Vietnamese},
};

// Changes ASCII letters only, so the result does not depend on the process's C locale.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// Traditional characters are the script of Taiwan, Hong Kong and Macau unless a script says
// otherwise.
DeviceLanguage Chinese(std::string_view rest) {
    // A territory is only noted, since a script may still follow and overrule it: "HK-Hans" gives
    // simplified, "HK" alone traditional. An empty rest, from a plain "zh", gives simplified.
    bool traditional = false;
    while (!rest.empty()) {
        const std::size_t cut = rest.find_first_of("_-");
        const std::string part = Lower(rest.substr(0, cut));
        if (part == "hans") return DeviceLanguage::ChineseSimplified;
        if (part == "hant") return DeviceLanguage::ChineseTraditional;
        traditional = traditional || part == "tw" || part == "hk" || part == "mo";
        // Skips the separator, so the rest shrinks on each round; without a separator it becomes
        // empty and ends the loop.
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    }
    return traditional ? DeviceLanguage::ChineseTraditional : DeviceLanguage::ChineseSimplified;
}

}  // namespace

DeviceLanguage LanguageOfLocale(std::string_view locale) {
    // Encoding and modifier go first. Left in place, "zh_TW.UTF-8" would yield the part "tw.utf",
    // which matches no territory.
    locale = locale.substr(0, locale.find_first_of(".@"));
    const std::size_t cut = locale.find_first_of("_-");
    const std::string language = Lower(locale.substr(0, cut));
    const std::string_view rest =
        cut == std::string_view::npos ? std::string_view() : locale.substr(cut + 1);
    if (language == "zh") return Chinese(rest);
    for (const Code& c : kCodes) {
        if (c.code == language) return c.language;
    }
    return DeviceLanguage::Unknown;
}

DeviceLanguage ReadDeviceLanguage() {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string_view v(value);
        // LANGUAGE may be a list: "fr:en" is cut to "fr". A value of ":en" leaves nothing, and the
        // loop goes on to LC_ALL.
        if (std::string_view(name) == "LANGUAGE") v = v.substr(0, v.find(':'));
        // The first value found decides, even when it maps to Unknown: with LC_ALL set to "C", a
        // LANG of "fr_FR" is not looked at.
        if (!v.empty()) return LanguageOfLocale(v);
    }
    return DeviceLanguage::Unknown;
}

}  // namespace eng
