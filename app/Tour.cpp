/*
 * Keeps one process-wide list of named screens and photographs them to PNG files. Registration
 * fills the list and has to come before Run, which on an empty list writes nothing and returns 0.
 * Run gives each stop its own World and UI system, builds the screen, steps it and saves what it
 * shows. A stop that fails is counted and the tour moves on to the next.
 */
#include "app/Tour.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/CareerTour.h"
#include "app/DressTour.h"
#include "app/EffectsTour.h"
#include "app/Gallery.h"
#include "app/LanguageTour.h"
#include "app/LiveTour.h"
#include "app/MenuTour.h"
#include "app/PhotoTour.h"
#include "app/SdkTour.h"
#include "app/UiTour.h"
#include "engine/core/Guard.h"
#include "engine/core/World.h"
#include "engine/host/AppExit.h"
#include "engine/render/Png.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameLocalization.h"

namespace app {
namespace {

// The list is created on first use, so registering works however early it happens.
std::vector<TourStop>& Registry() {
    static std::vector<TourStop> stops;
    return stops;
}

}  // namespace

void Tour::Register(TourStop stop) {
    // A repeated name replaces the earlier stop in its old position. Names become file names, so
    // two stops sharing one would overwrite each other's picture.
    for (TourStop& s : Registry()) {
        if (s.name == stop.name) {
            s = std::move(stop);
            return;
        }
    }
    Registry().push_back(std::move(stop));
}

const std::vector<TourStop>& Tour::Stops() {
    return Registry();
}

// The pointer goes into the registry's vector: a later Register that adds a stop may move the
// elements and leave it dangling.
const TourStop* Tour::Find(const std::string& name) {
    for (const TourStop& s : Registry()) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

int Tour::Run(const std::string& dir, int width, int height, const std::string& language) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "vorella: cannot make the tour folder '%s': %s\n", dir.c_str(),
                     ec.message().c_str());
        return 1;
    }
    int failures = 0;
    for (const TourStop& stop : Stops()) {
        // A stop signal ends the tour between pictures: every picture written stays whole.
        if (eng::StopSignals::Received()) break;
        // A stop may leave another language behind: each starts in the tour's own.
        GameLocalization::Instance().SetLanguageByCode(language, false);
        // Declared before `ui`, so the UI system is destroyed first, while the World it was
        // created with still exists.
        eng::World world(eng::WorldConfig{1.0f / 60.0f});
        eng::UiSystemConfig config;
        config.width = width;
        config.height = height;
        std::string error;
        auto ui = eng::UiSystem::Create(world, config, error);
        if (!ui) {
            std::fprintf(stderr, "vorella: tour stop %s: %s\n", stop.name.c_str(), error.c_str());
            ++failures;
            continue;
        }
        if (!eng::Guarded("building tour stop " + stop.name, [&] { stop.build(world); })) {
            ++failures;
            continue;
        }
        // At least one step runs, even for a count of zero or less. At 1/60 s a step, the default
        // 30 frames are half a second of game time.
        for (int i = 0; i < std::max(1, stop.frames); ++i) world.Step();
        const std::string path = dir + "/" + stop.name + ".png";
        if (const std::string why = eng::WritePng(ui->Screenshot(), path); !why.empty()) {
            std::fprintf(stderr, "vorella: %s\n", why.c_str());
            ++failures;
        }
    }
    return failures;
}

void RegisterTourStops() {
    Tour::Register({"Gallery", BuildGallery, 40});
    RegisterUiTourStops();
    RegisterEffectStops();
    RegisterSdkTourStops();
    RegisterLiveTourStops();
    RegisterDressTourStops();
    RegisterMenuTourStops();
    RegisterPhotoTourStops();
    RegisterCareerTourStops();
    RegisterLanguageTourStops();
}

}  // namespace app
