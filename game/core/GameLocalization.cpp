#include "game/core/GameLocalization.h"

#include "game/config/DataFolder.h"

std::unique_ptr<eng::Localization>& GameLocalization::Slot() {
    static std::unique_ptr<eng::Localization> localization;
    return localization;
}

eng::Localization& GameLocalization::Instance() {
    auto& slot = Slot();
    if (!slot) {
        slot = std::make_unique<eng::Localization>();
        slot->LoadTermsFile(ResourcesFolder() / "terms.csv");
    }
    return *slot;
}

void GameLocalization::SetInstance(std::unique_ptr<eng::Localization> localization) {
    Slot() = std::move(localization);
}
