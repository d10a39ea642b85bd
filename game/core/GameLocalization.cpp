/*
 * Keeps one localisation in a function-local static and builds it on the first request. The terms
 * text is handed to the parser once its digest matches, so a failed check leaves the localisation
 * as it was.
 */
#include "game/core/GameLocalization.h"

#include <optional>
#include <string>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "game/config/DataFolder.h"
#include "game/foundation/MD5Utils.h"

std::unique_ptr<eng::Localization>& GameLocalization::Slot() {
    static std::unique_ptr<eng::Localization> localization;
    return localization;
}

eng::Localization& GameLocalization::Instance() {
    auto& slot = Slot();
    if (!slot) {
        // The slot is filled before loading, so a failed load is not retried: later calls return
        // the same object, without terms.
        slot = std::make_unique<eng::Localization>();
        LoadShippedTerms(*slot, ResourcesFolder() / "terms.csv");
    }
    return *slot;
}

bool GameLocalization::LoadShippedTerms(eng::Localization& localization,
                                        const std::filesystem::path& file) {
    // The suffix is appended to the whole name, giving "terms.csv.md5" and not "terms.md5".
    std::filesystem::path digestFile = file;
    digestFile += ".md5";
    const std::string where = "terms '" + file.string() + "': ";
    std::string error;
    const std::optional<std::string> text = eng::ReadFileText(file, error);
    if (!text) {
        eng::Log::Error(where + error + "; the terms were not loaded");
        return false;
    }
    const std::optional<std::string> digest = eng::ReadFileText(digestFile, error);
    if (!digest) {
        eng::Log::Error(where + "its digest '" + digestFile.string() + "': " + error +
                        "; the terms were not loaded");
        return false;
    }
    // Keeps the text before the first space or line break, so "abc  terms.csv" yields "abc";
    // without either, the whole text is compared.
    const std::string expected = digest->substr(0, digest->find_first_of(" \r\n"));
    if (MD5Utils::GetMD5Hash(*text) != expected) {
        eng::Log::Error(where + "the file does not match its digest (" +
                        std::to_string(text->size()) +
                        " bytes, cut short or changed); the terms were not loaded");
        return false;
    }
    return localization.LoadTerms(*text, file.string());
}

// Destroys the previous object, so references taken from Instance() earlier dangle. Passing null
// makes the next Instance() build a new one.
void GameLocalization::SetInstance(std::unique_ptr<eng::Localization> localization) {
    Slot() = std::move(localization);
}
