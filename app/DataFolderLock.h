#pragma once

#include <filesystem>
#include <string>

namespace app {

// Holds the data folder for one process: an exclusive flock on `<folder>/.vorella.lock` for as
// long as the object lives (the kernel drops it when the process ends, however it ends). Two
// runs on one folder would share the save's spare and lose one run's progress, so the second
// one is refused. The lock file is opened without following a link and must be a regular file.
class DataFolderLock {
  public:
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // "" when the folder is held, else the line to print (without the "vorella: " prefix).
    const std::string& error() const { return error_; }

  private:
    int fd_ = -1;
    std::string error_;
};

}  // namespace app
