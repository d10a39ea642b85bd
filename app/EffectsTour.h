#pragma once

namespace app {

// The tour stops of the screen effects, over the packaged data folder: "StarPar" (tap stars),
// "Effects" (the pooled particles side by side), "CoinAni" (the diamonds mid-air) and "BigYun"
// (the cloud transition at the moment it covers the screen).
void RegisterEffectStops();

}  // namespace app
