#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "engine/assets/AssetFactory.h"
#include "engine/render/Sprite.h"

namespace eng {
class Node;
}

namespace ResourceFramework {

struct TestAccess;

// What the loader asks of the game's start-up layer, which sits above it and fills these in
// when its objects are created: the start-up object's editor flag, and the play-time service
// that delivers awaited pictures.
struct LoaderStartup {
    // The start-up object's `_isLoadEdit`; nullopt while there is no start-up object.
    std::function<std::optional<bool>()> loadEdit;
    // Runs the play-time service's routine that awaits `url` through
    // ResourceManager::LoadWithAwaiter and hands the asset, as a sprite, to `action`.
    std::function<void(const std::string& url,
                       std::function<void(std::shared_ptr<eng::Sprite>)> action)>
        setASprite;
};

// The static entry for every asset load by url. The first load initialises the resource
// manager: bundle mode when the start-up object exists with `_isLoadEdit` false, editor mode
// otherwise; bundles are the files <data folder>/AssetBundle/Android/<name>, with 8 leading
// bytes. Every load is synchronous and its reference is released again at once (in bundle
// mode), so callers never balance loads and releases: the bookkeeping is freed at the end of
// the frame while the objects handed out stay valid. An url that is in no bundle is simply
// absent. Main thread.
class Loader {
  public:
    using SpriteAction = std::function<void(std::shared_ptr<eng::Sprite>)>;

    static LoaderStartup startup;

    static const std::string& Platform();

    // The asset as T, or null when absent or not a T (a picture asked for as a sprite is one).
    template <class T>
    static std::shared_ptr<T> LoadAsset(const std::string& assetName) {
        return std::dynamic_pointer_cast<T>(LoadObject(assetName, typeid(T)));
    }
    // A copy of the object template `assetName` under `parent` (the scene root when null);
    // null when the template is absent.
    static eng::Node* Instantiate(const std::string& assetName, eng::Node* parent);
    // Loads a picture in the background and calls `action` with it as a sprite once it is
    // ready; an url in no bundle never calls it. The picture stays loaded.
    static void LoadAwaiterAsset(const std::string& assetName, SpriteAction action);

    // Loads the pictures `urls` side by side: each is decoded on the asset worker threads (this
    // thread takes its share) and the call returns once all are done. While the returned token
    // is held they stay loaded, so that LoadAsset finds them at once. Urls in no bundle, and
    // editor mode, load nothing ahead. Does not initialise anything.
    static std::shared_ptr<const void> LoadPicturesTogether(std::span<const std::string> urls);

    // Resolves the assets that instantiated templates refer to (their pictures) through the
    // resource manager, the same way LoadAsset does. Does not initialise anything.
    static const eng::AssetLookup& Assets();

  private:
    friend struct TestAccess;

    // Loads `assetName` and releases the reference at once (in bundle mode). The object is
    // shared with every earlier load of the same url and type that is still held.
    static std::shared_ptr<eng::Object> LoadReleased(const std::string& assetName,
                                                     const std::type_info& type);
    static void EnsureInitialized();
    static std::shared_ptr<eng::Object> LoadObject(const std::string& assetName,
                                                   const std::type_info& type);
    // The file path of a bundle name, built in the one reused builder.
    static std::string GetFileUrl(const std::string& assetUrl);

    // What loads handed out, by url and requested type, for as long as someone holds it.
    static std::map<std::pair<std::string, std::type_index>, std::weak_ptr<eng::Object>> handedOut;
    static std::size_t handedOutSwept;
    static std::string stringBuilder;
    static std::size_t prefixIndex;
    static bool initChannel;
};

}  // namespace ResourceFramework
