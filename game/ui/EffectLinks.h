#pragma once

#include <functional>
#include <string>

namespace eng {
class AssetLookup;
class Node;
}  // namespace eng

// What the sound player and the screen effects use of the panel framework, the start-up object
// and the profile. The first scene fills it once, before the first effect; a
// link left empty is skipped (the transition then goes on at once, the coins pay nowhere).
struct EffectLinks {
    // Where the sound player loads its template and sounds instead of the loader facade (a
    // loose folder for tools and tests); null: the loader. Not owned; outlives every effect.
    const eng::AssetLookup* assets = nullptr;
    // A new, uncached instance of the template at `url` under the main canvas; null when the
    // template cannot be loaded (the loader has logged why).
    std::function<eng::Node*(const std::string& url)> loadItem;
    // The cached instance of the template at `url` under "UpCanvas", drawn above the main canvas.
    std::function<eng::Node*(const std::string& url)> loadUpUi;
    // Empties the sprite and skeletal-data caches of the panel framework.
    std::function<void()> cleanSpAndRig;
    // Unloads the assets nothing references and calls back, once, when that has finished.
    std::function<void(std::function<void()> done)> playUnLoadAs;
    // Changes the diamonds by -nub (a negative nub pays the player).
    std::function<void(int nub)> costDiamond;

    static EffectLinks& Get();
};
