/*
 * Implements the file operations directly on POSIX and Linux calls, with failures thrown as
 * exceptions that name the path. Missing files are ordinary results for reading and removing.
 * Reading refuses links and special files, and writing creates a new file instead of opening the
 * one that stands there. Write does not flush to disk: a caller that needs durability calls Fsync
 * on the file and FsyncDir on its folder. PublishFile combines these steps for a single
 * replacement without a backup.
 */
#include "engine/storage/FileLayer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <system_error>

namespace eng {
namespace {

// Takes the error from errno, so it must directly follow the failed call. Where no system call
// failed, as with a file that is too large, the caller sets errno first.
[[noreturn]] void Fail(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

std::string Quoted(const std::filesystem::path& p) {
    return "'" + p.string() + "'";
}

// Closes the descriptor on every path out of a scope.
class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes now so that a failing close is reported.
    void Close(const std::filesystem::path& path) {
        const int fd = fd_;
        // Given up before the close: Fail throws, and the destructor would otherwise close the
        // same number again, which may by then belong to another file.
        fd_ = -1;
        if (::close(fd) != 0) Fail("close " + Quoted(path));
    }

  private:
    int fd_;
};

// Opens a descriptor of its own. fsync works on the file, not on the descriptor, so it also
// flushes what was written through one that is already closed.
void SyncPath(const std::filesystem::path& path, int flags, const char* what) {
    Fd fd(::open(path.c_str(), flags | O_CLOEXEC));
    if (fd.get() < 0) Fail(std::string("open for ") + what + " " + Quoted(path));
    if (::fsync(fd.get()) != 0) Fail(std::string(what) + " " + Quoted(path));
    fd.Close(path);
}

std::filesystem::path ParentOf(const std::filesystem::path& p) {
    const auto parent = p.parent_path();
    return parent.empty() ? std::filesystem::path(".") : parent;
}

// Throws a plain runtime_error, since no system call failed and errno has no meaning here.
[[noreturn]] void NotRegular(const std::filesystem::path& path, mode_t mode) {
    throw std::runtime_error(Quoted(path) + " is " + FileKindName(mode) + ", not a regular file");
}

// Writes all of `bytes` at the start of the new, empty file `fd`.
void WriteAll(int fd, std::string_view bytes, const std::filesystem::path& path) {
    std::size_t done = 0;
    // A write may take fewer bytes than asked: if 4 of 10 are taken, the next call starts at
    // offset 4 with 6 left. An interrupted call is simply repeated.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("write " + Quoted(path));
        }
        done += static_cast<std::size_t>(n);
    }
}

// Removes whatever stands at `path` (never what a link there points to) and creates a new,
// empty regular file in its place.
int CreateFresh(const std::filesystem::path& path) {
    // Nothing to remove is the normal case for a first write.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) Fail("remove " + Quoted(path));
    // O_EXCL makes the open fail if something has appeared at the path since the unlink, so an
    // existing file is never opened or truncated here. The umask may narrow the 0644.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) Fail("create " + Quoted(path));
    return fd;
}

class PosixFiles final : public FileLayer {
  public:
    std::optional<std::string> Read(const std::filesystem::path& path) override {
        // Looked at before it is opened, and opened without following a link and without
        // waiting (a FIFO would block an open for reading until a writer comes).
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) {
            if (errno == ENOENT) return std::nullopt;
            Fail("stat " + Quoted(path));
        }
        if (!S_ISREG(st.st_mode)) NotRegular(path, st.st_mode);
        Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
        if (fd.get() < 0) {
            // The file can vanish between the lstat and the open; that still counts as missing,
            // not as an error.
            if (errno == ENOENT) return std::nullopt;
            // With O_NOFOLLOW, ELOOP means that a link now stands at the path, so it is reported
            // like one found by lstat.
            if (errno == ELOOP) NotRegular(path, S_IFLNK);
            Fail("open " + Quoted(path));
        }
        // Checked again on the open descriptor, because the path may have been given to another
        // file after the lstat. From here on the type and size belong to the file being read.
        if (::fstat(fd.get(), &st) != 0) Fail("stat " + Quoted(path));
        if (!S_ISREG(st.st_mode)) NotRegular(path, st.st_mode);
        if (static_cast<unsigned long long>(st.st_size) > kMaxReadBytes) {
            errno = EFBIG;
            Fail(Quoted(path) + " has " + std::to_string(st.st_size) + " bytes, more than " +
                 std::to_string(kMaxReadBytes));
        }
        std::string bytes;
        char buffer[16384];
        for (;;) {
            const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
            if (n < 0) {
                if (errno == EINTR) continue;
                Fail("read " + Quoted(path));
            }
            if (n == 0) break;
            bytes.append(buffer, static_cast<std::size_t>(n));
            // The size from fstat is only a snapshot. A file that is still being written can grow
            // during the loop, so the limit is checked after each chunk; exactly kMaxReadBytes is
            // still accepted.
            if (bytes.size() > kMaxReadBytes) {
                errno = EFBIG;
                Fail(Quoted(path) + " grew past " + std::to_string(kMaxReadBytes) + " bytes");
            }
        }
        return bytes;
    }

    bool Exists(const std::filesystem::path& path) override {
        struct stat st {};
        // lstat looks at the name itself, so a link whose target is gone still exists here.
        return ::lstat(path.c_str(), &st) == 0;
    }

    void CreateDirectories(const std::filesystem::path& dir) override {
        struct stat st {};
        // stat follows links, so a link to a folder is accepted as the folder.
        if (::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return;
        std::filesystem::path partial;
        for (const auto& part : dir) {
            partial /= part;
            // Works from the top down: for `a/b`, first `a`, then `a/b`. EEXIST lets it pass over
            // parts that are already there, also when another process made them meanwhile.
            if (::mkdir(partial.c_str(), 0755) == 0) {
                // A new folder is an entry in its parent, so the parent is flushed; without that a
                // crash could lose the folder with everything in it.
                SyncPath(ParentOf(partial), O_RDONLY | O_DIRECTORY, "fsync folder");
            } else if (errno != EEXIST) {
                Fail("create folder " + Quoted(partial));
            }
        }
    }

    void Write(const std::filesystem::path& path, std::string_view bytes) override {
        Fd fd(CreateFresh(path));
        WriteAll(fd.get(), bytes, path);
        // Closed explicitly because some file systems report a write error only at close, and the
        // destructor ignores the result.
        fd.Close(path);
    }

    void Fsync(const std::filesystem::path& path) override {
        // O_NONBLOCK keeps the open from waiting if a FIFO stands at the path.
        SyncPath(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK, "fsync");
    }

    void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        if (::rename(from.c_str(), to.c_str()) != 0) {
            Fail("rename " + Quoted(from) + " to " + Quoted(to));
        }
    }

    bool Exchange(const std::filesystem::path& a, const std::filesystem::path& b) override {
        // Swaps both names in one step, so neither is ever missing. Both must exist; if one does
        // not, this throws.
        if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0) {
            return true;
        }
        // These errors mean that the kernel or the file system does not offer the swap. Nothing
        // has changed then, and false tells the caller to use plain renames.
        if (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP) return false;
        Fail("exchange " + Quoted(a) + " and " + Quoted(b));
    }

    void FsyncDir(const std::filesystem::path& dir) override {
        // An empty path stands for the current folder, as in ParentOf.
        SyncPath(dir.empty() ? std::filesystem::path(".") : dir, O_RDONLY | O_DIRECTORY,
                 "fsync folder");
    }

    bool Remove(const std::filesystem::path& path) override {
        if (::unlink(path.c_str()) == 0) return true;
        if (errno == ENOENT) return false;
        Fail("remove " + Quoted(path));
    }
};

}  // namespace

// Takes the full st_mode; the permission bits do not matter to the tests.
const char* FileKindName(unsigned mode) {
    if (S_ISREG(mode)) return "a regular file";
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "a special file";
}

std::shared_ptr<FileLayer> SystemFiles() {
    return std::make_shared<PosixFiles>();
}

void PublishFile(const std::filesystem::path& path, std::string_view bytes) {
    struct stat st {};
    // A link, folder or device at the target is refused, not replaced. A missing target is fine.
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) NotRegular(path, st.st_mode);
    std::filesystem::path spare = path;
    // The spare stands beside the target because rename cannot cross file systems. The process id
    // keeps two processes that publish the same path from sharing a spare.
    spare += ".part-" + std::to_string(::getpid());
    Fd fd(CreateFresh(spare));
    try {
        WriteAll(fd.get(), bytes, spare);
        // Flushed before the rename, so that the final name does not come to stand for content
        // that is not yet on disk.
        if (::fsync(fd.get()) != 0) Fail("fsync " + Quoted(spare));
        fd.Close(spare);
        if (::rename(spare.c_str(), path.c_str()) != 0) {
            Fail("rename " + Quoted(spare) + " to " + Quoted(path));
        }
    } catch (...) {
        ::unlink(spare.c_str());
        // The caller gets the first error, and the target keeps its old content because the rename
        // is the last step that can fail.
        throw;
    }
}

}  // namespace eng
