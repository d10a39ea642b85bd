#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// The file operations the stores are built from, one call per step that can be interrupted.
// Crash-safety tests put a simulated file system behind it; the game uses SystemFiles().
// Failures other than the ones a method reports in its result throw std::system_error (or
// another std::exception) whose message names the path and the cause.
class FileLayer {
  public:
    // Files above this size are refused by Read: nothing the stores write comes near it.
    static constexpr std::size_t kMaxReadBytes = 64u << 20;

    virtual ~FileLayer() = default;

    // The whole content of `path`; nullopt when there is no such file.
    virtual std::optional<std::string> Read(const std::filesystem::path& path) = 0;
    virtual bool Exists(const std::filesystem::path& path) = 0;
    // Creates `dir` and any missing parents, making each new folder durable in its parent.
    virtual void CreateDirectories(const std::filesystem::path& dir) = 0;
    // Creates `path` or overwrites it in place (the file keeps its identity); afterwards it holds
    // exactly `bytes`. Not durable until Fsync.
    virtual void Write(const std::filesystem::path& path, std::string_view bytes) = 0;
    // Makes the content of `path` durable.
    virtual void Fsync(const std::filesystem::path& path) = 0;
    // Atomically gives `from` the name `to`, replacing any file there. Durable after FsyncDir.
    virtual void Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // Atomically swaps the two names. False (and nothing changed) when the file system cannot.
    virtual bool Exchange(const std::filesystem::path& a, const std::filesystem::path& b) = 0;
    // Makes the names in `dir` (creations, renames, removals) durable.
    virtual void FsyncDir(const std::filesystem::path& dir) = 0;
    // Removes `path`; false when it did not exist.
    virtual bool Remove(const std::filesystem::path& path) = 0;
};

// The real file system (POSIX calls).
std::shared_ptr<FileLayer> SystemFiles();

}  // namespace eng
