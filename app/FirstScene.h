#pragma once

#include <memory>
#include <span>

namespace eng {
class AssetLookup;
class Node;
class World;
}  // namespace eng

class UiManager;

namespace app {

// Where the first scene takes its assets: `assets` by asset url and `resources` by name (the
// built-in resources folder).
struct SceneAssets {
    std::shared_ptr<const eng::AssetLookup> assets;
    std::shared_ptr<const eng::AssetLookup> resources;
};

// The game's own: the loader facade by url, and the packaged data folder's resources folder.
SceneAssets PackagedAssets();

// The objects of the first scene that others reach by name or handle.
struct FirstScene {
    eng::Node* canvas = nullptr;  // "Canvas": the main canvas, its scaler and the UiManager
    UiManager* manager = nullptr;
    eng::Node* upCanvas = nullptr;  // "UpCanvas": drawn above the main canvas
};

// A start-up registration that fills links between screens: the screens' hooks into each other
// (CareerLinks, LiveSeams, DressLinks, the tutorial guide's targets, the photo studio's menu
// link). Each link has one owner, the module of the panel it reaches, and is filled once.
struct LinkRegistration {
    const char* name;
    void (*fill)();
};
// The link registrations BuildFirstScene runs, in its order.
std::span<const LinkRegistration> LinkRegistrations();

// Builds the first scene into `world`, which must have a UI system: the main canvas with its
// scaler and the UiManager (its "UpPanel" layer and "NotClick" blocker), the "UpCanvas" and the
// toast line on it, the screen effects object `ClickPar` linked to the manager, and
// `NativeCallGame`, the receiver of the host app's messages. The manager wakes here, so pad mode
// is known when this returns.
FirstScene BuildFirstScene(eng::World& world, SceneAssets sources);

}  // namespace app
