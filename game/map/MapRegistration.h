#pragma once

// Fills the links whose target panels are the career's: the show reaches the city map and the
// ranking board through LiveSeams, and the career reaches the growth reward panel through
// CareerLinks (the photo studio has no registration of its own). Every other link is filled by
// the module of its target panel (RegisterMenu, LinkLiveShow). Call once, when the first scene
// is built.
void RegisterMap();
