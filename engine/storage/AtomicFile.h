#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/storage/FileLayer.h"

namespace eng {

// One stored file that survives a crash at any moment of a save.
//
// Beside the file `<name>` live `<name>.bak`, the copy before the last save, and `<name>.tmp`,
// the spare a save writes into. A save writes and fsyncs the spare, swaps it with `<name>`, swaps
// the old content on into `<name>.bak`, and fsyncs the folder. At every step `<name>`, or when it
// is missing `<name>.bak`, holds either the old or the new content in full. The spare is made
// anew by each save (whatever stood there unlinked first), so a link planted at `<name>.tmp` or
// at `<name>.bak` (which the rotation moves into the spare's place) is never written through.
// Content above FileLayer::kMaxReadBytes is refused before anything is touched: a later load
// would refuse it, and the good copy on disk would be lost to it.
//
// Loading checks the content; a damaged copy, or anything at a copy's name that is not a
// regular file (a link, a FIFO, a folder), is renamed to `<name>.damaged-<UTC time>` (never
// overwritten later), an error names the file and what is wrong, and the previous copy is tried.
class AtomicFile {
  public:
    // Returns "" when `bytes` are a good copy, otherwise what is wrong with them.
    using Check = std::function<std::string(std::string_view bytes)>;

    enum class Source { None, Current, Previous };

    AtomicFile(std::shared_ptr<FileLayer> files, std::filesystem::path path);

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path BackupPath() const;

    // Finds the newest good copy: `check` is called on the file, then on the previous copy when
    // the file is missing or damaged. Returns which copy passed (None: neither; start empty).
    Source Load(const Check& check);
    // Replaces the content with `bytes`. False (with an error in the log) when the file system
    // refused; the stored copies are then as they were before, or the new content.
    bool Save(std::string_view bytes);
    // True when the file or its previous copy exists.
    bool Exists();
    // Removes the file, its previous copy and the spare. False (logged) on failure.
    bool Remove();

  private:
    void MoveAside(const std::filesystem::path& damaged, const std::string& why);

    std::shared_ptr<FileLayer> files_;
    std::filesystem::path path_;
};

}  // namespace eng
