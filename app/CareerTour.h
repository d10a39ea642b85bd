#pragma once

namespace app {

// Tour stops of the career screens, each over the first scene with the shipped tables: the city
// map mid-progress and mid city-complete, the world map mid-flight, the milestone road, the
// ranking board mid-climb, and the tutorial guide: the hand of guide 2 in a first show, the
// hand of guide 3 on a lost first result and the lit hole of guide 1 on the city map.
void RegisterCareerTourStops();

}  // namespace app
