/*
 * Loads a CSV table with one row per term and one column per language, keeps a current language
 * and answers term lookups from it. A load is checked in local tables and moved into place only
 * when all of it is accepted, so a refused load leaves the earlier terms in use. Loads and the
 * setters both choose the language through Select, which calls the listeners on a change. A lookup
 * falls back to English and then to the key itself. `current_` and `english_` are indexes into
 * `languages_`, with -1 for none.
 */
#include "engine/i18n/Localization.h"

#include <fstream>
#include <iterator>

#include "engine/core/Csv.h"
#include "engine/core/FileRead.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"

namespace eng {
namespace {

// "Name [code]", or a bare "code" that is also the name.
Language ParseHeaderCell(const std::string& cell) {
    // In "French [fr]" the bracket is at 7 and the size is 11, so the code is the 2 characters
    // from 8, and the name loses its trailing space. "[fr]" gives an empty name, which LoadTerms
    // refuses.
    const std::size_t open = cell.rfind('[');
    if (open == std::string::npos || cell.empty() || cell.back() != ']') return {cell, cell};
    std::string name = cell.substr(0, open);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return {name, cell.substr(open + 1, cell.size() - open - 2)};
}

std::string Quoted(std::string_view s) {
    return "'" + std::string(s) + "'";
}

}  // namespace

Localization::Localization(Preferences* preferences, DeviceLanguage device)
    : preferences_(preferences), device_(device) {}

bool Localization::LoadTermsFile(const std::filesystem::path& file) {
    std::string error;
    const auto text = ReadFileText(file, error);
    if (!text) {
        Log::Error("terms " + Quoted(file.string()) + ": cannot open the file (" + error + ")");
        return false;
    }
    return LoadTerms(*text, file.string());
}

bool Localization::LoadTerms(std::string_view text, std::string_view source) {
    // Logs the reason and returns false, so that each check can end the load in one statement.
    const auto refuse = [&](const std::string& why) {
        Log::Error("terms " + Quoted(source) + ": " + why + "; the terms were not loaded");
        return false;
    };
    std::vector<CsvRow> rows;
    if (const std::string why = ParseCsv(text, rows); !why.empty()) return refuse(why);
    // The first header cell stands above the keys and is not read, so a usable header needs at
    // least two cells.
    if (rows.empty() || rows[0].cells.size() < 2)
        return refuse("line 1: the header names no language");

    std::vector<Language> languages;
    for (std::size_t c = 1; c < rows[0].cells.size(); ++c) {
        Language l = ParseHeaderCell(rows[0].cells[c]);
        const std::string where = "line 1, column " + std::to_string(c + 1);
        if (l.name.empty() || l.code.empty())
            return refuse(where + ": a language without a name or code");
        for (const Language& other : languages) {
            // Names and codes must each be unique because Find returns the first match; a second
            // column with the same name could not be selected by it.
            if (other.name == l.name || other.code == l.code) {
                return refuse(where + ": language " + Quoted(l.name) + " [" + l.code +
                              "] is listed twice");
            }
        }
        languages.push_back(std::move(l));
    }

    Terms terms;
    // Line of each accepted key, for the duplicate message. The views refer to the keys stored in
    // `terms`, so that container must keep its keys in place as it grows.
    std::unordered_map<std::string_view, std::size_t> lineOf;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        CsvRow& row = rows[r];
        const std::string& key = row.cells[0];
        // Skipped before the width check, so a comment row may have more cells than the header.
        if (key.empty() || key.starts_with('#')) continue;
        const std::string where = "line " + std::to_string(row.line);
        if (row.cells.size() > languages.size() + 1) {
            return refuse(where + ": " + std::to_string(row.cells.size()) +
                          " cells, but the header has " + std::to_string(languages.size() + 1));
        }
        if (const auto it = lineOf.find(key); it != lineOf.end()) {
            return refuse(where + ": term " + Quoted(key) + " is already on line " +
                          std::to_string(it->second));
        }
        // Cell 0 is left out of the move because `key` refers to it and is still needed below.
        std::vector<std::string> texts(std::make_move_iterator(row.cells.begin() + 1),
                                       std::make_move_iterator(row.cells.end()));
        // Pads short rows with empty texts: with three languages, a row holding a key and "Hi"
        // becomes {"Hi", "", ""}. Term relies on this when it indexes the English text without a
        // bounds check.
        texts.resize(languages.size());
        const auto [it, added] = terms.emplace(key, std::move(texts));
        lineOf.emplace(it->first, row.line);
    }

    // Copied before `languages_` is replaced, since Current points into it. The name is kept, not
    // the index, because the new file may order its columns differently.
    const std::string currentName = Current() ? Current()->name : std::string();
    languages_ = std::move(languages);
    terms_ = std::move(terms);
    warned_.clear();
    // Must be set before StartLanguage runs, which falls back to it.
    english_ = Find({}, "en");
    // With no current language, Select takes whatever comes next as a change, so listeners run
    // after each successful load even if the index stays the same.
    current_ = -1;
    const int keep = currentName.empty() ? -1 : Find(currentName, {});
    // Passing false leaves the remembered choice alone: a load is not a choice by the user.
    Select(keep >= 0 ? keep : StartLanguage(), false);
    return true;
}

const Language* Localization::Current() const {
    return current_ < 0 ? nullptr : &languages_[static_cast<std::size_t>(current_)];
}

// A name match anywhere in the list wins over a code match, since codes are tried only after all
// names have failed. An empty argument matches nothing, so callers pass {} for the part they do
// not have.
int Localization::Find(std::string_view name, std::string_view code) const {
    for (std::size_t i = 0; i < languages_.size(); ++i) {
        if (!name.empty() && languages_[i].name == name) return static_cast<int>(i);
    }
    for (std::size_t i = 0; i < languages_.size(); ++i) {
        if (!code.empty() && languages_[i].code == code) return static_cast<int>(i);
    }
    return -1;
}

// Tries the remembered language, the device's language, English and then the first column, in that
// order. It gives -1 only when there are no languages.
int Localization::StartLanguage() const {
    if (languages_.empty()) return -1;
    if (preferences_) {
        // Select stores the name; looking the value up as a code too also accepts a stored code. A
        // language that the loaded terms lack falls through to the device.
        const std::string remembered = preferences_->GetString(kRememberKey);
        if (const int i = Find(remembered, remembered); i >= 0) return i;
    }
    if (device_ != DeviceLanguage::Unknown) {
        for (std::size_t i = 0; i < languages_.size(); ++i) {
            // Compares through the locale mapping, so a column coded "pt-BR" serves a Portuguese
            // device; the first such column wins. Unknown is ruled out above, or a column with an
            // unmapped code would match it.
            if (LanguageOfLocale(languages_[i].code) == device_) return static_cast<int>(i);
        }
    }
    return english_ >= 0 ? english_ : 0;
}

bool Localization::SetLanguage(std::string_view name, std::string_view code, bool remember) {
    const int i = Find(name, code);
    if (i < 0) {
        Log::Warning("no language named " + Quoted(name) + " or coded " + Quoted(code));
        return false;
    }
    Select(i, remember);
    return true;
}

bool Localization::SetLanguageByName(std::string_view name, bool remember) {
    return SetLanguage(name, {}, remember);
}

bool Localization::SetLanguageByCode(std::string_view code, bool remember) {
    return SetLanguage({}, code, remember);
}

void Localization::Select(int index, bool remember) {
    if (index < 0) return;
    // Comes before the test for an unchanged index, so choosing the current language again still
    // stores it.
    if (remember && preferences_) {
        preferences_->SetString(kRememberKey, languages_[static_cast<std::size_t>(index)].name);
    }
    if (index == current_) return;
    current_ = index;
    // A listener may add or remove listeners; those changes apply from the next change on.
    const std::vector<Delegate<void()>> snapshot = listeners_;
    // Drops listeners whose owner is gone, from the list itself and not from the snapshot being
    // walked.
    std::erase_if(listeners_, [](const Delegate<void()>& d) { return !d.OwnerAlive(); });
    for (const auto& listener : snapshot) {
        // Asked again for each listener, as an earlier one may have destroyed the owner of a later
        // one.
        if (listener.OwnerAlive()) Guarded("language changed listener", listener);
    }
}

std::string Localization::Term(std::string_view key) const {
    if (current_ < 0) return Missing(key, "no terms are loaded");
    return Term(key, static_cast<std::size_t>(current_));
}

std::string Localization::Term(std::string_view key, std::size_t language) const {
    const auto it = terms_.find(key);
    if (it == terms_.end()) return Missing(key, "no such term");
    const std::vector<std::string>& texts = it->second;
    // The bounds check covers an index passed in by a caller. An empty text counts as untranslated
    // and goes on to English.
    if (language < texts.size() && !texts[language].empty()) return texts[language];
    if (english_ >= 0 && !texts[static_cast<std::size_t>(english_)].empty()) {
        return texts[static_cast<std::size_t>(english_)];
    }
    return Missing(key, "no text in this language nor in English");
}

bool Localization::HasTerm(std::string_view key) const {
    return terms_.find(key) != terms_.end();
}

std::string Localization::Missing(std::string_view key, std::string_view why) const {
    // insert reports true only for a new key, so a key shown each frame is logged once. The set
    // covers all languages together and is emptied by the next successful load.
    if (warned_.insert(std::string(key)).second) {
        Log::Warning("term " + Quoted(key) + ": " + std::string(why) + "; showing the key");
    }
    return std::string(key);
}

void Localization::AddLanguageChangedListener(Delegate<void()> listener) {
    listeners_.push_back(std::move(listener));
}

void Localization::RemoveLanguageChangedListener(const Delegate<void()>& listener) {
    // Removes each entry equal to `listener`, so one that was added twice is gone after a single
    // call.
    std::erase(listeners_, listener);
}

}  // namespace eng
