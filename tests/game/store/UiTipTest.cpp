/*
 * Opens the tip dialog and the no-ads offer from their templates, presses their buttons and checks
 * layout, callbacks and teardown. SetShow arranges the tip's buttons by type and takes one
 * callback per button. The next and ok buttons run theirs directly, while the ad button first
 * waits for a reward that arrives on a later frame. Closing destroys the panel and clears its
 * static instance, so the next Ins call builds a new one.
 */
#include "game/store/panels/UiTip.h"

#include <gtest/gtest.h>

#include "engine/host/HostMessages.h"
#include "engine/host/RecordingHost.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "game/core/GameLocalization.h"
#include "game/foundation/EventCenter.h"
#include "game/foundation/EventNames.h"
#include "game/foundation/Timer.h"
#include "game/platform/AndroidNativePlatform.h"
#include "game/platform/NativeController.h"
#include "game/store/panels/UiNoAd.h"
#include "game/ui/UiNewMain.h"
#include "tests/game/photo/PanelScene.h"

namespace {

// The dialogs over the real templates, with ads answered by a recording phone host.
class DialogTest : public test::PanelScene {
  protected:
    void SetUp() override {
        PanelScene::SetUp();
        host->Answer("GameCallAndroid", "CanInitAds", true);
        // The host, message dispatcher and platform are in place before the scene opens, so panels
        // find them from the start.
        eng::HostBridge::Install(host);
        eng::HostMessages::Attach(world().dispatcher());
        NativeController::SetPlatform(std::make_unique<AndroidNativePlatform>());
        Timer::ClearTimers();
        Open();
    }
    void TearDown() override {
        // These are process-wide and refer to the host and the world's dispatcher, so they are
        // detached before the base class tears the scene down.
        NativeController::SetPlatform(nullptr);
        eng::HostMessages::Attach(nullptr);
        eng::HostBridge::Install(nullptr);
        PanelScene::TearDown();
    }

    std::string Term(const char* key) { return GameLocalization::Instance().Term(key); }

    std::shared_ptr<eng::RecordingHost> host = std::make_shared<eng::RecordingHost>();
};

// The expected state of one button. The label is a localisation key, empty for a button without
// text and null for a hidden one, whose position and label are not compared.
struct Button {
    bool shown;
    float x, y;
    const char* label;
};

TEST_F(DialogTest, EveryTipTypeArrangesItsButtons) {
    struct Case {
        int type;
        Button ad, next, ok;
    };
    const Case cases[] = {
        {0, {true, 175, -166, "10049"}, {true, -175, -166, "10048"}, {false, 0, 0, nullptr}},
        {1, {false, 0, 0, nullptr}, {true, 0, -166, "10052"}, {false, 0, 0, nullptr}},
        {2, {false, 0, 0, nullptr}, {true, 0, -166, "10044"}, {false, 0, 0, nullptr}},
        {3, {true, 175, -166, "10045"}, {true, -175, -166, "10044"}, {false, 0, 0, nullptr}},
        {4, {false, 0, 0, nullptr}, {true, -195, 101, "1027"}, {true, 175, 101, "1028"}},
        {5, {false, 0, 0, nullptr}, {true, 0, -166, "10067"}, {false, 0, 0, nullptr}},
        // any other type keeps the template's layout: all three, as authored, unlabelled
        {9, {true, 175, -166, ""}, {true, -175, -166, ""}, {true, 175, 101, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        UiTip* tip = UiTip::Ins();
        ASSERT_NE(tip, nullptr);
        tip->SetShow("1026", c.type);
        EXPECT_EQ(tip->text_value->text, Term("1026"));
        // The count is back at its starting value because the previous round destroyed its panel.
        EXPECT_EQ(tip->WatchAdNub, 1) << "a fresh panel every opening";
        // The dialog must be the last child of its parent.
        EXPECT_EQ(tip->node().GetSiblingIndex(),
                  static_cast<int>(tip->node().parent()->ChildCount()) - 1);
        // Both arrays use the order ad, next, ok, which is also the order of the tip's label
        // array.
        const Button* expected[3] = {&c.ad, &c.next, &c.ok};
        eng::Handle<eng::Node>* buttons[3] = {&tip->bt_ad, &tip->bt_next, &tip->bt_ok};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            eng::Node* node = buttons[i]->get();
            ASSERT_NE(node, nullptr);
            EXPECT_EQ(node->activeSelf(), expected[i]->shown);
            // Must come before the label is read, since hidden buttons have a null label.
            if (!expected[i]->shown) continue;
            const eng::Vec3 at = eng::GetLocalPosition(*node);
            EXPECT_FLOAT_EQ(at.x, expected[i]->x);
            EXPECT_FLOAT_EQ(at.y, expected[i]->y);
            const std::string label = *expected[i]->label ? Term(expected[i]->label) : "";
            EXPECT_EQ(tip->bttext[i]->text, label);
        }
        tip->Hide();
        // The panel is destroyed by the next frame; without this step the next type could still
        // meet the old instance.
        RunFrames(1);
        EXPECT_EQ(UiTip::_ins.get(), nullptr) << "torn down on hide";
    }
}

TEST_F(DialogTest, TipButtonsRunTheirCallbackOnceAndClose) {
    int ok = 0, next = 0, ad = 0;
    // The callbacks are passed in the order ad, next, ok. Type 4 shows no ad button, so its
    // callback is left empty.
    UiTip::Ins()->SetShow(
        "1026", 4, {}, [&] { ++next; }, [&] { ++ok; });
    Press("UiTip/bt_ok");
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(UiTip::_ins.get(), nullptr);

    UiTip::Ins()->SetShow(
        "1026", 0, [&] { ++ad; }, [&] { ++next; });
    // Taps before the reward's frame: only the first counts.
    UiTip* tip = UiTip::_ins.get();
    // The clicks are invoked directly so that no frame runs between them. The first marks the
    // reward as pending, and until it arrives both a second ad tap and a tap on next are ignored.
    tip->bt_ad->GetComponent<eng::Button>()->onClick.Invoke();
    EXPECT_TRUE(tip->RewardPending());
    tip->bt_ad->GetComponent<eng::Button>()->onClick.Invoke();
    tip->bt_next->GetComponent<eng::Button>()->onClick.Invoke();
    EXPECT_EQ(UiTip::_ins.get(), tip) << "open until the reward";
    RunFor(1.0f);
    EXPECT_EQ(ad, 1) << "one reward, one callback";
    EXPECT_EQ(next, 0);
    EXPECT_EQ(UiTip::_ins.get(), nullptr);

    UiTip::Ins()->SetShow("1026", 1, {}, [&] { ++next; });
    Press("UiTip/bt_next");
    EXPECT_EQ(next, 1);
    EXPECT_EQ(UiTip::_ins.get(), nullptr);
}

TEST_F(DialogTest, NoAdsOfferClosesAndGoesWhenThePurchaseCompletes) {
    UiNewMain* menu = UiNewMain::Ins();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->Bt_NoAd);
    // Shown by hand so that its disappearance after the purchase can be seen.
    menu->Bt_NoAd->SetActive(true);
    UiNoAd* offer = UiNoAd::Ins();
    ASSERT_NE(offer, nullptr);
    offer->SetShow();
    EXPECT_EQ(offer->texts[0]->text, Term("1601"));
    EXPECT_EQ(offer->texts[2]->text, Term("1607"));
    Press("UiNoAd/bt_buy");
    EXPECT_NE(UiNoAd::_ins.get(), nullptr) << "nothing is sold in this configuration";
    // Stands in for a completed purchase, as pressing buy neither broadcasts it nor closes the
    // offer here.
    EventCenter::Broadcast(DressEnumType::OnBuyInsetAd);
    RunFrames(1);
    EXPECT_FALSE(menu->Bt_NoAd->activeSelf()) << "the menu's no-ads button goes";
    EXPECT_EQ(UiNoAd::_ins.get(), nullptr);
    // A listener left behind would still be called after its panel was destroyed.
    EXPECT_EQ(EventCenter::ListenerCount(DressEnumType::OnBuyInsetAd), 0u);

    // The offer can be opened again after its teardown, this time to be closed without buying.
    UiNoAd::Ins()->SetShow();
    Press("UiNoAd/bt_close");
    EXPECT_EQ(UiNoAd::_ins.get(), nullptr);
}

}  // namespace
