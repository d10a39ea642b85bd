#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"
#include "game/photo/CutActionItem.h"
#include "game/photo/CutBgItem.h"
#include "game/photo/GardenTool.h"
#include "game/photo/SaveImageItem.h"
#include "game/ui/UiPanel.h"

namespace eng {
class Image;
class Node;
}  // namespace eng

class RigPeopleItem;

// The photo studio: six poses (move animations 5-10), one background cell per entry of constant
// 19, a photo button and a close button. The studio shows its own character, dressed as the
// wardrobe's main character is when the studio opens, in front of the chosen background (the
// studio's backdrop), so both are in the photo; the poses play on it. The photo button hides the
// controls for the frame that is captured (GardenTool::CaptureArea of the screen) and shows the
// picture in the preview half a second later; the preview saves it as a file
// (GardenTool::SavePicture) and toasts "1401" once the file is in place, or "9700" when it could
// not be written.
//
// Created once and kept. Every SetShow starts from no pose and the first background with every
// control shown. Hiding the studio stops its routines (a capture or the wait for a save).
class CutPanel : public UiPanel<CutPanel> {
  public:
    static inline const std::string LoadPath = "Assets/Dress/Main/CutPanel.json";
    // The background cell, copied once per background.
    static inline const std::string cutBgItem = "Assets/Dress/Main/cutBgItem.json";
    static constexpr const char* kBackdropFolder = "Assets/Vorella/DynamicUI/bgitem/";
    static constexpr const char* kPoseFolder = "Assets/Vorella/DynamicUI/uichooseaction/action";
    static constexpr int kFirstPose = 5;
    static constexpr int kPoses = 6;
    static constexpr int kStandAnimation = 999;
    static constexpr int kPlayerPeople = 10000;

    // The main menu's opening animation, run after the studio has left; the menu fills it
    // (empty: skipped).
    static inline std::function<void()> menuOpening;

    eng::Handle<eng::Node> mb, photoBtn, closeBtn, actionScroll, bgScroll, right, left, panel;
    eng::Handle<eng::Image> backdrop;
    eng::Handle<eng::Node> bodyPanel;
    // The studio's character, made on the first SetShow.
    eng::Handle<RigPeopleItem> m_RigPeopleItem;
    std::array<std::unique_ptr<CutActionItem>, kPoses> actionArr;
    std::vector<std::unique_ptr<CutBgItem>> bgArr;
    std::unique_ptr<SaveImageItem> saveImage;
    int actionID = -1;
    int bgID = 0;

    void Init(eng::Node& obj) override;
    void SetShow();
    void Hide() override;
    void UpdateCutActionItem();
    void UpdateCutBgItem();

    // Cell taps.
    void ChooseAction(int action);
    void ChooseBg(int index);
    // The preview's save: writes `tex` and toasts the outcome.
    void SavePhoto(std::shared_ptr<const eng::Texture> tex);
    // The exit animation; the studio hides at its end.
    void ExitAni();

    // Whether a capture is between the press and its preview.
    bool Capturing() const { return capturing_; }

  private:
    void ClickPhoto();
    void ClickClose() { ExitAni(); }
    void ShowCapture(std::shared_ptr<eng::Texture> tex);
    void SetGroupsActive(bool active);
    void EnterAni();
    void DressCharacter();
    void PlayAnimation(int id, bool loop);
    static void Toast(const char* key);

    eng::Sequence sequence_;
    bool capturing_ = false;
};
