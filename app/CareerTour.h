#pragma once

namespace app {

// Tour stops of the career screens, each over the first scene with the shipped tables: the city
// map mid-progress and mid city-complete, the world map mid-flight, the milestone road, the
// ranking board mid-climb, and the tutorial guide as a lit hole and as a pointing hand.
void RegisterCareerTourStops();

}  // namespace app
