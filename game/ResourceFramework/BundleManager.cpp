#include "game/ResourceFramework/BundleManager.h"

#include <algorithm>
#include <stdexcept>

#include "game/ResourceFramework/Bundle.h"
#include "game/ResourceFramework/BundleAsync.h"

namespace ResourceFramework {

// Never destroyed: bundles and the objects loaded from them must not be torn down after the
// engine's services at process exit.
BundleManager& BundleManager::instance = *new BundleManager();

void BundleManager::Initialize(const std::string& platform, FileCallback getFileCallback,
                               std::uint64_t offset) {
    m_GetFileCallback = std::move(getFileCallback);
    offset_ = offset;
    m_ManifestBundle = eng::Bundle::Open(GetFileUrl(platform), 0);
    const auto assets = m_ManifestBundle ? m_ManifestBundle->LoadAll()
                                         : std::vector<std::shared_ptr<eng::Object>>{};
    if (assets.empty())
        throw std::runtime_error("BundleManager.Initialize() AssetBundleManifest load fail.");
    m_AssetBundleManifest = std::dynamic_pointer_cast<eng::BundleManifest>(assets.front());
}

std::string BundleManager::GetFileUrl(const std::string& url) const {
    if (!m_GetFileCallback)
        throw std::runtime_error("BundleManager.GetFileUrl() m_GetFileCallback is null.");
    return m_GetFileCallback(url);
}

std::shared_ptr<ABundle> BundleManager::LoadInternal(const std::string& url, bool async) {
    if (auto found = m_BundleDic.find(url); found != m_BundleDic.end()) {
        std::shared_ptr<ABundle> bundle = found->second;
        if (bundle->reference_ == 0) m_NeedUnloadList.remove(bundle);
        bundle->AddReference();
        return bundle;
    }
    std::shared_ptr<ABundle> bundle;
    if (async) {
        auto pending = std::make_shared<BundleAsync>();
        m_AsyncList.push_back(pending);
        bundle = std::move(pending);
    } else {
        bundle = std::make_shared<Bundle>();
    }
    bundle->url_ = url;
    m_BundleDic.emplace(url, bundle);
    if (m_AssetBundleManifest) {
        const std::vector<std::string> needs = m_AssetBundleManifest->DirectDependencies(url);
        bundle->dependencies_.reserve(needs.size());
        for (const std::string& need : needs)
            bundle->dependencies_.push_back(LoadInternal(need, async));
    }
    bundle->AddReference();
    bundle->Load();
    return bundle;
}

void BundleManager::UnLoad(const std::shared_ptr<ABundle>& bundle) {
    if (!bundle) throw std::invalid_argument("BundleManager.UnLoad() bundle is null.");
    bundle->ReduceReference();
    if (bundle->reference_ == 0) m_NeedUnloadList.push_back(bundle);
}

void BundleManager::Tick() {
    for (std::size_t i = 0; i < m_AsyncList.size();) {
        const std::shared_ptr<ABundleAsync> bundle = m_AsyncList[i];
        if (bundle->Tick())
            m_AsyncList.erase(m_AsyncList.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

void BundleManager::EndFrame() {
    while (!m_NeedUnloadList.empty()) {
        const std::shared_ptr<ABundle> bundle = std::move(m_NeedUnloadList.front());
        m_NeedUnloadList.pop_front();
        m_BundleDic.erase(bundle->url_);
        if (!bundle->done_)
            std::erase(m_AsyncList, std::dynamic_pointer_cast<ABundleAsync>(bundle));
        bundle->UnLoad();
        for (const auto& dependency : bundle->dependencies_) UnLoad(dependency);
        bundle->dependencies_.clear();
    }
}

}  // namespace ResourceFramework
