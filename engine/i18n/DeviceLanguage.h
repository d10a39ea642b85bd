#pragma once

#include <string_view>

namespace eng {

// The language of the device, as the platform reports it. The values are fixed: content tables
// are keyed by them (TERMS.md lists them with their locale codes).
enum class DeviceLanguage {
    Unknown = 0,
    Arabic,
    Bengali,
    Bulgarian,
    Catalan,
    ChineseSimplified,
    ChineseTraditional,
    Croatian,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Filipino,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hindi,
    Hungarian,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Malay,
    Norwegian,
    Persian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    Serbian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
};

// The language of a locale name or language tag: "fr_FR.UTF-8", "zh-Hant-TW", "pt", "C".
// Only the language and the territory or script count; case does not matter.
DeviceLanguage LanguageOfLocale(std::string_view locale);

// The desktop user's language: the first of LANGUAGE (its first entry), LC_ALL, LC_MESSAGES and
// LANG that is set and not empty.
DeviceLanguage ReadDeviceLanguage();

}  // namespace eng
