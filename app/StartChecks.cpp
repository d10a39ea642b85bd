/*
 * Turns file system checks into one-line error texts, where an empty string means that nothing is
 * wrong. The three public checks share NotAFolder, which returns the end of a sentence, and each
 * puts its own subject in front. Each check stops at the first problem it meets. PrepareDataDir
 * also changes the disk, by creating folders and writing a probe, while the other two only look.
 */
#include "app/StartChecks.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <system_error>

#include "engine/storage/FileLayer.h"

namespace app {
namespace {

namespace fs = std::filesystem;

std::string Quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

// "" when `p` is a folder (following links); else why not.
std::string NotAFolder(const fs::path& p) {
    struct stat st {};
    // lstat looks at the entry itself, so a dangling link is not reported as missing here but
    // reaches the link test below.
    if (::lstat(p.c_str(), &st) != 0) {
        return errno == ENOENT ? "does not exist"
                               : std::string("cannot be looked at: ") + std::strerror(errno);
    }
    // For a link, the second call overwrites `st` with the target's data, so the folder test below
    // judges the target and a link to a folder passes.
    if (S_ISLNK(st.st_mode) && ::stat(p.c_str(), &st) != 0) {
        std::error_code ec;
        return "is a symbolic link to " + Quoted(fs::read_symlink(p, ec)) +
               ", which does not exist";
    }
    if (!S_ISDIR(st.st_mode))
        return std::string("is ") + eng::FileKindName(st.st_mode) + ", not a folder";
    return {};
}

}  // namespace

std::string PrepareDataDir(const std::string& dir) {
    const fs::path folder(dir);
    struct stat st {};
    // Only a path that is plainly absent goes straight to creation. Whatever else is there is
    // classified first, so a file or a dangling link gets its own wording instead of the system's
    // error text.
    if (::lstat(folder.c_str(), &st) == 0 || errno != ENOENT) {
        if (std::string why = NotAFolder(folder); !why.empty()) {
            return "cannot use the data folder " + Quoted(folder) + ": it " + why;
        }
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return "cannot use the data folder " + Quoted(folder) + ": " + ec.message();
    if (std::string why = NotAFolder(folder); !why.empty()) {
        return "cannot use the data folder " + Quoted(folder) + ": it " + why;
    }
    // The probe is made like every file the game writes: anew, never through a link.
    const fs::path probe = folder / ".vorella-write-probe";
    // A std::exception from any of these steps becomes the returned line, so the caller handles
    // one kind of failure only.
    try {
        const auto files = eng::SystemFiles();
        files->Write(probe, "ok");
        files->Remove(probe);
    } catch (const std::exception& e) {
        return "cannot use the data folder " + Quoted(folder) + ": not writable (" + e.what() + ")";
    }
    return {};
}

std::string CheckContentFolder(const fs::path& dir) {
    if (std::string why = NotAFolder(dir); !why.empty()) {
        return "the content folder " + Quoted(dir) + " " + why;
    }
    for (const char* sub : {"AssetBundle", "Resources"}) {
        if (std::string why = NotAFolder(dir / sub); !why.empty()) {
            return "the content folder " + Quoted(dir) + " is incomplete: " + Quoted(dir / sub) +
                   " " + why;
        }
    }
    const fs::path manifest = dir / "AssetBundle" / "Android" / "Android";
    struct stat st {};
    // stat follows links, so a manifest that is a link to a regular file passes.
    if (::stat(manifest.c_str(), &st) != 0) {
        return "the content folder " + Quoted(dir) + " is incomplete: the bundle manifest " +
               Quoted(manifest) + " is missing";
    }
    if (!S_ISREG(st.st_mode)) {
        return "the bundle manifest " + Quoted(manifest) + " is " + eng::FileKindName(st.st_mode) +
               ", not a regular file";
    }
    if (st.st_size == 0) return "the bundle manifest " + Quoted(manifest) + " is empty";
    return {};
}

std::string CheckPictureTarget(const fs::path& path) {
    // A bare name such as "shot.png" has no parent path, so the current folder stands in;
    // "out/shot.png" gives "out".
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (std::string why = NotAFolder(folder); !why.empty()) {
        return "cannot write the picture " + Quoted(path) + ": its folder " + Quoted(folder) + " " +
               why;
    }
    // Creating an entry in a folder takes both write and search permission on it.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return "cannot write the picture " + Quoted(path) + ": its folder " + Quoted(folder) +
               " is not writable (" + std::strerror(errno) + ")";
    }
    struct stat st {};
    // lstat makes a link count as a link even when its target is a regular file. For an absent
    // picture the call fails and the path is accepted.
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        return "cannot write the picture " + Quoted(path) + ": it is " +
               eng::FileKindName(st.st_mode) + ", not a regular file";
    }
    return {};
}

}  // namespace app
