#pragma once

// Links the career screens with the screens built beside them: the main menu opens the city
// map, the ranking board, the milestone road and the guides; the career
// reaches the pre-show and theme panels, the main menu, the reward panel and the good-review
// prompt through CareerLinks; the show reaches the map, the board and the guides through
// LiveSeams; the guides point at the show's second choice (2), the result's skip button (3) and
// the main menu's Live (4) and Dress (5, 7) buttons. Call once, when the first scene is built.
void RegisterMap();
