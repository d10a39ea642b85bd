/*
 * Models a disk whose state after a crash can be chosen by a test. Names map to numbered inodes,
 * and both names and contents exist twice: as running code sees them and as they would survive.
 * Mutating calls first pass through Step, which counts them and throws Crash once the limit is
 * reached, then change the live side and queue name changes. Fsync and FsyncDir copy to the
 * durable side, and Restart rebuilds the live side from it.
 */
#include "tests/engine/storage/SimulatedFiles.h"

#include <cerrno>
#include <system_error>

namespace test {
namespace {

// A bare file name belongs to ".", so a sync of the current folder finds its name changes.
std::string FolderOf(const std::string& path) {
    const std::string parent = std::filesystem::path(path).parent_path().string();
    return parent.empty() ? "." : parent;
}

[[noreturn]] void Missing(const std::string& what, const std::string& path) {
    throw std::system_error(ENOENT, std::generic_category(), what + " '" + path + "'");
}

}  // namespace

void SimulatedFiles::Put(const std::string& path, const std::string& bytes) {
    inodes_.push_back({bytes, bytes});
    durable_[path] = live_[path] = inodes_.size() - 1;
}

void SimulatedFiles::CrashAfter(int steps) {
    // The limit counts from now: with 5 steps taken, CrashAfter(2) sets 7, so two more steps
    // succeed and the third throws.
    crashAfter_ = steps < 0 ? -1 : steps_ + steps;
}

void SimulatedFiles::Step() {
    // Once down, the machine stays down until Restart, so code that catches Crash and goes on is
    // stopped again at its next call.
    if (down_ || (crashAfter_ >= 0 && steps_ >= crashAfter_)) {
        down_ = true;
        throw Crash{};
    }
    ++steps_;
}

void SimulatedFiles::Restart(std::size_t keptNameChanges, bool keepUnsyncedContent) {
    // Changes are replayed from the oldest, since a later one may depend on an earlier one: a move
    // needs the name that a preceding link created.
    for (std::size_t i = 0; i < keptNameChanges && i < pending_.size(); ++i) {
        Apply(durable_, pending_[i]);
    }
    pending_.clear();
    live_ = durable_;
    for (Inode& inode : inodes_) {
        if (keepUnsyncedContent) inode.durable = inode.live;
        inode.live = inode.durable;
    }
    down_ = false;
    crashAfter_ = -1;
}

std::size_t SimulatedFiles::InodeOf(const std::string& path) const {
    const auto it = live_.find(path);
    if (it == live_.end()) Missing("no such file", path);
    return it->second;
}

void SimulatedFiles::Apply(Names& names, const NameChange& c) {
    switch (c.kind) {
        case Kind::Link:
            names[c.a] = c.inode;
            break;
        case Kind::Unlink:
            names.erase(c.a);
            break;
        case Kind::Move: {
            // The number is taken before the erase, which destroys the entry holding it. A name
            // already at the target is simply overwritten, as a rename does.
            const std::size_t inode = names.at(c.a);
            names.erase(c.a);
            names[c.b] = inode;
            break;
        }
        case Kind::Swap:
            std::swap(names.at(c.a), names.at(c.b));
            break;
    }
}

void SimulatedFiles::Change(NameChange change) {
    Apply(live_, change);
    pending_.push_back(std::move(change));
}

std::optional<std::string> SimulatedFiles::Read(const std::filesystem::path& path) {
    if (down_) throw Crash{};
    const auto it = live_.find(path.string());
    if (it == live_.end()) return std::nullopt;
    return inodes_[it->second].live;
}

bool SimulatedFiles::Exists(const std::filesystem::path& path) {
    if (down_) throw Crash{};
    return live_.contains(path.string());
}

void SimulatedFiles::Write(const std::filesystem::path& path, std::string_view bytes) {
    // Step comes before any change, so a crash here leaves the file exactly as it was.
    Step();
    const auto it = live_.find(path.string());
    if (it != live_.end()) {
        inodes_[it->second].live = std::string(bytes);
        return;
    }
    // The durable side starts empty: if the new name survives a crash but the content was not
    // synced, the file can come back with zero bytes.
    inodes_.push_back({"", std::string(bytes)});
    Change({Kind::Link, path.string(), "", inodes_.size() - 1});
}

void SimulatedFiles::Fsync(const std::filesystem::path& path) {
    Step();
    Inode& inode = inodes_[InodeOf(path.string())];
    inode.durable = inode.live;
}

void SimulatedFiles::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    Step();
    // Called only for its exception: a missing source is reported as ENOENT here, before Apply
    // would fail on the lookup.
    InodeOf(from.string());
    Change({Kind::Move, from.string(), to.string(), 0});
}

bool SimulatedFiles::Exchange(const std::filesystem::path& a, const std::filesystem::path& b) {
    Step();
    // An unsupported exchange still counts as a step and changes nothing, so the caller can fall
    // back to renames.
    if (!exchangeSupported) return false;
    InodeOf(a.string());
    InodeOf(b.string());
    Change({Kind::Swap, a.string(), b.string(), 0});
    return true;
}

void SimulatedFiles::FsyncDir(const std::filesystem::path& dir) {
    Step();
    // Changes in this folder become durable (in order); the others stay in flight.
    std::vector<NameChange> rest;
    for (const NameChange& c : pending_) {
        // For a move or swap, the folder of the first name decides when the change becomes
        // durable.
        if (FolderOf(c.a) == dir.string())
            Apply(durable_, c);
        else
            rest.push_back(c);
    }
    pending_ = std::move(rest);
}

bool SimulatedFiles::Remove(const std::filesystem::path& path) {
    Step();
    if (!live_.contains(path.string())) return false;
    Change({Kind::Unlink, path.string(), {}, 0});
    return true;
}

}  // namespace test
