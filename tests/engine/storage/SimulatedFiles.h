#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/storage/FileLayer.h"

namespace test {

// Thrown by SimulatedFiles when the simulated machine goes down; not a std::exception, so no
// store can mistake it for an ordinary failure and carry on.
struct Crash {};

// An in-memory file system that keeps apart what is durable from what is only in flight, the way
// a disk cache does: written content is durable after Fsync, and name changes (creations,
// renames, exchanges, removals) after FsyncDir of their folder. Restart() then decides what an
// interrupted machine would find: the content of un-synced writes kept or lost, and any prefix
// of the un-synced name changes (journalling file systems apply them in order).
class SimulatedFiles : public eng::FileLayer {
  public:
    // Puts a durable file in place (set-up of a test, not a step).
    void Put(const std::string& path, const std::string& bytes);
    // Whether the stores would find `path` now.
    bool Has(const std::string& path) const { return live_.contains(path); }

    // The next mutating call after `steps` more of them throws Crash, and so does everything
    // after it. Negative: never.
    void CrashAfter(int steps);
    int steps() const { return steps_; }
    std::size_t pendingNameChanges() const { return pending_.size(); }
    void Restart(std::size_t keptNameChanges, bool keepUnsyncedContent);

    bool exchangeSupported = true;

    std::optional<std::string> Read(const std::filesystem::path& path) override;
    bool Exists(const std::filesystem::path& path) override;
    void CreateDirectories(const std::filesystem::path&) override {}
    void Write(const std::filesystem::path& path, std::string_view bytes) override;
    void Fsync(const std::filesystem::path& path) override;
    void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    bool Exchange(const std::filesystem::path& a, const std::filesystem::path& b) override;
    void FsyncDir(const std::filesystem::path& dir) override;
    bool Remove(const std::filesystem::path& path) override;

  private:
    struct Inode {
        std::string durable;
        std::string live;
    };
    enum class Kind { Link, Move, Swap, Unlink };
    struct NameChange {
        Kind kind;
        std::string a, b;
        std::size_t inode = 0;
    };
    using Names = std::map<std::string, std::size_t>;

    void Step();
    std::size_t InodeOf(const std::string& path) const;
    static void Apply(Names& names, const NameChange& change);
    void Change(NameChange change);

    std::vector<Inode> inodes_;
    Names durable_, live_;
    std::vector<NameChange> pending_;
    int crashAfter_ = -1;
    int steps_ = 0;
    bool down_ = false;
};

}  // namespace test
