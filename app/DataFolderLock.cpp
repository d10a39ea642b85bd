/*
 * Takes the folder's lock in the constructor, reporting failure through the error text instead of
 * throwing, and gives it up in the destructor.
 */
#include "app/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace app {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / ".vorella.lock";
    const std::string where = "the data folder '" + folder.string() + "'";
    // O_CLOEXEC keeps a program started by exec from inheriting the descriptor, and with it the
    // lock.
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        error_ = "cannot lock " + where + ": '" + file.string() + "' " +
                 (errno == ELOOP ? std::string("is a symbolic link, not a regular file")
                                 : std::string(std::strerror(errno)));
        return;
    }
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        error_ = "cannot lock " + where + ": '" + file.string() + "' is not a regular file";
        return;
    }
    // LOCK_NB makes a held lock fail at once with EWOULDBLOCK; EINTR only means a signal cut the
    // call short.
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        error_ = errno == EWOULDBLOCK
                     ? where + " is in use by another vorella; one run at a time per folder"
                     : "cannot lock " + where + ": " + std::strerror(errno);
        return;
    }
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace app
