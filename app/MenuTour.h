#pragma once

namespace app {

// The title screen, the main menu, the settings, the feedback form and the good-review prompt,
// each in English and in Simplified Chinese (".zh").
void RegisterMenuTourStops();

}  // namespace app
