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
    // The one size limit of stored files: Read refuses a file above it, and the stores refuse
    // to write content above it, so nothing is ever written that a later run would refuse.
    static constexpr std::size_t kMaxReadBytes = 64u << 20;

    virtual ~FileLayer() = default;

    // The whole content of `path`; nullopt when there is no such file. Anything at `path` that
    // is not a regular file (a symbolic link, a FIFO, a folder, a device) is an error saying
    // "not a regular file"; it is never followed or opened in a way that could block.
    virtual std::optional<std::string> Read(const std::filesystem::path& path) = 0;
    // True when a name `path` exists, whatever it is (a dangling link counts).
    virtual bool Exists(const std::filesystem::path& path) = 0;
    // Creates `dir` and any missing parents, making each new folder durable in its parent.
    virtual void CreateDirectories(const std::filesystem::path& dir) = 0;
    // Replaces whatever stands at `path` (a file, a link, a FIFO) with a new regular file that
    // holds exactly `bytes`: the old name is unlinked and the file is created exclusively without
    // following links, so a write never reaches a file a link points to. Not durable until Fsync.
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

// What a file-system mode (st_mode) stands for, in words for a message: "a regular file",
// "a symbolic link", "a FIFO", "a folder", "a socket", "a device", "a special file".
const char* FileKindName(unsigned mode);

// The real file system (POSIX calls).
std::shared_ptr<FileLayer> SystemFiles();

// Publishes `bytes` as the file `path` all at once: they are written to a new spare beside it
// (created exclusively, never through a link), every write, the fsync and the close checked,
// then renamed over `path`. On any failure the spare is removed, `path` is as it was, and a
// std::system_error names the path and the cause. `path` itself must be absent or a regular
// file (a link or a device there is refused, not replaced).
void PublishFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace eng
