/*
 * Builds panels from templates and keeps them in PanelDic by path, through weak handles, so a
 * panel destroyed elsewhere is simply built again on the next request. Sprites and rigs are held
 * by shared pointers, and a use count of one tells Update that only the cache still wants an
 * entry. Unloading a panel does not free its nodes immediately, so the release of what they held
 * is scheduled for a later frame.
 */
#include "game/ui/UiManager.h"

#include "engine/assets/AssetFactory.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/rig/RigData.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Screen.h"

namespace {

// A 16:9 screen has h / w = 1.7778; only clearly wider screens count as pads.
constexpr float kPadRatio = 1.77f;
constexpr float kPhoneAspect = 1.7777778f;

void PlaceAtOrigin(eng::Node& node) {
    eng::SetLocalPosition(node, {0, 0, 0});
    node.rect().localScale = {1, 1, 1};
}

// Searches depth first, testing a child before its descendants and never `root` itself. A
// destroyed node that is not yet freed is skipped with its whole subtree.
eng::Node* FindByName(eng::Node& root, const std::string& name) {
    for (const auto& child : root.children()) {
        if (!child->IsAlive()) continue;
        if (child->name() == name) return child.get();
        if (eng::Node* found = FindByName(*child, name)) return found;
    }
    return nullptr;
}

void EmptyImages(eng::Node& node) {
    if (auto* image = node.GetComponent<eng::Image>()) image->sprite.reset();
    for (const auto& child : node.children()) EmptyImages(*child);
}

}  // namespace

// 1080 x 1920 gives 1.778, a phone; 1536 x 2048 gives 1.333, a pad. A width of zero answers false
// before the division.
bool UiManager::IsPadScreen(int w, int h) {
    return w > 0 && static_cast<float>(h) / static_cast<float>(w) < kPadRatio;
}

void UiManager::Awake() {
    _instance = this;
    PanelDic.clear();
    ComputePadMode();
    ShowNotClick(false);
}

void UiManager::ComputePadMode() {
    eng::CanvasScaler* scaler = node().GetComponent<eng::CanvasScaler>();
    const int w = eng::Screen::width();
    const int h = eng::Screen::height();
    IsPad = IsPadScreen(w, h);
    if (IsPad) {
        padscale = (static_cast<float>(w) / static_cast<float>(h)) / kPhoneAspect;
        if (scaler) scaler->matchWidthOrHeight = 1;
    } else if (scaler) {
        scaler->matchWidthOrHeight = matchMode == MatchMode::Vertical ? 0.0f : 1.0f;
    }
}

eng::Node* UiManager::Instantiate(const std::string& path, bool isresouce, eng::Node& parent) {
    const std::shared_ptr<const eng::AssetLookup>& source = isresouce ? resources : assets;
    const std::string url = isresouce ? path + ".json" : path;
    std::shared_ptr<eng::Template> tpl;
    if (source) tpl = source->Get<eng::Template>(url, eng::AssetKind::Template);
    // Catches both a lookup that was never set and a template it does not have, so `source` is
    // known to be set below.
    if (!tpl) {
        eng::Log::Error("UiManager: template missing: " + url);
        return nullptr;
    }
    // The built-in resources folder holds templates and tables, not pictures: what a resources
    // template draws comes from the game's assets like every other panel's.
    const eng::AssetLookup& pictures = isresouce && assets ? *assets : *source;
    eng::Node& made = tpl->Instantiate(parent, pictures);
    PlaceAtOrigin(made);
    return &made;
}

eng::Node* UiManager::LoadCached(const std::string& path, bool isresouce, eng::Node& parent) {
    // `parent` matters only when the panel is made: a cached one is returned where it already is.
    // An entry whose node is gone falls through and is overwritten.
    if (auto it = PanelDic.find(path); it != PanelDic.end() && it->second) return it->second.get();
    eng::Node* made = Instantiate(path, isresouce, parent);
    if (made && !isresouce) PanelDic[path] = made;
    return made;
}

eng::Node* UiManager::LoadUi(const std::string& path, bool isresouce) {
    return LoadCached(path, isresouce, node());
}

eng::Node* UiManager::LoadUpUi(const std::string& path, bool isresouce) {
    // Looked up before the cache, so without an UpCanvas even a panel already cached comes back as
    // null.
    eng::Node* up = FindByName(world().Root(), "UpCanvas");
    if (!up) {
        eng::Log::Error("UiManager: no node named UpCanvas for " + path);
        return nullptr;
    }
    return LoadCached(path, isresouce, *up);
}

eng::Node* UiManager::LoadItem(const std::string& path, eng::Node* parent) {
    return Instantiate(path, false, parent ? *parent : node());
}

eng::Node* UiManager::Load3dItem(const std::string& path, eng::Node* parent) {
    eng::Node* made = Instantiate(path, false, world().Root());
    if (made && parent) made->SetParent(parent);
    // Placed again after the move, so that the local position and scale are neutral under the new
    // parent, whatever the change of parent did to them.
    if (made) PlaceAtOrigin(*made);
    return made;
}

void UiManager::UnLoadPanel(const std::string& panelkey) {
    auto it = PanelDic.find(panelkey);
    if (it == PanelDic.end()) return;
    // The nodes keep their pictures until they are freed, so releasing the caches right here would
    // find them still in use.
    if (eng::Node* panel = it->second.get()) eng::Destroy(*panel);
    PanelDic.erase(it);
    ReleaseUnusedSoon();
}

void UiManager::ReleasePictures(const std::string& panelkey) {
    auto it = PanelDic.find(panelkey);
    if (it == PanelDic.end() || !it->second) return;
    EmptyImages(*it->second);
    // Keeping for 0 seconds drops idle sprites in this very pass. It covers the whole sprite
    // cache, not just this panel's pictures.
    ReleaseUnused(SpDic, spUnusedSince_, world().clock().unscaledTime, 0);
}

void UiManager::ReleaseUnusedSoon() {
    releasePending_ = true;
    // A further request before the release restarts the wait.
    unloadedIn_ = world().clock().frameCount;
}

void UiManager::Update() {
    // The panel's nodes are freed at the end of the frame that runs after the unload (or of
    // the one it happened in); the frame after that finds what they held released.
    const bool unloaded = releasePending_ && world().clock().frameCount > unloadedIn_ + 1;
    // An unload in frame 10 is acted on in frame 12, the first one greater than 10 + 1.
    if (unloaded) releasePending_ = false;
    const double now = world().clock().unscaledTime;
    const double keep = unloaded ? 0 : kKeepUnused;
    ReleaseUnused(SpDic, spUnusedSince_, now, keep);
    ReleaseUnused(RigDic, rigUnusedSince_, now, keep);
}

template <class Cache, class Since>
void UiManager::ReleaseUnused(Cache& cache, Since& unusedSince, double now, double keep) {
    for (auto it = cache.begin(); it != cache.end();) {
        // A missing picture (null) counts as used: it stays cached so that it is not looked
        // for, and logged, again.
        if (it->second.use_count() != 1) {
            // In use again, so a later idle spell is timed from its own start.
            unusedSince.erase(it->first);
            ++it;
            continue;
        }
        // try_emplace leaves an existing time alone: a sprite first seen idle at 10.0 s is dropped
        // by the first pass at or after 15.0 s.
        const auto since = unusedSince.try_emplace(it->first, now).first;
        if (now - since->second < keep) {
            ++it;
            continue;
        }
        unusedSince.erase(since);
        it = cache.erase(it);
    }
}

std::shared_ptr<eng::Sprite> UiManager::LoadSprite(const std::string& /*panelkey*/,
                                                   const std::string& spname) {
    auto it = SpDic.find(spname);
    if (it == SpDic.end()) {
        std::shared_ptr<eng::Sprite> sprite;
        if (assets) sprite = assets->Get<eng::Sprite>(spname + ".png", eng::AssetKind::Sprite);
        if (!sprite) eng::Log::Error("UiManager: picture missing: " + spname + ".png");
        it = SpDic.emplace(spname, std::move(sprite)).first;
    }
    return it->second;
}

std::shared_ptr<eng::RigData> UiManager::LoadRig(int id) {
    auto it = RigDic.find(id);
    if (it == RigDic.end()) {
        const std::string url = "Assets/Vorella/Rig/" + std::to_string(id) + "/magic.rig.json";
        std::shared_ptr<eng::RigData> data;
        if (assets) data = assets->Get<eng::RigData>(url, eng::AssetKind::RigData);
        if (!data) eng::Log::Error("UiManager: skeletal data missing: " + url);
        it = RigDic.emplace(id, std::move(data)).first;
    }
    return it->second;
}

// Drops only the caches' own references; panels keep what they hold, and the next request loads
// anew. The idle times must go too, or a reloaded entry could inherit an old one and be dropped
// early.
void UiManager::CleanSpAndRig() {
    SpDic.clear();
    RigDic.clear();
    spUnusedSince_.clear();
    rigUnusedSince_.clear();
}

void UiManager::ShowNotClick(bool isshow) {
    if (eng::Node* blocker = NotClick.get()) blocker->SetActive(isshow);
}
