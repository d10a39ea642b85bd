#pragma once

namespace app {

// Simplified Chinese copies of the main screens' tour stops beyond the menus ("<stop>.zh"): the
// dress-up panel, the show, the result, the city map, the milestone road, the ranking board and
// the shop, each built as its English stop with the language switched first. Registered after
// the stops they copy.
void RegisterChineseTourStops();

}  // namespace app
