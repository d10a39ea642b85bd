#pragma once

// Joins the live show to the screens around it, once at start-up (the first scene): the show's
// seams to the city map, the ranking board and the tutorial guide, and the career's and the
// menus' links to the pre-show panel, the theme panel and the bubbles.
void LinkLiveShow();
