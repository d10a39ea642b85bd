#pragma once

namespace eng {
class World;
}

namespace app {

// Tour stops of the wardrobe: the dress-up panel on a full-body tab with an item worn and a
// video-locked cell ("DressPanel"), on the hair tab close up ("DressPanelFace"), with the looks
// strip holding four looks, one of them marked, the second worn ("DressPanelLooks"), a sheet of
// eight streamers in eight outfits that use every slot ("Outfits"), and the purchase popup over
// the panel ("AffirmPanel").
void RegisterDressTourStops();

// The "Outfits" sheet, also the golden screenshot of the dressed character.
void BuildOutfits(eng::World& world);

}  // namespace app
