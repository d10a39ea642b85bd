/*
 * Checks the photo studio: taking a picture, saving it, leaving, and choosing poses and
 * backgrounds. A photo hides the controls, captures the screen after a delay and opens a preview;
 * from there it can be saved, closed or left for home. Saving runs on a worker thread and reports
 * through a tip, so those tests wait for tips before they look at the folder. Saved files, log
 * entries and the nodes of the open scene are the evidence the tests read.
 */
#include "game/photo/CutPanel.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <regex>

#include "engine/render/Png.h"
#include "engine/render/Sprite.h"
#include "engine/rig/RigGraphic.h"
#include "engine/ui/Image.h"
#include "game/dress/DressData.h"
#include "game/dress/RigItemData.h"
#include "game/dress/RigPeopleItem.h"
#include "tests/game/photo/PanelScene.h"

namespace {

namespace fs = std::filesystem;

class CutPanelTest : public test::PanelScene {
  protected:
    CutPanel& OpenStudio(int W = 1080, int H = 1920) {
        // The scene has to exist at the wanted size before the studio is created in it. The 0.8
        // seconds let the opening finish before buttons are pressed.
        Open(W, H);
        CutPanel* studio = CutPanel::Ins();
        EXPECT_NE(studio, nullptr);
        studio->SetShow();
        RunFor(0.8f);
        return *studio;
    }

    // Photo button, then the half second until the preview.
    void TakePhoto() {
        Press("CutPanel/rightPanel/photoBtn");
        EXPECT_FALSE(Active("CutPanel/leftPanel")) << "the controls are not in the photo";
        EXPECT_FALSE(Active("CutPanel/panel"));
        // The capture happens during this wait, so a test that hides the studio in the middle
        // presses the button itself instead of calling TakePhoto.
        RunFor(0.6f);
        EXPECT_TRUE(Active("CutPanel/cutPanel"));
        EXPECT_TRUE(Active("CutPanel/rightPanel"));
    }

    // Frames until `count` tips have shown (a save finishes on a worker thread).
    std::vector<std::string> WaitForToasts(std::size_t count) {
        // RunFrames moves the game's time, but the worker needs real time, hence the 2 ms sleep
        // per round. After 600 rounds, about 1.2 seconds of sleep, the loop gives up and returns
        // the tips it has, so a missing one fails the caller's comparison instead of hanging.
        for (int i = 0; i < 600 && Toasts().size() < count; ++i) {
            RunFrames(1);
            if (Toasts().size() < count) ::usleep(2000);
        }
        return Toasts();
    }

    std::string Animation(CutPanel& studio) {
        // The name is empty when the character, its graphic or its current track is missing, so no
        // caller has to test for null.
        RigPeopleItem* people = studio.m_RigPeopleItem.get();
        if (!people || !people->graphic || !people->graphic->state().current()) return "";
        return people->graphic->state().current()->animationName();
    }
};

TEST_F(CutPanelTest, PhotoIsSavedAsAPngOfTheCaptureIntoThePicturesFolder) {
    CutPanel& studio = OpenStudio();
    TakePhoto();
    ASSERT_TRUE(studio.saveImage->texture());
    EXPECT_EQ(studio.saveImage->texture()->width(), 1078);
    EXPECT_EQ(studio.saveImage->texture()->height(), 1618);
    EXPECT_TRUE(Toasts().empty()) << "nothing is announced before the file is there";

    Press("CutPanel/cutPanel/bg/saveBtn");
    // The second press follows without waiting for the first save, so both may ask for the same
    // name. The file names carry a time down to the second, and a suffix keeps the later photo
    // from replacing the earlier one.
    Press("CutPanel/cutPanel/bg/saveBtn");
    EXPECT_EQ(WaitForToasts(2), (std::vector<std::string>{Term("1401"), Term("1401")}));
    const std::vector<fs::path> files = Pictures();
    ASSERT_EQ(files.size(), 2u) << "two saves in one second are two files";
    // The suffix is optional because one of the two files has none, and both have none if the
    // second changes between the presses.
    const std::regex name(R"(Vorella_\d{14}(_1)?\.png)");
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        EXPECT_TRUE(std::regex_match(file.filename().string(), name));
        std::string error;
        const auto image = eng::ReadPng(file.string(), error);
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(image->width, 1078);
        EXPECT_EQ(image->height, 1618);
        std::ifstream in(file, std::ios::binary);
        char head[4] = {};
        in.read(head, 4);
        // A PNG file starts with byte 0x89 and the letters PNG. The hex escape ends at P, which is
        // not a hex digit, so the literal holds four bytes.
        EXPECT_EQ(std::string(head, 4), "\x89PNG");
    }
    EXPECT_TRUE(Logged("the gallery scan failed")) << "no host here: the save still counts";
}

TEST_F(CutPanelTest, ATallScreenIsCapturedWithinItsTop) {
    // The screen is 30 pixels taller than in the test above, yet the capture loses 33 rows, 1585
    // against 1618, and keeps its width.
    CutPanel& studio = OpenStudio(1080, 1950);
    TakePhoto();
    ASSERT_TRUE(studio.saveImage->texture());
    EXPECT_EQ(studio.saveImage->texture()->width(), 1078);
    EXPECT_EQ(studio.saveImage->texture()->height(), 1585);
}

TEST_F(CutPanelTest, AReadOnlyFolderShowsTheFailureAndWritesNothing) {
    // Root writes into folders without write permission; /proc refuses everyone.
    const bool root = ::geteuid() == 0;
    const std::string folder = root ? "/proc/self" : pictures.str();
    // The override has to be in place before the studio opens and saves.
    if (root) ::setenv("VORELLA_PICTURES_DIR", folder.c_str(), 1);
    OpenStudio();
    TakePhoto();
    // The folder is closed only now, just before the save, and opened again after the tip.
    // Restoring the mode any earlier could let the worker write after all.
    if (!root) ::chmod(folder.c_str(), 0555);
    Press("CutPanel/cutPanel/bg/saveBtn");
    const std::vector<std::string> toasts = WaitForToasts(1);
    if (!root) ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(toasts, std::vector<std::string>{Term("9700")});
    EXPECT_TRUE(Pictures().empty());
    // The expected text ends after the folder without a closing quote, so a message that goes on
    // with a file name matches too.
    EXPECT_TRUE(Logged("the photo was not saved: cannot write in '" + folder, eng::LogLevel::Error))
        << "the path is in the log";
    EXPECT_TRUE(Active("CutPanel/cutPanel")) << "the photo can be saved again";
}

TEST_F(CutPanelTest, HomeStillLeavesAfterThePreviewWasClosed) {
    CutPanel& studio = OpenStudio();
    TakePhoto();
    Press("CutPanel/cutPanel/closeBtn");
    EXPECT_FALSE(Active("CutPanel/cutPanel"));
    EXPECT_FALSE(studio.saveImage->texture()) << "the capture is released";
    // Leaving by home takes less than this wait, as the end of the test shows, so a studio still
    // active afterwards was really kept open by the close button.
    RunFor(1.0f);
    EXPECT_TRUE(Active("CutPanel"));

    // A second photo in the same studio checks that closing the first preview has not used up the
    // way home.
    TakePhoto();
    Press("CutPanel/cutPanel/bg/backBtn");
    EXPECT_FALSE(studio.saveImage->texture());
    RunFor(0.8f);
    EXPECT_FALSE(Active("CutPanel")) << "home left the studio";
}

TEST_F(CutPanelTest, PosesPlayOnceAndBackgroundsBecomeTheBackdrop) {
    RigItemData saved;
    saved.InitBodyData(GlobalExcelData::peopleExcelData.GetPeopleExcelItem(10001)->InitialDressUp);
    // The outfit is in place before the studio opens, as its character is dressed from it. It is
    // cleared right after, and the later comparison uses the local copy.
    DressData::Instance().MainBodyDataDic = saved.ToIntMap();
    CutPanel& studio = OpenStudio();
    DressData::Instance().MainBodyDataDic.clear();
    ASSERT_EQ(studio.bgArr.size(), 6u);
    ASSERT_TRUE(studio.m_RigPeopleItem) << "the studio's own character";
    EXPECT_EQ(studio.m_RigPeopleItem->rigData->ToIntMap(), saved.ToIntMap())
        << "dressed in the saved outfit when the menu has no character";
    Press("CutPanel/leftPanel/actionScroll/Viewport/Content/action7");
    const std::string pose = Animation(studio);
    EXPECT_NE(pose, "idle");
    RunFrames(5);
    // A restarted animation would keep its name, so only the track time can tell: it must have
    // gone on from t and not fallen back to the start.
    const float t = studio.m_RigPeopleItem->graphic->state().current()->trackTime();
    Press("CutPanel/leftPanel/actionScroll/Viewport/Content/action7");
    EXPECT_EQ(Animation(studio), pose);
    EXPECT_GT(studio.m_RigPeopleItem->graphic->state().current()->trackTime(), t)
        << "the current pose does not restart";
    EXPECT_EQ(studio.actionID, 7);
    // The pose number is not the position in the list: action 7 sits at index 2. The mark is shown
    // through its alpha, 1 for the chosen cell and 0 for the others checked.
    EXPECT_FLOAT_EQ(studio.actionArr[2]->check->color.a, 1);
    EXPECT_FLOAT_EQ(studio.actionArr[0]->check->color.a, 0);

    Press("CutPanel/bgScroll/Viewport/Content/2/bg");
    EXPECT_EQ(studio.bgID, 2);
    EXPECT_FLOAT_EQ(studio.bgArr[2]->check->color.a, 1);
    ASSERT_TRUE(studio.backdrop->sprite);
    EXPECT_EQ(studio.backdrop->sprite, studio.bgArr[2]->spr->sprite) << "the cell's picture";

    // A studio hidden mid-capture opens again with its controls and the first background.
    Press("CutPanel/rightPanel/photoBtn");
    // The controls are still hidden by the pending photo at this point, so SetShow has to bring
    // them back itself.
    studio.Hide();
    studio.SetShow();
    EXPECT_TRUE(Active("CutPanel/leftPanel"));
    EXPECT_TRUE(Active("CutPanel/panel"));
    EXPECT_EQ(studio.bgID, 0);
    // The pose goes from 7 back to -1, no pose chosen, while the background returns from 2 to the
    // first.
    EXPECT_EQ(studio.actionID, -1);
}

}  // namespace
