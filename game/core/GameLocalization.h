#pragma once

#include <memory>

#include "engine/i18n/Localization.h"

// The process's localisation: the languages and terms every displayed text comes from. Made on
// first use for the device's language with the shipped terms ("terms.csv" of the built-in
// resources folder); a missing or damaged terms file is logged and leaves it without languages.
// Main thread only.
class GameLocalization {
  public:
    static eng::Localization& Instance();
    // Replaces it (tests; a start-up that gives it the preferences to remember the choice in).
    static void SetInstance(std::unique_ptr<eng::Localization> localization);

  private:
    static std::unique_ptr<eng::Localization>& Slot();
};
