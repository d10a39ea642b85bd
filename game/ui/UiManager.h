#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace eng {
class AssetLookup;
class Node;
class RigData;
class Sprite;
}  // namespace eng

// Creates, caches, orders and destroys the panels, and shares pictures and skeletal data between
// them. Lives on the main canvas node, beside its CanvasScaler; exactly one exists, and panels
// must not be requested before it has woken. Main thread.
//
// Assets come from two lookups the scene gives it before it wakes: `assets` (the game's
// resource loading, by asset url) and `resources` (the built-in resources folder, by name).
// Without one, every load through it is absent and logged.
class UiManager : public eng::Behaviour {
  public:
    enum class MatchMode { Horizontal = 0, Vertical = 1 };

    static inline eng::Handle<UiManager> _instance;

    bool IsPad = true;
    MatchMode matchMode = MatchMode::Vertical;
    eng::Handle<eng::Node> UpPanel;
    eng::Handle<eng::Node> NotClick;
    float padscale = 1;
    std::map<std::string, eng::Handle<eng::Node>> PanelDic;
    std::map<std::string, std::shared_ptr<eng::Sprite>> SpDic;
    std::map<int, std::shared_ptr<eng::RigData>> RigDic;

    std::shared_ptr<const eng::AssetLookup> assets;
    std::shared_ptr<const eng::AssetLookup> resources;

    // The cached panel of `path`, or a new instance of its template under this node. With
    // `isresouce` the template is taken by name from the built-in resources folder and the new
    // instance is not cached (each call makes one); its pictures still come from `assets`.
    // Null, with the url logged, when the template is missing.
    eng::Node* LoadUi(const std::string& path, bool isresouce = false);
    // LoadUi under the scene's "UpCanvas", which draws above the main canvas.
    eng::Node* LoadUpUi(const std::string& path, bool isresouce = false);
    // A new, uncached instance under `parent` (this node when null).
    eng::Node* LoadItem(const std::string& path, eng::Node* parent = nullptr);
    // A new, uncached instance made at the scene root, then moved under `parent` when given.
    eng::Node* Load3dItem(const std::string& path, eng::Node* parent = nullptr);
    // Destroys the panel cached under `panelkey` and forgets the key. Once the panel is freed,
    // the sprite and skeletal-data caches let go of what no one else holds.
    void UnLoadPanel(const std::string& panelkey);
    // Empties every image of the cached panel `panelkey` and lets the sprite cache go of what no
    // one else holds, at once: for a large panel torn down in a frame that builds the next one,
    // whose nodes (and what they hold) are freed only at the end of the frame. A picture the
    // next panel shares is then decoded again.
    void ReleasePictures(const std::string& panelkey);
    // Two frames on (once what was destroyed now is freed), the sprite and skeletal-data caches
    // let go of what no one else holds, as after an unload.
    void ReleaseUnusedSoon();
    // Seconds (unscaled) a cached sprite or rig that no one else holds stays cached while no
    // panel is unloaded, for the panel that let it go to show it again (a tab, a turn).
    static constexpr double kKeepUnused = 5;
    // The sprite of picture path `spname` (no extension), loaded once and shared by every
    // panel while one holds it (see kKeepUnused); `panelkey` only names the caller. A missing
    // picture is cached as null too.
    std::shared_ptr<eng::Sprite> LoadSprite(const std::string& panelkey, const std::string& spname);
    // The skeletal data of rig `id`, loaded once and shared like the sprites; null is cached
    // like any result.
    std::shared_ptr<eng::RigData> LoadRig(int id);
    void CleanSpAndRig();
    // Shows or hides the full-screen blocker that swallows every touch.
    void ShowNotClick(bool isshow);

    // Pad rule for a screen of w x h pixels: pad when h / w < 1.77 (a 16:9 phone is not one).
    static bool IsPadScreen(int w, int h);

  protected:
    void Awake() override;
    void Update() override;

  private:
    eng::Node* Instantiate(const std::string& path, bool isresouce, eng::Node& parent);
    eng::Node* LoadCached(const std::string& path, bool isresouce, eng::Node& parent);
    void ComputePadMode();
    // Drops the entries of `cache` that only the cache has held for `keep` seconds or more.
    template <class Cache, class Since>
    static void ReleaseUnused(Cache& cache, Since& unusedSince, double now, double keep);

    // A panel was unloaded while the frame count read `unloadedIn_`.
    bool releasePending_ = false;
    std::uint64_t unloadedIn_ = 0;
    // Since when (unscaled seconds) only the cache holds an entry.
    std::map<std::string, double> spUnusedSince_;
    std::map<int, double> rigUnusedSince_;
};
