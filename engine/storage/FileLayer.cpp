#include "engine/storage/FileLayer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace eng {
namespace {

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
        fd_ = -1;
        if (::close(fd) != 0) Fail("close " + Quoted(path));
    }

  private:
    int fd_;
};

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

class PosixFiles final : public FileLayer {
  public:
    std::optional<std::string> Read(const std::filesystem::path& path) override {
        Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        if (fd.get() < 0) {
            if (errno == ENOENT) return std::nullopt;
            Fail("open " + Quoted(path));
        }
        struct stat st {};
        if (::fstat(fd.get(), &st) != 0) Fail("stat " + Quoted(path));
        if (!S_ISREG(st.st_mode)) {
            errno = EISDIR;
            Fail(Quoted(path) + " is not a regular file");
        }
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
            if (bytes.size() > kMaxReadBytes) {
                errno = EFBIG;
                Fail(Quoted(path) + " grew past " + std::to_string(kMaxReadBytes) + " bytes");
            }
        }
        return bytes;
    }

    bool Exists(const std::filesystem::path& path) override {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0;
    }

    void CreateDirectories(const std::filesystem::path& dir) override {
        struct stat st {};
        if (::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return;
        std::filesystem::path partial;
        for (const auto& part : dir) {
            partial /= part;
            if (::mkdir(partial.c_str(), 0755) == 0) {
                SyncPath(ParentOf(partial), O_RDONLY | O_DIRECTORY, "fsync folder");
            } else if (errno != EEXIST) {
                Fail("create folder " + Quoted(partial));
            }
        }
    }

    void Write(const std::filesystem::path& path, std::string_view bytes) override {
        Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
        if (fd.get() < 0) Fail("open for writing " + Quoted(path));
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::pwrite(fd.get(), bytes.data() + done, bytes.size() - done,
                                       static_cast<off_t>(done));
            if (n < 0) {
                if (errno == EINTR) continue;
                Fail("write " + Quoted(path));
            }
            done += static_cast<std::size_t>(n);
        }
        // Overwriting in place keeps the file's blocks, so a same-size rewrite costs no new
        // allocation; only a change of length touches the size.
        struct stat st {};
        if (::fstat(fd.get(), &st) != 0) Fail("stat " + Quoted(path));
        if (static_cast<std::size_t>(st.st_size) != bytes.size() &&
            ::ftruncate(fd.get(), static_cast<off_t>(bytes.size())) != 0) {
            Fail("truncate " + Quoted(path));
        }
        fd.Close(path);
    }

    void Fsync(const std::filesystem::path& path) override { SyncPath(path, O_RDONLY, "fsync"); }

    void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        if (::rename(from.c_str(), to.c_str()) != 0) {
            Fail("rename " + Quoted(from) + " to " + Quoted(to));
        }
    }

    bool Exchange(const std::filesystem::path& a, const std::filesystem::path& b) override {
        if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0) {
            return true;
        }
        if (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP) return false;
        Fail("exchange " + Quoted(a) + " and " + Quoted(b));
    }

    void FsyncDir(const std::filesystem::path& dir) override {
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

std::shared_ptr<FileLayer> SystemFiles() {
    return std::make_shared<PosixFiles>();
}

}  // namespace eng
