#include "game/photo/GardenTool.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/render/Png.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct Rect {
    int x, y, w, h;
};

// The capture rectangle (origin bottom-left) for each screen the game meets, the odd ones
// clamped to the screen instead of running past its top or coming out empty.
TEST(GardenTool, CaptureRectanglesFitEveryScreen) {
    struct Case {
        int W, H;
        bool pad;
        Rect expected;
    };
    const Case cases[] = {
        {1080, 1920, false, {0, 200, 1078, 1618}},
        {1536, 2048, true, {0, 300, 1534, 1646}},
        {1080, 2340, false, {0, 560, 1078, 1618}},
        {720, 1600, false, {0, 200, 718, 1298}},
        // k = 1920 is within 96 px of the height: 33 px would be above the screen
        {1080, 1950, false, {0, 365, 1078, 1585}},
        // a pad by shape; as a phone k >= H would run 47 px past the top
        {1200, 2000, true, {0, 300, 1198, 1598}},
        {1200, 2000, false, {0, 351, 1198, 1649}},
        // narrower than 1080 and taller than 1920: its own 16:9 height
        {900, 2000, false, {0, 550, 898, 1298}},
        {540, 960, false, {0, 200, 538, 658}},
        {1080, 2341, false, {0, 560, 1078, 1618}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.W) + "x" + std::to_string(c.H));
        const auto r = GardenTool::CaptureRect(c.W, c.H, c.pad);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->x, c.expected.x);
        EXPECT_EQ(r->y, c.expected.y);
        EXPECT_EQ(r->w, c.expected.w);
        EXPECT_EQ(r->h, c.expected.h);
        EXPECT_LE(r->y + r->h, c.H);
        const auto area = GardenTool::CaptureArea(c.W, c.H, c.pad);
        EXPECT_EQ(area->y, c.H - c.expected.y - c.expected.h) << "top-left origin";
    }
    EXPECT_FALSE(GardenTool::CaptureRect(300, 250, false)) << "nothing left to capture";
    EXPECT_FALSE(GardenTool::CaptureRect(0, 0, false));
}

TEST(GardenTool, NamesCarryTheFullUtcClock) {
    // 2026-03-04 01:05:09 and 13:05:09 UTC: a 12-hour clock would give both the same name.
    EXPECT_EQ(GardenTool::PictureStem(1772586309), "Vorella_20260304010509");
    EXPECT_EQ(GardenTool::PictureStem(1772586309 + 12 * 3600), "Vorella_20260304130509");
}

eng::Texture Picture(int w, int h) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4, 255);
    for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i] = static_cast<std::uint8_t>(i % 251);
    return eng::Texture(w, h, std::move(rgba));
}

std::string Head(const fs::path& file, std::size_t n) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes(n, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(n));
    return bytes;
}

TEST(GardenTool, SavesNeverReplaceAFile) {
    test::TempDir dir;
    const fs::path folder = dir.path() / "Pictures" / "Lumetta";
    const eng::Texture image = Picture(40, 30);
    const std::time_t now = 1772586309;
    const GardenTool::SaveResult first = GardenTool::WritePicture(image, folder, now);
    ASSERT_TRUE(first.ok()) << first.error;
    EXPECT_EQ(first.path, folder / "Vorella_20260304010509.png") << "the folder is made";
    EXPECT_EQ(Head(first.path, 8), "\x89PNG\r\n\x1a\n");
    std::string error;
    const auto read = eng::ReadPng(first.path.string(), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->width, 40);
    EXPECT_EQ(read->height, 30);

    const GardenTool::SaveResult second = GardenTool::WritePicture(image, folder, now);
    ASSERT_TRUE(second.ok()) << second.error;
    EXPECT_EQ(second.path.filename(), "Vorella_20260304010509_1.png");
    // A file the player put there under the next name survives too.
    std::ofstream(folder / "Vorella_20260304010509_2.png") << "mine";
    const GardenTool::SaveResult third = GardenTool::WritePicture(image, folder, now);
    EXPECT_EQ(third.path.filename(), "Vorella_20260304010509_3.png");
    EXPECT_EQ(Head(folder / "Vorella_20260304010509_2.png", 4), "mine");
    int files = 0;
    for (const auto& e : fs::directory_iterator(folder)) {
        EXPECT_NE(e.path().filename().string().front(), '.') << "no temporary file is left";
        ++files;
    }
    EXPECT_EQ(files, 4);
}

TEST(GardenTool, AFolderThatCannotBeWrittenSavesNothing) {
    test::TempDir dir;
    const eng::Texture image = Picture(8, 8);
    // a file where the folder should be
    std::ofstream(dir.path() / "taken") << "x";
    GardenTool::SaveResult r = GardenTool::WritePicture(image, dir.path() / "taken", 0);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("taken"), std::string::npos) << r.error;

    // Root writes into folders without write permission; /proc refuses everyone.
    const bool root = ::geteuid() == 0;
    const fs::path locked = root ? fs::path("/proc/self") : dir.path() / "locked";
    if (!root) {
        fs::create_directory(locked);
        ::chmod(locked.c_str(), 0555);
    }
    r = GardenTool::WritePicture(image, locked, 0);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find(locked.string()), std::string::npos) << r.error;
    if (!root) {
        EXPECT_TRUE(fs::is_empty(locked));
        ::chmod(locked.c_str(), 0755);
    }
}

// The pictures folder: the override as it is, else the XDG pictures folder (or ~/Pictures)
// with "Lumetta".
TEST(GardenTool, PictureFolderFollowsTheUserDirs) {
    test::TempDir home;
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string config = savedConfig ? savedConfig : "";
    ::unsetenv("VORELLA_PICTURES_DIR");
    ::setenv("HOME", home.str().c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(GardenTool::PictureFolder(), home.path() / "Pictures" / "Lumetta");
    fs::create_directories(home.path() / ".config");
    std::ofstream(home.path() / ".config" / "user-dirs.dirs")
        << "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    EXPECT_EQ(GardenTool::PictureFolder(), home.path() / "Bilder" / "Lumetta");
    std::ofstream(home.path() / ".config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"Bilder\"\n";
    EXPECT_EQ(GardenTool::PictureFolder(), home.path() / "Pictures" / "Lumetta")
        << "a relative entry is not trusted";
    ::setenv("VORELLA_PICTURES_DIR", "/tmp/chosen", 1);
    EXPECT_EQ(GardenTool::PictureFolder(), fs::path("/tmp/chosen"));
    ::unsetenv("VORELLA_PICTURES_DIR");
    ::setenv("HOME", savedHome.c_str(), 1);
    if (savedConfig) ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
}

}  // namespace
