#include "game/ResourceFramework/Loader.h"

#include <algorithm>

#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "game/ResourceFramework/ABundle.h"
#include "game/ResourceFramework/BundleManager.h"
#include "game/ResourceFramework/ResourceManager.h"
#include "game/config/DataFolder.h"

namespace ResourceFramework {
namespace {

// Bundle files carry 8 leading bytes (a guard against damaged files) before the bundle data.
constexpr std::uint64_t kBundleOffset = 8;

}  // namespace

// One synchronous load whose reference is given back at once in bundle mode; the asset of an
// url that is in no bundle is absent. While anyone still holds what an earlier load handed out,
// the same object is handed out again: its resource (and bundle) may be freed long before the
// object is, and decoding it anew would keep two copies of one picture.
std::shared_ptr<eng::Object> Loader::LoadReleased(const std::string& url,
                                                  const std::type_info& type) {
    const std::pair<std::string, std::type_index> key{url, type};
    if (auto found = handedOut.find(key); found != handedOut.end()) {
        if (auto live = found->second.lock(); live && live->IsAlive()) return live;
    }
    ResourceManager& manager = ResourceManager::instance;
    const bool bundleMode = !manager.editor();
    if (bundleMode && !manager.ResourceBunldeDic.contains(url)) return nullptr;
    const std::shared_ptr<IResource> resource = manager.Load(url, false);
    if (bundleMode) manager.Unload(url);
    std::shared_ptr<eng::Object> asset = resource->GetAssetOfType(type);
    if (!asset) return asset;
    // Records of objects nobody holds any more are dropped whenever the table has doubled.
    if (handedOut.size() >= 2 * handedOutSwept) {
        std::erase_if(handedOut, [](const auto& entry) { return entry.second.expired(); });
        handedOutSwept = std::max<std::size_t>(handedOut.size(), 64);
    }
    handedOut[key] = asset;
    return asset;
}

LoaderStartup Loader::startup;
std::map<std::pair<std::string, std::type_index>, std::weak_ptr<eng::Object>> Loader::handedOut;
std::size_t Loader::handedOutSwept = 64;
std::string Loader::stringBuilder;
std::size_t Loader::prefixIndex = 0;
bool Loader::initChannel = false;

const std::string& Loader::Platform() {
    static const std::string platform = "Android";
    return platform;
}

const eng::AssetLookup& Loader::Assets() {
    // Local to this member so that it may use the private loads.
    class ManagerLookup final : public eng::AssetLookup {
      public:
        std::shared_ptr<const void> LoadTogether(std::span<const std::string> urls,
                                                 eng::AssetKind kind) const override {
            return kind == eng::AssetKind::Sprite ? LoadPicturesTogether(urls) : nullptr;
        }
        std::shared_ptr<eng::Object> Load(std::string_view url,
                                          eng::AssetKind kind) const override {
            const std::string name(url);
            if (kind == eng::AssetKind::Sprite) return LoadReleased(name, typeid(eng::Sprite));
            auto asset = LoadReleased(name, typeid(eng::Object));
            if (auto sprite = std::dynamic_pointer_cast<eng::Sprite>(asset);
                sprite && kind == eng::AssetKind::Texture)
                return sprite->texture();
            return asset;
        }
    };
    static const ManagerLookup lookup;
    return lookup;
}

std::shared_ptr<const void> Loader::LoadPicturesTogether(std::span<const std::string> urls) {
    ResourceManager& manager = ResourceManager::instance;
    // One picture gains nothing from the workers.
    if (!initChannel || manager.editor() || urls.size() < 2) return nullptr;
    BundleManager& bundles = BundleManager::instance;
    std::vector<std::shared_ptr<ABundle>> opened;
    std::vector<eng::AssetLoadRequest> requests;
    for (const std::string& url : urls) {
        // A picture still held is handed out again by its own load: decoding it here too would
        // hold two copies of it for a moment.
        if (auto held = handedOut.find({url, typeid(eng::Sprite)}); held != handedOut.end()) {
            if (auto live = held->second.lock(); live && live->IsAlive()) continue;
        }
        const auto found = manager.ResourceBunldeDic.find(url);
        if (found == manager.ResourceBunldeDic.end()) continue;
        opened.push_back(bundles.Load(found->second));
        // A bundle that cannot be opened is reported by the picture's own load.
        if (const std::shared_ptr<eng::Bundle> file = opened.back()->OpenedHandle())
            requests.push_back(file->LoadAssetAsync(url, eng::AssetKind::Sprite));
    }
    // The workers take the requests from the front; this thread finishes them from the back.
    auto pictures = std::make_shared<std::vector<std::shared_ptr<eng::Object>>>();
    for (auto request = requests.rbegin(); request != requests.rend(); ++request)
        if (auto picture = request->asset()) pictures->push_back(std::move(picture));
    // The bundles stay open while anything loaded from them is used; unused ones close at the
    // end of the frame as after any load.
    for (const auto& bundle : opened) bundles.UnLoad(bundle);
    return pictures;
}

void Loader::EnsureInitialized() {
    if (initChannel) return;
    initChannel = true;
    stringBuilder = DataFolder().string() + "/AssetBundle/" + Platform() + "/";
    prefixIndex = stringBuilder.size();
    const std::optional<bool> loadEdit = startup.loadEdit ? startup.loadEdit() : std::nullopt;
    const bool editor = !loadEdit || *loadEdit;
    ResourceManager::instance.Initialize(Platform(), GetFileUrl, editor, kBundleOffset);
}

std::string Loader::GetFileUrl(const std::string& assetUrl) {
    stringBuilder.resize(prefixIndex);
    stringBuilder += assetUrl;
    return stringBuilder;
}

std::shared_ptr<eng::Object> Loader::LoadObject(const std::string& assetName,
                                                const std::type_info& type) {
    EnsureInitialized();
    return LoadReleased(assetName, type);
}

eng::Node* Loader::Instantiate(const std::string& assetName, eng::Node* parent) {
    const auto original = LoadAsset<eng::Template>(assetName);
    eng::World* world = parent ? &parent->world() : eng::World::Current();
    if (!original || !world) return nullptr;
    return &original->Instantiate(parent ? *parent : world->Root(), Assets());
}

void Loader::LoadAwaiterAsset(const std::string& assetName, SpriteAction action) {
    EnsureInitialized();
    const ResourceManager& manager = ResourceManager::instance;
    if (!manager.editor() && !manager.ResourceBunldeDic.contains(assetName)) return;
    if (!startup.setASprite) {
        eng::Log::Error(assetName + ": no play-time service runs the awaited load of this picture");
        return;
    }
    startup.setASprite(assetName, std::move(action));
}

}  // namespace ResourceFramework
