#pragma once

namespace app {

// The main menu, the dress-up panel and the show in every language of the terms besides
// English: stops "<name>.<suffix>" ("UiNewMain.ko", "DressPanel.ru", "UiLive.zh", ...) made by
// the English stop's own build after switching the language. Registered after those stops.
void RegisterLanguageTourStops();

}  // namespace app
