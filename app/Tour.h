#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {
class World;
}

namespace app {

// A screen the tour opens on its own with sample data: `build` makes it in a fresh World that
// already has a UI system; the tour then runs `frames` frames and photographs the screen.
struct TourStop {
    std::string name;
    std::function<void(eng::World&)> build;
    int frames = 30;
};

// The stops, in registration order. Main thread.
class Tour {
  public:
    static void Register(TourStop stop);
    static const std::vector<TourStop>& Stops();
    static const TourStop* Find(const std::string& name);

    // Opens every stop at `width` x `height` offscreen and writes `dir`/<name>.png for each.
    // Every stop starts in the terms' language coded `language` (a stop made for another
    // language switches itself). Returns the number of failures; each is printed to stderr.
    static int Run(const std::string& dir, int width, int height,
                   const std::string& language = "en");
};

// Registers every stop the build has (the widget gallery, then the game's panels).
void RegisterTourStops();

}  // namespace app
