#pragma once

#include <cstddef>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/i18n/DeviceLanguage.h"

namespace eng {

class Preferences;

struct Language {
    std::string name;  // as listed to the player and matched by content ("简体中文")
    std::string code;  // a short tag ("zh-Hans")
};

// Languages and the terms (texts by string key) in each of them, read from a terms CSV
// (engine/i18n/TERMS.md), and the current language.
//
// A term with no text in the current language shows its English text (the language coded
// "en"); a term with neither, or with no row at all, shows its key, with one warning per key.
// The current language is chosen when terms are first loaded: the remembered choice, else the
// device's language, else English, else the first. A choice made with `remember` is kept in the
// preferences for the next run. Listeners hear every change of the current language; each is
// called behind the exception barrier. Main thread only.
class Localization {
  public:
    // The preferences key that holds the remembered language's name.
    static constexpr std::string_view kRememberKey = "Localization.Language";

    // `preferences` may be null (nothing is remembered); it is not owned and must outlive this.
    explicit Localization(Preferences* preferences = nullptr,
                          DeviceLanguage device = ReadDeviceLanguage());

    // Replaces every language and term with the CSV `text`; `source` names it in errors. A text
    // that breaks the layout is refused as a whole (error logged, nothing changed): false.
    bool LoadTerms(std::string_view text, std::string_view source);
    bool LoadTermsFile(const std::filesystem::path& file);

    const std::vector<Language>& Languages() const { return languages_; }
    // Index into Languages(); -1 before any terms are loaded.
    int CurrentIndex() const { return current_; }
    const Language* Current() const;
    // The device language the localisation was made with.
    DeviceLanguage device() const { return device_; }

    // Selects the language named `name`, or else the one whose code is `code`. False (with a
    // warning) when there is none; the current language then stays.
    bool SetLanguage(std::string_view name, std::string_view code, bool remember);
    bool SetLanguageByName(std::string_view name, bool remember);
    bool SetLanguageByCode(std::string_view code, bool remember);

    // The text of `key` in the current language, with the fallbacks above.
    std::string Term(std::string_view key) const;
    // The text of `key` in the language at `language` (an index into Languages()).
    std::string Term(std::string_view key, std::size_t language) const;
    bool HasTerm(std::string_view key) const;

    void AddLanguageChangedListener(Delegate<void()> listener);
    void RemoveLanguageChangedListener(const Delegate<void()>& listener);

  private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    using Terms = std::unordered_map<std::string, std::vector<std::string>, Hash, std::equal_to<>>;

    int Find(std::string_view name, std::string_view code) const;
    int StartLanguage() const;
    void Select(int index, bool remember);
    std::string Missing(std::string_view key, std::string_view why) const;

    Preferences* preferences_;
    DeviceLanguage device_;
    std::vector<Language> languages_;
    Terms terms_;
    int current_ = -1;
    int english_ = -1;
    std::vector<Delegate<void()>> listeners_;
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace eng
