/*
 * Keeps a dictionary with one resource per url and counts the references to each. A load finds the
 * registered resource or creates it, loads its dependencies by recursion and then starts it. Tick
 * completes the asynchronous ones, and a resource released to 0 is queued until EndFrame frees it.
 * The bundle manager ticks before the resources and ends its frame after them, so bundles released
 * by the freed resources are handled in the same pass. In bundle mode Initialize must run first,
 * since it fills the dependency table that loads consult.
 */
#include "game/ResourceFramework/ResourceManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/assets/Bundle.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "game/ResourceFramework/BundleManager.h"
#include "game/ResourceFramework/EditorResource.h"
#include "game/ResourceFramework/Resource.h"
#include "game/ResourceFramework/ResourceAsync.h"
#include "game/ResourceFramework/ResourceAwaiter.h"
#include "game/ResourceFramework/ResourceTables.h"
#include "game/config/DataFolder.h"

namespace ResourceFramework {

// Never destroyed: resources hold engine objects that must not be torn down after the engine's
// services at process exit.
ResourceManager& ResourceManager::instance = *new ResourceManager();

void ResourceManager::Initialize(const std::string& platform, FileCallback getFileCallback,
                                 bool editor, std::uint64_t offset) {
    m_Editor = editor;
    if (editor) {
        m_LooseFiles = eng::LooseFileSource(DataFolder() / "Loose");
        return;
    }
    BundleManager::instance.Initialize(platform, getFileCallback, offset);
    ReadTables(getFileCallback, offset);
}

void ResourceManager::ReadTables(const FileCallback& getFileCallback, std::uint64_t offset) {
    // Cleared before anything can fail, so the early returns below leave both dictionaries empty
    // instead of holding entries of an earlier call.
    ResourceBunldeDic.clear();
    ResourceDependencyDic.clear();
    const std::string path = getFileCallback(MANIFEST_BUNDLE);
    const auto manifest = eng::Bundle::Open(path, offset);
    if (!manifest) {
        eng::Log::Error(path + ": the manifest tables cannot be read; no asset can be loaded");
        return;
    }
    std::vector<std::shared_ptr<eng::TextAsset>> texts;
    for (const char* name : {RESOURCE_ASSET_NAME, BUNDLE_ASSET_NAME, DEPENDENCY_ASSET_NAME}) {
        texts.push_back(std::dynamic_pointer_cast<eng::TextAsset>(manifest->LoadAsset(name)));
        if (!texts.back()) {
            eng::Log::Error(path + ": no table " + name + "; no asset can be loaded");
            manifest->Unload(true);
            return;
        }
    }
    std::string error;
    auto tables =
        ReadResourceTables(texts[0]->bytes(), texts[1]->bytes(), texts[2]->bytes(), error);
    // The tables hold their own strings, so the bundle and its text assets can go before the
    // result is used.
    manifest->Unload(true);
    if (!tables) {
        eng::Log::Error(path + ": " + error + "; no asset can be loaded");
        return;
    }
    ResourceBunldeDic = std::move(tables->bundleOf);
    ResourceDependencyDic = std::move(tables->dependenciesOf);
}

std::shared_ptr<AResource> ResourceManager::LoadInternal(const std::string& url, bool async) {
    if (auto found = m_ResourceDic.find(url); found != m_ResourceDic.end()) {
        std::shared_ptr<AResource> resource = found->second;
        // A released resource may still be queued for freeing. Taking it out keeps EndFrame from
        // unloading it while the new reference is held.
        if (resource->reference_ == 0) m_NeedUnloadList.remove(resource);
        resource->AddReference();
        return resource;
    }
    std::shared_ptr<AResource> resource;
    if (m_Editor) {
        resource = std::make_shared<EditorResource>();
    } else if (async) {
        auto pending = std::make_shared<ResourceAsync>();
        // Pushed before the dependencies are loaded below, so a resource stands ahead of its newly
        // created dependencies in the list Tick walks.
        m_AsyncList.push_back(pending);
        resource = std::move(pending);
    } else {
        resource = std::make_shared<Resource>();
    }
    resource->url_ = url;
    m_ResourceDic.emplace(url, resource);
    // Each dependency gets one reference from this resource, given back when EndFrame frees it.
    // This happens only at creation: if A needs B, loading A twice leaves A at 2 and B at 1. The
    // recursion ends because ReadResourceTables refuses tables whose dependencies loop.
    if (const auto needs = ResourceDependencyDic.find(url); needs != ResourceDependencyDic.end()) {
        resource->dependencies_.reserve(needs->second.size());
        for (const std::string& need : needs->second)
            resource->dependencies_.push_back(LoadInternal(need, async));
    }
    resource->AddReference();
    resource->Load();
    return resource;
}

std::shared_ptr<ResourceAwaiter> ResourceManager::LoadWithAwaiter(const std::string& url) {
    const std::shared_ptr<AResource> resource = LoadInternal(url, true);
    if (!resource->awaiter_) {
        resource->awaiter_ = std::make_shared<ResourceAwaiter>();
        // Tick completes an awaiter only when its resource leaves the pending list, so one made
        // for a finished resource is completed here.
        if (resource->done_) resource->awaiter_->SetResult(resource);
    }
    return resource->awaiter_;
}

void ResourceManager::LoadWithCallback(const std::string& url, bool async, LoadCallback callback) {
    const std::shared_ptr<AResource> resource = LoadInternal(url, async);
    if (resource->done_)
        callback(resource);
    else
        resource->finishedCallback_.push_back(std::move(callback));
}

void ResourceManager::Unload(const std::shared_ptr<IResource>& resource) {
    const auto counted = std::dynamic_pointer_cast<AResource>(resource);
    // The cast also gives null for an IResource that is not an AResource, which is refused in the
    // same way.
    if (!counted) throw std::invalid_argument("ResourceManager.Unload() resource is null.");
    counted->ReduceReference();
    // ReduceReference throws when the count is already 0, so an extra release cannot queue the
    // resource twice.
    if (counted->reference_ == 0) m_NeedUnloadList.push_back(counted);
}

void ResourceManager::Unload(const std::string& assetUrl) {
    if (assetUrl.empty()) throw std::invalid_argument("ResourceManager.Unload() assetUrl is null.");
    const auto found = m_ResourceDic.find(assetUrl);
    if (found == m_ResourceDic.end())
        throw std::runtime_error("ResourceManager.Unload(),Unload [" + assetUrl + "] failed.");
    Unload(found->second);
}

void ResourceManager::Tick() {
    BundleManager::instance.Tick();
    for (std::size_t i = 0; i < m_AsyncList.size();) {
        // A copy of the pointer, because the erase below drops the list's own reference while the
        // resource is still needed.
        const std::shared_ptr<AResourceAsync> resource = m_AsyncList[i];
        if (!resource->Tick()) {
            ++i;
            continue;
        }
        // The index stays put after an erase: with B finished in [A, B, C], C moves to index 1 and
        // is polled next. Erasing before SetResult lets a continuation start new loads, which
        // append to this list, without upsetting the loop.
        m_AsyncList.erase(m_AsyncList.begin() + static_cast<std::ptrdiff_t>(i));
        if (resource->awaiter_) resource->awaiter_->SetResult(resource);
    }
}

void ResourceManager::EndFrame() {
    // Runs until the list is empty because freeing can add to it. If A needs B and holds its only
    // reference, freeing A drops B to 0, queues it, and this same loop frees it.
    while (!m_NeedUnloadList.empty()) {
        const std::shared_ptr<AResource> resource = std::move(m_NeedUnloadList.front());
        m_NeedUnloadList.pop_front();
        m_ResourceDic.erase(resource->url_);
        // A resource freed in the middle of its load must leave the pending list, or Tick would go
        // on polling it after UnLoad.
        if (!resource->done_)
            std::erase(m_AsyncList, std::dynamic_pointer_cast<AResourceAsync>(resource));
        // One resource that cannot be unloaded (its load had failed) must not keep the rest of
        // the frame's releases, and the bundle pass, from running.
        eng::Guarded([&] { return "ResourceManager.EndFrame() " + resource->url_; },
                     [&] { resource->UnLoad(); });
        for (const auto& dependency : resource->dependencies_) Unload(dependency);
        resource->dependencies_.clear();
    }
    BundleManager::instance.EndFrame();
}

}  // namespace ResourceFramework
