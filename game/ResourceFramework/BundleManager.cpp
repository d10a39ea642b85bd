/*
 * Keeps one shared bundle per name and closes it in EndFrame once its reference count has reached
 * 0. Initialize comes first: it sets the callback that turns names into paths and reads the
 * manifest that lists dependencies. Load queues reads ahead for the tree, then opens it depth
 * first through LoadInternal. Tick polls the background openings, and UnLoad only puts a bundle on
 * the list that EndFrame empties.
 */
#include "game/ResourceFramework/BundleManager.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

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
    // The manifest bundle is opened at byte 0; the offset applies to the other bundles.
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

std::shared_ptr<ABundle> BundleManager::Load(const std::string& url) {
    // Whatever happens, no read-ahead outlives this call; an unclaimed one finishes unused.
    struct Clear {
        std::unordered_map<std::string, eng::BundleOpenRequest>& requests;
        ~Clear() { requests.clear(); }
    } const clear{readingAhead_};
    ReadAhead(url);
    return LoadInternal(url, false);
}

void BundleManager::ReadAhead(const std::string& url) {
    // The tree in the order LoadInternal opens it: dependencies first.
    std::vector<std::string> order;
    std::unordered_set<std::string> seen;
    const auto visit = [&](const auto& self, const std::string& name) -> void {
        // A bundle already held keeps its dependencies held too, so its whole branch is skipped;
        // the set keeps a shared dependency from being queued twice.
        if (m_BundleDic.contains(name) || !seen.insert(name).second) return;
        if (m_AssetBundleManifest)
            for (const std::string& need : m_AssetBundleManifest->DirectDependencies(name))
                self(self, need);
        order.push_back(name);
    };
    visit(visit, url);
    // One file gains nothing from the workers.
    if (order.size() < 2) return;
    // The paths are asked for in opening order; the reads are queued the other way round, as
    // the workers take the queue from the front and this thread claims from the other end.
    std::vector<std::string> paths;
    for (const std::string& name : order) paths.push_back(GetFileUrl(name));
    // If A needs B and C, and both need D, the order is D, B, C, A, so A is queued first and D
    // last.
    for (std::size_t i = order.size(); i-- > 0;)
        readingAhead_.emplace(order[i], eng::Bundle::OpenAsync(paths[i], offset_));
}

std::shared_ptr<eng::Bundle> BundleManager::OpenFile(const std::string& url) {
    if (const auto ahead = readingAhead_.find(url); ahead != readingAhead_.end()) {
        const eng::BundleOpenRequest request = std::move(ahead->second);
        readingAhead_.erase(ahead);
        return request.bundle();
    }
    return eng::Bundle::Open(GetFileUrl(url), offset_);
}

std::shared_ptr<ABundle> BundleManager::LoadInternal(const std::string& url, bool async) {
    if (auto found = m_BundleDic.find(url); found != m_BundleDic.end()) {
        std::shared_ptr<ABundle> bundle = found->second;
        // The bundle was waiting to be closed. Its dependencies are released only in EndFrame, so
        // their counts need no change here.
        if (bundle->reference_ == 0) m_NeedUnloadList.remove(bundle);
        bundle->AddReference();
        return bundle;
    }
    std::shared_ptr<ABundle> bundle;
    if (async) {
        auto pending = std::make_shared<BundleAsync>();
        // Listed ahead of its new dependencies, so it is polled before them: with A needing a new
        // B, one pass marks B done and A follows in the next at the earliest.
        m_AsyncList.push_back(pending);
        bundle = std::move(pending);
    } else {
        bundle = std::make_shared<Bundle>();
    }
    bundle->url_ = url;
    // Entered before the walk below, so a dependency that leads back here finds this entry instead
    // of recursing without end.
    m_BundleDic.emplace(url, bundle);
    if (m_AssetBundleManifest) {
        const std::vector<std::string> needs = m_AssetBundleManifest->DirectDependencies(url);
        bundle->dependencies_.reserve(needs.size());
        // Taken once, when the bundle is created: loading A three times gives A a count of 3 but
        // adds only 1 to B.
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
        // After an erase the index stays, because the next entry has moved into its place.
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
        // A bundle still opening leaves the polling list, or Tick would go on asking a closed one.
        if (!bundle->done_)
            std::erase(m_AsyncList, std::dynamic_pointer_cast<ABundleAsync>(bundle));
        bundle->UnLoad();
        // A dependency that reaches 0 joins the list this loop is draining, so a chain of A, B and
        // D closes in one call, holders first.
        for (const auto& dependency : bundle->dependencies_) UnLoad(dependency);
        bundle->dependencies_.clear();
    }
}

}  // namespace ResourceFramework
