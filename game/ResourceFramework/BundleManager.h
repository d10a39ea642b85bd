#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/BundleManifest.h"
#include "game/ResourceFramework/ABundle.h"

namespace ResourceFramework {

struct TestAccess;

// Opens and closes bundle files by bundle name for the resource manager. Each name is open at
// most once, shared through a reference count; opening a bundle first opens the bundles the
// platform manifest says it directly depends on, each gaining a reference held by it. A bundle
// whose count reaches 0 stays open, and is found again by a new request, until the end of the
// frame; closing it then releases its dependencies in the same pass. Main thread.
class BundleManager {
  public:
    using FileCallback = std::function<std::string(const std::string&)>;

    static BundleManager& instance;

    // The byte offset at which bundle data starts inside each bundle file.
    std::uint64_t offset() const { return offset_; }

    // Stores the callback and the offset, then opens the platform manifest, the file
    // `getFileCallback(platform)`, from byte 0; it stays open for the life of the process.
    // Throws std::runtime_error when that file yields no assets (the engine's log names it).
    void Initialize(const std::string& platform, FileCallback getFileCallback,
                    std::uint64_t offset);
    // The path of a bundle's file. Throws std::runtime_error before Initialize.
    std::string GetFileUrl(const std::string& url) const;

    // Opens (or finds) a bundle and adds one reference. The files of the bundle and of the
    // dependencies it opens with it are read and checked side by side on the asset worker
    // threads; all are open (or failed, logged) when this returns.
    std::shared_ptr<ABundle> Load(const std::string& url);
    std::shared_ptr<ABundle> LoadAsync(const std::string& url) { return LoadInternal(url, true); }
    // Releases one reference. Throws std::invalid_argument for null and std::runtime_error
    // when the count is already 0.
    void UnLoad(const std::shared_ptr<ABundle>& bundle);

    // The open file of a bundle being opened synchronously: the one read ahead by Load when
    // there is one, otherwise read now. Null when it cannot be opened (logged, naming the file).
    std::shared_ptr<eng::Bundle> OpenFile(const std::string& url);

    // Polls the asynchronous openings; finished ones leave the pending list.
    void Tick();
    // Closes every bundle released to 0 this frame, and the dependencies that reach 0 by it.
    void EndFrame();

  private:
    friend struct TestAccess;

    std::shared_ptr<ABundle> LoadInternal(const std::string& url, bool async);
    // Starts reading the files of `url` and of its dependencies that are not open yet, the
    // ones needed first queued last.
    void ReadAhead(const std::string& url);

    std::uint64_t offset_ = 0;
    FileCallback m_GetFileCallback;
    std::shared_ptr<eng::Bundle> m_ManifestBundle;
    std::shared_ptr<eng::BundleManifest> m_AssetBundleManifest;
    std::unordered_map<std::string, std::shared_ptr<ABundle>> m_BundleDic;
    std::vector<std::shared_ptr<ABundleAsync>> m_AsyncList;
    std::list<std::shared_ptr<ABundle>> m_NeedUnloadList;
    // The files being read ahead for the synchronous Load in progress, by bundle name.
    std::unordered_map<std::string, eng::BundleOpenRequest> readingAhead_;
};

}  // namespace ResourceFramework
