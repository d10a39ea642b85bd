#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/LooseFileSource.h"
#include "game/ResourceFramework/AResource.h"

namespace ResourceFramework {

class AResourceAsync;
class ResourceAwaiter;
struct TestAccess;

// Hands out assets by url as shared, reference-counted resources. In bundle mode the bundle of
// each url and the urls it depends on come from the manifest tables; in editor mode assets are
// read from the loose-file tree. A resource released to 0 stays registered until EndFrame, so
// a new request in the same frame revives it without loading again; freeing it releases its
// dependencies and its bundle in the same pass. Call Tick once per frame and EndFrame after all
// of the frame's updates. Main thread.
class ResourceManager {
  public:
    using FileCallback = std::function<std::string(const std::string&)>;
    using LoadCallback = AResource::FinishedCallback;

    static constexpr const char* MANIFEST_BUNDLE = "manifest.ab";
    static constexpr const char* RESOURCE_ASSET_NAME = "Assets/Temp/Resource.bytes";
    static constexpr const char* BUNDLE_ASSET_NAME = "Assets/Temp/Bundle.bytes";
    static constexpr const char* DEPENDENCY_ASSET_NAME = "Assets/Temp/Dependency.bytes";

    static ResourceManager& instance;

    // Asset url -> the bundle that holds it.
    std::unordered_map<std::string, std::string> ResourceBunldeDic;
    // Asset url -> the urls it depends on, in load order.
    std::unordered_map<std::string, std::vector<std::string>> ResourceDependencyDic;

    // Editor mode: nothing but the mode is set (assets come from <data folder>/Loose). Bundle
    // mode: initialises the bundle manager, then reads the manifest tables from
    // `getFileCallback(MANIFEST_BUNDLE)` at byte `offset`. Missing or damaged tables are logged,
    // naming the file and what was wrong, and leave every asset absent.
    void Initialize(const std::string& platform, FileCallback getFileCallback, bool editor,
                    std::uint64_t offset);
    bool editor() const { return m_Editor; }
    // The loose-file tree of editor mode.
    const eng::LooseFileSource& looseFiles() const { return m_LooseFiles; }

    // The resource of `url`, created and started when needed, with one reference added.
    // Errors of the load (an empty url, a url in no bundle) are thrown after the resource was
    // registered.
    std::shared_ptr<IResource> Load(const std::string& url, bool async) {
        return LoadInternal(url, async);
    }
    // An asynchronous load; every caller awaiting the same resource shares one awaiter.
    std::shared_ptr<ResourceAwaiter> LoadWithAwaiter(const std::string& url);
    // Calls `callback` once the asset is ready: at once when it already is.
    void LoadWithCallback(const std::string& url, bool async, LoadCallback callback);
    // Releases one reference. Throws std::invalid_argument for null and std::runtime_error when
    // the count is already 0.
    void Unload(const std::shared_ptr<IResource>& resource);
    // Throws std::invalid_argument for an empty url and std::runtime_error for a url that is not
    // registered.
    void Unload(const std::string& assetUrl);

    // Polls the bundle manager, then the asynchronous resources; finished ones leave the
    // pending list and complete their awaiters, in list order.
    void Tick();
    // Frees every resource released to 0 this frame (and the dependencies that reach 0 by it),
    // then closes the bundles released by that.
    void EndFrame();

  private:
    friend struct TestAccess;

    std::shared_ptr<AResource> LoadInternal(const std::string& url, bool async);
    void ReadTables(const FileCallback& getFileCallback, std::uint64_t offset);

    std::unordered_map<std::string, std::shared_ptr<AResource>> m_ResourceDic;
    std::vector<std::shared_ptr<AResourceAsync>> m_AsyncList;
    std::list<std::shared_ptr<AResource>> m_NeedUnloadList;
    bool m_Editor = false;
    eng::LooseFileSource m_LooseFiles{{}};
};

}  // namespace ResourceFramework
