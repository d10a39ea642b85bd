/*
 * Keeps one file and its previous copy on disk through a FileLayer, which does all the file system
 * work and reports failures by throwing. The public operations that touch the disk catch those
 * exceptions and turn them into log lines and plain results. Save rotates spare, current and
 * backup by renames inside one folder; Load walks the same copies from newest to oldest and moves
 * a bad one aside, so a later save cannot rotate it into the backup.
 */
#include "engine/storage/AtomicFile.h"

#include <chrono>
#include <ctime>
#include <exception>
#include <optional>

#include "engine/core/Log.h"

namespace eng {
namespace {

// Appends to the name itself, without a separator: `a/save.json` with ".bak" becomes
// `a/save.json.bak`, in the same folder.
std::filesystem::path WithSuffix(const std::filesystem::path& p, std::string_view suffix) {
    std::filesystem::path out = p;
    out += suffix;
    return out;
}

std::filesystem::path FolderOf(const std::filesystem::path& p) {
    const auto parent = p.parent_path();
    return parent.empty() ? std::filesystem::path(".") : parent;
}

std::string Quoted(const std::filesystem::path& p) {
    return "'" + p.string() + "'";
}

// UTC in a form that has no colons and sorts by time, such as 20240131T235959Z. It is exact to a
// second only, so two calls can give the same text.
std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &tm);
    return text;
}

}  // namespace

AtomicFile::AtomicFile(std::shared_ptr<FileLayer> files, std::filesystem::path path)
    : files_(std::move(files)), path_(std::move(path)) {}

std::filesystem::path AtomicFile::BackupPath() const {
    return WithSuffix(path_, ".bak");
}

AtomicFile::Source AtomicFile::Load(const Check& check) {
    bool currentBad = false;
    // Newest first; the first copy that passes the check ends the search.
    for (const Source source : {Source::Current, Source::Previous}) {
        const std::filesystem::path p = source == Source::Current ? path_ : BackupPath();
        std::optional<std::string> bytes;
        std::string why;
        try {
            bytes = files_->Read(p);
        } catch (const std::exception& e) {
            why = std::string("cannot be read: ") + e.what();
        }
        // No bytes and no reason means there is no such file. That is not damage, so nothing is
        // moved or logged for it.
        if (!bytes && why.empty()) continue;  // missing
        if (why.empty()) why = check(*bytes);
        if (why.empty()) {
            if (source == Source::Previous) {
                Log::Warning(Quoted(path_) + (currentBad ? " was damaged" : " is missing") +
                             "; using the previous copy " + Quoted(p));
            }
            return source;
        }
        MoveAside(p, why);
        // Stays set while the previous copy is tried, so that the messages can tell a damaged file
        // from a missing one.
        currentBad = currentBad || source == Source::Current;
    }
    if (currentBad) Log::Error(Quoted(path_) + " has no good copy left; starting empty");
    return Source::None;
}

void AtomicFile::MoveAside(const std::filesystem::path& damaged, const std::string& why) {
    const std::string stamp = UtcStamp();
    // Named after the main file even when the backup is the damaged one. If both are bad within
    // one second, the first takes `.damaged-<stamp>` and the second gets `-2`.
    std::filesystem::path aside = WithSuffix(path_, ".damaged-" + stamp);
    try {
        for (int n = 2; files_->Exists(aside); ++n) {
            aside = WithSuffix(path_, ".damaged-" + stamp + "-" + std::to_string(n));
        }
        files_->Rename(damaged, aside);
        files_->FsyncDir(FolderOf(path_));
        Log::Error("file " + Quoted(damaged) + " is damaged (" + why + "); moved to " +
                   Quoted(aside));
    } catch (const std::exception& e) {
        // Only logged, so that Load can still go on to the previous copy.
        Log::Error("file " + Quoted(damaged) + " is damaged (" + why +
                   ") and could not be moved aside: " + e.what());
    }
}

bool AtomicFile::Save(std::string_view bytes) {
    const std::filesystem::path folder = FolderOf(path_);
    const std::filesystem::path spare = WithSuffix(path_, ".tmp");
    const std::filesystem::path backup = BackupPath();
    if (bytes.size() > FileLayer::kMaxReadBytes) {
        Log::Error("cannot save " + Quoted(path_) + ": " + std::to_string(bytes.size()) +
                   " bytes is more than the limit of " + std::to_string(FileLayer::kMaxReadBytes) +
                   " a stored file may have; the stored copy is kept as it was");
        return false;
    }
    try {
        files_->CreateDirectories(folder);
        files_->Write(spare, bytes);
        // The content must be on disk before any rename gives it the real name; otherwise a crash
        // could leave that name on incomplete data.
        files_->Fsync(spare);
        if (!files_->Exists(path_)) {
            // First save, or the file was lost and only the previous copy is left: keep that.
            files_->Rename(spare, path_);
        } else if (files_->Exchange(spare, path_)) {
            // The spare now holds the old content; it becomes the previous copy, and the old
            // previous copy becomes the next spare.
            if (!files_->Exists(backup) || !files_->Exchange(spare, backup)) {
                // Reached when there is no backup yet, or when the two cannot be swapped; the
                // rename then replaces the old backup.
                files_->Rename(spare, backup);
            }
        } else {
            // Without a swap it takes two renames. Between them the main name is missing and the
            // backup holds the old content, which Load accepts as the previous copy.
            files_->Rename(path_, backup);
            files_->Rename(spare, path_);
        }
        // Makes the renames themselves durable; the earlier fsync covered only the content of the
        // spare.
        files_->FsyncDir(folder);
        return true;
    } catch (const std::exception& e) {
        Log::Error("cannot save " + Quoted(path_) + ": " + e.what());
        return false;
    }
}

bool AtomicFile::Exists() {
    try {
        // The backup counts because Load can still restore from it.
        return files_->Exists(path_) || files_->Exists(BackupPath());
    } catch (const std::exception& e) {
        Log::Error("cannot look for " + Quoted(path_) + ": " + e.what());
        return false;
    }
}

bool AtomicFile::Remove() {
    try {
        // The file itself goes last: until then an interrupted removal leaves it as it was.
        bool removed = false;
        for (const auto& p : {BackupPath(), WithSuffix(path_, ".tmp"), path_}) {
            // The call stands first so that `||` cannot skip it once something has been removed.
            removed = files_->Remove(p) || removed;
        }
        if (removed) files_->FsyncDir(FolderOf(path_));
        return true;
    } catch (const std::exception& e) {
        Log::Error("cannot remove " + Quoted(path_) + ": " + e.what());
        return false;
    }
}

}  // namespace eng
