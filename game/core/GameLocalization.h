#pragma once

#include <filesystem>
#include <memory>

#include "engine/i18n/Localization.h"

// The process's localisation: the languages and terms every displayed text comes from. Made on
// first use for the device's language with the shipped terms ("terms.csv" of the built-in
// resources folder); a missing or damaged terms file is logged and leaves it without languages.
// The build writes the file's MD5 digest beside it ("terms.csv.md5"): a file that does not match
// (cut short, changed) is refused whole rather than loaded with half its texts. Main thread only.
class GameLocalization {
  public:
    static eng::Localization& Instance();
    // Replaces it (tests; a start-up that gives it the preferences to remember the choice in).
    static void SetInstance(std::unique_ptr<eng::Localization> localization);

    // Loads the shipped terms file `file` into `localization` after checking it against its
    // digest. False, with an error naming the file, when either is missing or they disagree.
    static bool LoadShippedTerms(eng::Localization& localization,
                                 const std::filesystem::path& file);

  private:
    static std::unique_ptr<eng::Localization>& Slot();
};
