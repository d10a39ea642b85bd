#pragma once

namespace app {

// Tour stops in the other languages of the terms, each made by the English stop's own build after
// switching the language: the main menu, the dress-up panel and the show in every language
// ("UiNewMain.ko", "DressPanel.ru", "UiLive.zh", ...), and the other main screens (the result,
// the city map, the milestone road, the ranking board, the shop) in Simplified Chinese
// ("UiRoad.zh"). Registered after the stops they copy.
void RegisterLanguageTourStops();

}  // namespace app
