/*
 * Takes a photo of part of the screen and stores it as a PNG in the player's pictures folder.
 * SaveCanvasPicture works out the area, waits for the pixels and returns an opaque texture through
 * its callback. SavePicture passes a texture to StartWrite, which picks the folders on the calling
 * thread and runs WritePicture on a detached one, then polls once a frame until the result is
 * published. WritePicture builds the file under a temporary name and gives it its final name only
 * when it is complete.
 */
#include "game/photo/GardenTool.h"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/host/Host.h"
#include "engine/render/Png.h"
#include "engine/storage/UserDataFolder.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/UiManager.h"

namespace fs = std::filesystem;

namespace {

// An unset variable and an empty one read the same, and the callers treat both as absent.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// XDG_PICTURES_DIR of the user-dirs file: an absolute path or one under "$HOME/"; empty when
// the file or the entry is missing or holds anything else.
fs::path XdgPictures(const std::string& home) {
    std::string config = Env("XDG_CONFIG_HOME");
    if (config.empty() && !home.empty()) config = home + "/.config";
    if (config.empty()) return {};
    std::ifstream in(fs::path(config) / "user-dirs.dirs");
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=";
    while (std::getline(in, line)) {
        // The first line that begins with the key decides; later ones are not read.
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // substr(5) drops "$HOME" but keeps the slash: with home "/home/u", "$HOME/Photos" becomes
        // "/home/u/Photos".
        if (value.rfind("$HOME/", 0) == 0 && !home.empty()) return home + value.substr(5);
        if (!value.empty() && value.front() == '/') return value;
        return {};
    }
    return {};
}

std::string Errno(int e) {
    return std::strerror(e);
}

// A hidden file of this process in `folder` that no other save uses: its descriptor stays open
// so it can be flushed after the encoder has written it.
int MakeTemp(const fs::path& folder, fs::path& temp) {
    // The process id separates running processes and the atomic counter separates threads. O_EXCL
    // refuses a name left by an earlier run, and the next count is tried, up to 100 times; any
    // other error returns at once with errno set for the caller.
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = folder / (".vorella-" + std::to_string(::getpid()) + "-" +
                         std::to_string(counter++) + ".tmp");
        const int fd = ::open(temp.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// The captured pixels as an opaque picture (a photo has no alpha); null when empty.
std::shared_ptr<eng::Texture> Opaque(eng::Bitmap pixels) {
    if (pixels.width <= 0 || pixels.height <= 0) {
        eng::Log::Error("GardenTool: the screen capture came back empty");
        return nullptr;
    }
    // Alpha is the fourth byte of each pixel, so the indices are 3, 7, 11 and so on.
    for (std::size_t i = 3; i < pixels.rgba.size(); i += 4) pixels.rgba[i] = 255;
    return eng::ToTexture(pixels, "photo");
}

// Writes `image` as a 24-bit RGB PNG (a photo has no alpha) to the open file `fd`, in one pass
// with libpng's fast compression: a 1080 x 1920 photo must be on disk within a tenth of a second.
// Empty on success, else what went wrong.
std::string EncodeInto(const eng::Texture& image, int fd, const fs::path& temp) {
    const std::vector<std::uint8_t>& rgba = image.pixels();
    // The cast makes the product size_t rather than int. For 1080 x 1920 it is 2,073,600 pixels:
    // 8,294,400 bytes of RGBA in and 6,220,800 bytes of RGB out.
    const std::size_t pixels = static_cast<std::size_t>(image.width()) * image.height();
    if (image.width() <= 0 || image.height() <= 0 || rgba.size() != pixels * 4)
        return "cannot write '" + temp.string() + "': the picture is empty";
    std::vector<std::uint8_t> rgb(pixels * 3);
    for (std::size_t i = 0; i < pixels; ++i) {
        rgb[i * 3] = rgba[i * 4];
        rgb[i * 3 + 1] = rgba[i * 4 + 1];
        rgb[i * 3 + 2] = rgba[i * 4 + 2];
    }
    // fclose also closes the descriptor beneath it, so the stream gets a duplicate; the caller
    // still needs `fd` open for fsync.
    const int own = ::dup(fd);
    FILE* file = own >= 0 ? ::fdopen(own, "wb") : nullptr;
    if (!file) {
        if (own >= 0) ::close(own);
        return "cannot write '" + temp.string() + "': " + Errno(errno);
    }
    png_image info{};
    info.version = PNG_IMAGE_VERSION;
    info.width = static_cast<png_uint_32>(image.width());
    info.height = static_cast<png_uint_32>(image.height());
    info.format = PNG_FORMAT_RGB;
    info.flags = PNG_IMAGE_FLAG_FAST;
    const bool written = png_image_write_to_stdio(&info, file, 0, rgb.data(), 0, nullptr) != 0;
    std::string why;
    if (!written) why = "cannot write '" + temp.string() + "': libpng: " + info.message;
    png_image_free(&info);
    // Buffered bytes may fail only when they are flushed or the stream is closed, so both results
    // count. Both calls run even after an earlier failure, and the first message is the one kept.
    if (std::fflush(file) != 0 && why.empty())
        why = "cannot write '" + temp.string() + "': " + Errno(errno);
    if (std::fclose(file) != 0 && why.empty())
        why = "cannot write '" + temp.string() + "': " + Errno(errno);
    return why;
}

}  // namespace

// For 1080 x 1920 this gives y 200 and height 1618; for 1080 x 2340, k is 1920, y is (420 + 300) /
// 2 + 200 = 560 and the height is again 1618. The width is always two pixels short of the screen.
std::optional<eng::RectI> GardenTool::CaptureRect(int W, int H, bool pad) {
    if (W <= 2 || H <= 0) return std::nullopt;
    int y = 0, height = 0;
    if (pad) {
        y = 300;
        height = H - 402;
    } else if (H <= 1920) {
        y = 200;
        height = H - 302;
    } else {
        // The 16:9 height of this width, for any width (narrow screens included).
        int k = static_cast<int>(static_cast<long long>(W) * 1920 / 1080);
        // A wide screen can need more than its own height: 1536 x 2048 gives k 2730, cut to 2046,
        // then y 351 and height 1744. The clamp below reduces that height to 1697 so that the area
        // ends at the screen's edge.
        if (k >= H) k = H - 2;
        y = (H - k + 300) / 2 + 200;
        height = k - 302;
    }
    y = std::max(0, y);
    height = std::min(height, H - y);
    // Screens too short for the margins have no area; outside the pad case that means a height of
    // 302 or less.
    if (height <= 0) return std::nullopt;
    return eng::RectI{0, y, W - 2, height};
}

std::optional<eng::RectI> GardenTool::CaptureArea(int W, int H, bool pad) {
    std::optional<eng::RectI> r = CaptureRect(W, H, pad);
    // Measures y from the opposite edge: 1080 x 1920 turns 200 into 1920 - 200 - 1618 = 102.
    if (r) r->y = H - r->y - r->h;
    return r;
}

fs::path GardenTool::DefaultPath() {
    return eng::UserDataFolder() / "pic";
}

fs::path GardenTool::PictureFolder() {
    // The override is used exactly as given; kSubfolder is added only to the folders found below.
    if (const std::string over = Env(kOverrideEnv); !over.empty()) return over;
    const std::string home = Env("HOME");
    fs::path root = XdgPictures(home);
    if (root.empty() && !home.empty()) root = fs::path(home) / "Pictures";
    if (root.empty()) return FallbackPictureFolder();
    return root / kSubfolder;
}

fs::path GardenTool::FallbackPictureFolder() {
    return eng::UserDataFolder() / "Pictures";
}

std::string GardenTool::PictureStem(std::time_t now) {
    std::tm utc{};
    // UTC keeps the name independent of the time zone. The stamp counts whole seconds, so two
    // photos in one second share a stem and WritePicture has to tell them apart.
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &utc);
    return std::string(kPicturePrefix) + stamp;
}

GardenTool::SaveResult GardenTool::WritePicture(const eng::Texture& image, const fs::path& folder,
                                                std::time_t now) {
    const std::string stem = PictureStem(now);
    SaveResult result{folder / (stem + ".png"), {}};
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder)) {
        result.error = "cannot make the pictures folder '" + folder.string() +
                       "': " + (ec ? ec.message() : "not a folder");
        return result;
    }
    // The temporary file lies in the target folder because link() cannot cross file systems.
    fs::path temp;
    const int fd = MakeTemp(folder, temp);
    if (fd < 0) {
        result.error = "cannot write in '" + folder.string() + "': " + Errno(errno);
        return result;
    }
    std::string why = EncodeInto(image, fd, temp);
    // The data is flushed before the file gets its final name, so a crash should not leave that
    // name on a half-written photo.
    if (why.empty() && ::fsync(fd) != 0)
        why = "cannot flush '" + temp.string() + "': " + Errno(errno);
    ::close(fd);
    if (why.empty()) {
        // link() fails on a taken name instead of replacing it: the next suffix is tried.
        for (int n = 0;; ++n) {
            // The names run stem.png, stem_1.png, stem_2.png, up to stem_9999.png. Only a taken
            // name moves on to the next; any other error ends the save.
            result.path = folder / (stem + (n ? "_" + std::to_string(n) : "") + ".png");
            if (::link(temp.c_str(), result.path.c_str()) == 0) break;
            if (errno != EEXIST || n >= 9999) {
                why = "cannot save '" + result.path.string() + "': " + Errno(errno);
                break;
            }
        }
    }
    ::unlink(temp.c_str());
    // The unlink above removes just the temporary name. After a successful link the data lives on
    // under the final one; after a failure nothing is left behind.
    if (!why.empty()) {
        result.error = why;
        return result;
    }
    // Flushing the folder makes the new name itself durable. This is best effort: the photo is
    // already in place, so a failure here is not reported.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return result;
}

std::shared_ptr<GardenTool::PendingSave> GardenTool::StartWrite(
    std::shared_ptr<const eng::Texture> image) {
    // Shared by the thread and the waiting routine, so the thread can still store its result after
    // the routine has been stopped.
    auto pending = std::make_shared<PendingSave>();
    // Chosen on the main thread: the user data folder is a main-thread setting.
    fs::path folder = PictureFolder();
    const bool overridden = !Env(kOverrideEnv).empty();
    fs::path fallback = eng::HasUserDataFolder() ? FallbackPictureFolder() : fs::path();
    const std::time_t now = std::time(nullptr);
    std::thread([pending, image = std::move(image), folder = std::move(folder),
                 fallback = std::move(fallback), overridden, now] {
        SaveResult result = WritePicture(*image, folder, now);
        // A folder that cannot be made falls back to the user data folder, unless the player
        // chose the folder themselves.
        if (!result.ok() && !overridden && !fallback.empty() && !fs::is_directory(folder)) {
            // Reached only when the first folder does not exist as a folder; a full disk in an
            // existing one is not retried. If this attempt fails too, the first error is the one
            // reported.
            SaveResult second = WritePicture(*image, fallback, now);
            if (second.ok()) result = std::move(second);
        }
        // The result is written before the release store, so a reader that sees `finished` through
        // its acquire load also sees the whole result.
        pending->result = std::move(result);
        pending->finished.store(true, std::memory_order_release);
    }).detach();
    return pending;
}

eng::Routine GardenTool::SaveCanvasPicture(
    std::string name, std::function<void(std::shared_ptr<eng::Texture>)> call) {
    (void)name;
    // Locals live at the top scope of the routine: it is suspended between their uses.
    auto taken = std::make_shared<std::optional<eng::Bitmap>>();
    std::shared_ptr<eng::Texture> picture;
    co_await eng::EndOfFrame();
    eng::UiSystem* ui = eng::UiSystem::Current();
    const int W = eng::Screen::width(), H = eng::Screen::height();
    const std::optional<eng::RectI> area = CaptureArea(W, H, UiManager::IsPadScreen(W, H));
    if (!ui || !area) {
        eng::Log::Error("GardenTool: cannot capture a " + std::to_string(W) + "x" +
                        std::to_string(H) + " screen" + (ui ? "" : " without a renderer"));
    } else {
        // The callback holds its own reference to `taken`, so pixels that arrive after the routine
        // has been stopped still have somewhere to go.
        ui->RequestCapture(*area, [taken](const eng::Bitmap& pixels) { *taken = pixels; });
        while (!taken->has_value()) co_await eng::NextFrame();
        picture = Opaque(std::move(**taken));
    }
    // The wait also runs after a failed capture; the callback then receives null.
    co_await eng::Wait(0.5f);
    if (call) call(std::move(picture));
}

eng::Routine GardenTool::SavePicture(std::shared_ptr<const eng::Texture> texture2D,
                                     std::function<void(const SaveResult&)> done) {
    co_await eng::EndOfFrame();
    std::shared_ptr<PendingSave> pending = StartWrite(std::move(texture2D));
    while (!pending->finished.load(std::memory_order_acquire)) co_await eng::NextFrame();
    const SaveResult& result = pending->result;
    if (!result.ok()) {
        eng::Log::Error("GardenTool: the photo was not saved: " + result.error);
    } else {
        eng::Log::Message("GardenTool: photo saved to " + result.path.string());
        // Scans the path actually written, which may have a suffix or lie in the fallback folder.
        ScanFile({result.path.string()});
    }
    if (done) done(result);
}

void GardenTool::ScanFile(const std::vector<std::string>& path) {
    // The photo is already on disk, so an exception from the platform call becomes a warning and
    // the save still counts as done.
    try {
        eng::HostRef activity =
            eng::HostBridge::Class("HostPlayer")->GetStatic<eng::HostRef>("currentActivity");
        eng::HostBridge::Class("android.media.MediaScannerConnection")
            ->CallStatic("scanFile", activity, path, eng::HostValue(), eng::HostValue());
    } catch (const std::exception& e) {
        eng::Log::Warning(std::string("GardenTool: the gallery scan failed: ") + e.what());
    }
}
