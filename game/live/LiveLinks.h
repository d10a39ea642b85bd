#pragma once

// Fills the links whose target panels are the show's, once at start-up (the first scene): the
// career's and the menus' links to the pre-show panel, the theme panel and the bubbles, and the
// tutorial guide's targets in the show (2) and its result (3).
void LinkLiveShow();
