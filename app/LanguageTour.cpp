#include "app/LanguageTour.h"

#include "app/Tour.h"

namespace app {
namespace {

struct TourLanguage {
    const char* code;
    const char* suffix;  // of the stop's name; Simplified Chinese stops were named ".zh" first
};

constexpr TourLanguage kLanguages[] = {{"zh-Hans", "zh"}, {"zh-Hant", "zh-Hant"}, {"ja", "ja"},
                                       {"ko", "ko"},      {"ru", "ru"},           {"es", "es"},
                                       {"fr", "fr"}};

constexpr const char* kScreens[] = {"UiNewMain", "DressPanel", "UiLive"};

}  // namespace

void RegisterLanguageTourStops() {
    for (const char* screen : kScreens) {
        for (const TourLanguage& language : kLanguages)
            RegisterLanguageCopy(screen, language.code, language.suffix);
    }
}

}  // namespace app
