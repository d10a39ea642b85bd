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

// The photo studio: six poses (move animations 5-10), one background cell per entry of constant
// 19, a photo button and a close button. The chosen background is the studio's backdrop, drawn
// behind the character, so it is in the photo. The photo button hides the controls for the frame
// that is captured (GardenTool::CaptureArea of the screen) and shows the picture in the preview
// half a second later; the preview saves it as a file (GardenTool::SavePicture) and toasts
// "1401" once the file is in place, or "9700" when it could not be written.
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

    // What the studio uses of the wardrobe's character and the main menu. Whoever owns them fills
    // these in; an empty link is skipped.
    struct Links {
        // The main character plays move animation `id` (isStatic, loop).
        std::function<void(int id, bool isStatic, bool loop)> playAnimation;
        // Brings the character into the studio's view / back to the menu's.
        std::function<void()> zoomIn, zoomOut;
        // The main menu's opening animation, after the studio has left.
        std::function<void()> menuOpening;
        // A rising tip of the term `key`.
        std::function<void(const std::string& key)> showToast;
    };
    static Links& links();

    eng::Handle<eng::Node> mb, photoBtn, closeBtn, actionScroll, bgScroll, right, left, panel;
    eng::Handle<eng::Image> backdrop;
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

    eng::Sequence sequence_;
    bool capturing_ = false;
};
