/*
 * Runs the common background, the network panel, both kinds of toast and the flip button on a
 * canvas with a real UiManager. Each test makes its manager first, because the panels and
 * templates come through it. Animations are stepped by whole frames at 60 to the second, so a
 * frame count stands for an exact time, and the checks read alpha, scale and position at chosen
 * moments.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "game/ui/FlipButton.h"
#include "game/ui/NetWorkPanel.h"
#include "game/ui/Toast.h"
#include "game/ui/ToastTip.h"
#include "game/ui/UiCommBg.h"
#include "tests/game/ui/UiTestScene.h"

namespace {

class PanelsTest : public test::UiTest {};

TEST_F(PanelsTest, CommonBackgroundShowsOneVariantOrNone) {
    MakeManager();
    UiCommBg* bg = UiCommBg::Ins();
    ASSERT_NE(bg, nullptr);
    bg->SetShow();
    // Only the variant on screen has its picture decoded.
    EXPECT_NE(bg->bgsp[0]->sprite, nullptr);
    EXPECT_EQ(bg->bgsp[1]->sprite, nullptr);
    // Types 3 and -1 match no index, so all three variants must be off for them.
    for (int type : {0, 1, 2, 3, -1}) {
        bg->SetItem(type);
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(bg->bgsp[i]);
            EXPECT_EQ(bg->bgsp[i]->node().activeSelf(), i == type) << type << " " << i;
        }
    }
    // Variant 2 is hidden by now, but no frame has run since, so it still has its picture. Variant
    // 1 was shown once and loaded once.
    EXPECT_NE(bg->bgsp[2]->sprite, nullptr);
    EXPECT_EQ(assets->loads[UiCommBg::kPictures[1] + ".png"], 1);
    // A variant hidden a while lets its picture go and takes it again when shown.
    bg->SetItem(1);
    // Half a second beyond the keep time. Variant 1 stays on screen through the same wait and must
    // keep its picture.
    RunFor(static_cast<float>(UiManager::kKeepUnused) + 0.5f);
    EXPECT_EQ(bg->bgsp[2]->sprite, nullptr);
    EXPECT_NE(bg->bgsp[1]->sprite, nullptr);
    bg->SetItem(2);
    EXPECT_NE(bg->bgsp[2]->sprite, nullptr);
    bg->Hide();
    EXPECT_EQ(UiCommBg::Ins(), bg);
}

TEST_F(PanelsTest, NetWorkPanelCoversThePanelsOpenedBeforeIt) {
    UiManager& manager = MakeManager();
    NetWorkPanel* net = NetWorkPanel::Ins();
    ASSERT_NE(net, nullptr);
    UiCommBg::Ins()->SetShow();
    net->Show();
    // The last sibling is drawn over the others, so Show() has to leave the panel at index
    // ChildCount() - 1.
    EXPECT_EQ(net->node().GetSiblingIndex(), static_cast<int>(manager.node().ChildCount()) - 1);
    net->Hide();
    EXPECT_FALSE(net->node().activeSelf());
}

TEST_F(PanelsTest, ToastFadesInHoldsAndFadesOut) {
    UiManager& manager = MakeManager();
    ASSERT_NE(manager.LoadItem(PanelUrl("Toast")), nullptr);
    Toast* toast = Toast::Instance();
    ASSERT_NE(toast, nullptr);
    toast->Show("hello");
    EXPECT_EQ(toast->text->text, "hello");
    EXPECT_FLOAT_EQ(toast->canvasGroup->alpha, 0);

    // The two readings of 0.5 are the fades caught halfway: frame 15 (0.25 s) on the way in and
    // frame 105 (1.75 s) on the way out. At frame 120 (2 s) the toast is gone and isShowing drops.
    RunFrames(15);
    EXPECT_NEAR(toast->canvasGroup->alpha, 0.5f, 1e-3f);
    RunFrames(90);
    EXPECT_NEAR(toast->canvasGroup->alpha, 0.5f, 1e-3f);
    EXPECT_TRUE(toast->isShowing);
    RunFrames(15);
    EXPECT_FLOAT_EQ(toast->canvasGroup->alpha, 0);
    EXPECT_FALSE(toast->isShowing);
}

TEST_F(PanelsTest, ToastTipRisesFadesAndGoesIdle) {
    UiManager& manager = MakeManager();
    eng::Node* node = manager.LoadItem(PanelUrl("ToastTip"));
    ASSERT_NE(node, nullptr);
    ToastTip tip(*node);
    EXPECT_FLOAT_EQ(node->rect().localScale.x, 0);
    tip.StartAnimation("saved");
    EXPECT_TRUE(tip.isShow);
    EXPECT_EQ(tip.text->text, "saved");

    RunFrames(48);  // 0.8 s: halfway up the rise's length, not yet fading
    EXPECT_NEAR(eng::GetLocalPosition(*node).y, 160, 1);
    EXPECT_NEAR(tip.cg->alpha, 1, 1e-3f);
    RunFrames(36);  // 1.4 s
    EXPECT_NEAR(tip.cg->alpha, 0, 1e-3f);
    // Invisible but still busy: isShow falls only when the whole run ends, after 84 + 7 = 91
    // frames, one past 1.5 s.
    EXPECT_TRUE(tip.isShow);
    RunFrames(7);  // past 1.5 s
    EXPECT_FALSE(tip.isShow);
    EXPECT_FLOAT_EQ(node->rect().localScale.x, 0);
    EXPECT_FLOAT_EQ(eng::GetLocalPosition(*node).y, 300);

    // A tip object dropped mid-rise is never called back (the sanitizers watch).
    auto dropped = std::make_unique<ToastTip>(*node);
    dropped->StartAnimation("again");
    RunFrames(30);
    dropped.reset();
    RunFrames(90);
    // 30 + 90 frames make 2 s, longer than a full run of 1.5 s. A height still below 300 means the
    // rise stopped when its object was dropped.
    EXPECT_LT(eng::GetLocalPosition(*node).y, 300);
}

TEST_F(PanelsTest, FlipButtonNeverLooksPressedAndReportsBeforeItsListeners) {
    UiManager& manager = MakeManager();
    eng::Node& node = manager.node().AddChild("Flip");
    node.AddComponent<eng::Image>();
    auto& button = node.AddComponent<FlipButton>();
    std::string order;
    button.OnSelectCallback = [&] { order += "select "; };
    button.OnPointUp = [&](eng::Node& n) { order += n.name() + " "; };
    button.onClick.AddListener([&] { order += "click"; });

    // The handlers are called directly, without the UI's input, so the recorded order comes from
    // the button alone: OnSelectCallback, then OnPointUp with the node's name, then the onClick
    // listeners.
    button.OnPointerDown({});
    EXPECT_FALSE(button.pressed());
    button.OnPointerClick({});
    EXPECT_EQ(order, "select Flip click");
}

}  // namespace
