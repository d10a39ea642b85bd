#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/ResourceFramework/BundleManager.h"
#include "game/ResourceFramework/Loader.h"
#include "game/ResourceFramework/Profiler.h"
#include "game/ResourceFramework/ResourceManager.h"

namespace ResourceFramework {

// What the tests see of the framework's private state, and the way back to a fresh process.
struct TestAccess {
    static void Reset() {
        // A live resource and its awaiter hold each other until the resource is freed.
        for (const auto& [url, resource] : ResourceManager::instance.m_ResourceDic)
            resource->awaiter_.reset();
        ResourceManager::instance = ResourceManager();
        BundleManager::instance = BundleManager();
        Loader::startup = {};
        Loader::stringBuilder.clear();
        Loader::prefixIndex = 0;
        Loader::initChannel = false;
        Loader::handedOut.clear();
    }

    static bool Registered(const std::string& url) {
        return ResourceManager::instance.m_ResourceDic.contains(url);
    }
    static std::size_t PendingResources() { return ResourceManager::instance.m_AsyncList.size(); }
    static std::size_t ResourcesToFree() {
        return ResourceManager::instance.m_NeedUnloadList.size();
    }

    static std::shared_ptr<ABundle> OpenBundle(const std::string& name) {
        const auto& bundles = BundleManager::instance.m_BundleDic;
        const auto found = bundles.find(name);
        return found == bundles.end() ? nullptr : found->second;
    }
    static std::size_t PendingBundles() { return BundleManager::instance.m_AsyncList.size(); }

    static void SetRun(Profiler& timer, int count, std::int64_t ticks) {
        timer.m_Count = count;
        timer.m_Time = ticks;
    }
};

}  // namespace ResourceFramework
