#pragma once

namespace app {

// The live show's screens: the case selection mid-spin, the duel card, the stage with the choice
// row open (feed, banner and bubble running), the judges' marks, the result won and lost, the
// diamond offer, the theme panel and the audience overlays on their own.
void RegisterLiveTourStops();

}  // namespace app
