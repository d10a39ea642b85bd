#pragma once

#include <atomic>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/render/Texture.h"

// Screen capture and picture files of the photo studio.
//
// A saved photo is a PNG in the player's pictures folder, named "Vorella_" + the UTC time as
// yyyyMMddHHmmss (24-hour) + ".png". A name already taken gets "_1", "_2", ... before the
// extension: a save never replaces a file. The bytes are first written to a hidden temporary
// file in the same folder, flushed, and then linked under the final name, so a partial file never
// appears under a picture's name. Encoding and writing run on a worker thread; the routine that
// waits for them, the gallery scan and the caller's completion run on the main thread.
class GardenTool {
  public:
    static constexpr const char* kPicturePrefix = "Vorella_";
    static constexpr const char* kSubfolder = "Lumetta";
    static constexpr const char* kOverrideEnv = "VORELLA_PICTURES_DIR";

    // The capture rectangle of a W x H pixel screen, origin at the bottom-left, x always 0 and
    // width W - 2. Pad screens: y 300, height H - 402; other screens up to 1920 high: y 200,
    // height H - 302; taller ones centre the 16:9 height k = floor(W x 1920 / 1080) (at most
    // H - 2) and offset it: y = (H - k + 300) / 2 + 200, height k - 302. The result is clamped
    // to the screen (y >= 0, y + height <= H); absent when nothing of it is left.
    static std::optional<eng::RectI> CaptureRect(int W, int H, bool pad);
    // The same rectangle with the origin at the top-left, as the renderer reads pixels.
    static std::optional<eng::RectI> CaptureArea(int W, int H, bool pad);

    // The local picture store: the user data folder + "/pic".
    static std::filesystem::path DefaultPath();

    // The folder saved photos go to: $VORELLA_PICTURES_DIR when set (as it is); else the
    // XDG pictures folder (XDG_PICTURES_DIR of user-dirs.dirs, absolute or "$HOME/..."), else
    // ~/Pictures, with the subfolder "Lumetta". Not created here.
    static std::filesystem::path PictureFolder();
    // Where photos go when PictureFolder() cannot be made (no override set): the user data
    // folder + "/Pictures".
    static std::filesystem::path FallbackPictureFolder();
    // "Vorella_yyyyMMddHHmmss" for the UTC time `now` (no suffix, no extension).
    static std::string PictureStem(std::time_t now);

    struct SaveResult {
        std::filesystem::path path;  // the file written, or the one that could not be
        std::string error;           // empty on success
        bool ok() const { return error.empty(); }
    };
    // Writes `image` (RGBA) into `folder` (created when missing) under a fresh name of stem
    // PictureStem(now). Any thread. Never replaces a file; on failure nothing is left behind.
    static SaveResult WritePicture(const eng::Texture& image, const std::filesystem::path& folder,
                                   std::time_t now);

    // Runs WritePicture on a worker thread. `finished` is set (release) once `result` holds the
    // outcome; both stay valid while the caller keeps the shared state.
    struct PendingSave {
        std::atomic<bool> finished{false};
        SaveResult result;
    };
    static std::shared_ptr<PendingSave> StartWrite(std::shared_ptr<const eng::Texture> image);

    // Routine: waits for this frame to be drawn (the caller has hidden what must not show),
    // reads CaptureArea of the screen, waits 0.5 s and calls `call` with the picture; `call`
    // gets null when the screen is too small to capture or no renderer runs (logged).
    // `name` is not used.
    static eng::Routine SaveCanvasPicture(std::string name,
                                          std::function<void(std::shared_ptr<eng::Texture>)> call);
    // Routine: writes `texture2D` as a photo (worker thread), then asks the gallery to index
    // it and calls `done` with the outcome. A failure is logged with the path.
    static eng::Routine SavePicture(std::shared_ptr<const eng::Texture> texture2D,
                                    std::function<void(const SaveResult&)> done);
    // Asks the host's media scanner to index `path`. Every host error is caught and ignored:
    // a missing index entry never undoes a saved picture.
    static void ScanFile(const std::vector<std::string>& path);
};
