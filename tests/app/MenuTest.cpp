/*
 * Drives the title screen, menus and prompts by calling their handlers and advancing the test
 * world's time, then checks widgets, profile fields, the save file and the calls made to the phone
 * host. Tests of a running game begin with Start and then go through PressPlay or open a panel
 * directly. Much of the state is static and outlives a world, so Start resets it and the fixture's
 * destructor clears it again. Many effects come after a delay, so the waits between a tap and its
 * check are part of what is tested.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/FirstScene.h"
#include "engine/core/Node.h"
#include "engine/host/HostClassTable.h"
#include "engine/host/RecordingHost.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/config/GlobalExcelData.h"
#include "game/core/GameLocalization.h"
#include "game/core/GameMain.h"
#include "game/core/LocalDataManager.h"
#include "game/core/PlayerData.h"
#include "game/core/PraiseData.h"
#include "game/dress/DressAssetsPath.h"
#include "game/dress/DressData.h"
#include "game/dress/DressPanel.h"
#include "game/foundation/EventCenter.h"
#include "game/foundation/Tools.h"
#include "game/live/UiBubble.h"
#include "game/live/UiChooseCase.h"
#include "game/map/CareerLinks.h"
#include "game/platform/AndroidNativePlatform.h"
#include "game/platform/AppReview.h"
#include "game/platform/NativeController.h"
#include "game/platform/ServiceSettings.h"
#include "game/store/SDKLocalData.h"
#include "game/ui/CoinItem.h"
#include "game/ui/EffectLinks.h"
#include "game/ui/FeedBackPanel.h"
#include "game/ui/FlipButton.h"
#include "game/ui/IosPraisePanel.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/SoundHelper.h"
#include "game/ui/UiCommBg.h"
#include "game/ui/UiGoodDes.h"
#include "game/ui/UiLoading.h"
#include "game/ui/UiMain.h"
#include "game/ui/UiNewMain.h"
#include "game/ui/UiSetting.h"
#include "tests/support/WorldFixture.h"

namespace {

// Relative to the data folder; Start writes this file and Saved reads it back.
constexpr const char* kGlobleFile = "GlobleData/GlobleData.save";

// The game as it starts: the start-up object, the first scene over the packaged data, a phone
// host that records what it is asked (nothing leaves the machine), the services off.
class MenuTest : public test::WorldTest {
  protected:
    void Start(const eng::SaveValues& saved = {}) {
        // The save has to be on disk before the start-up object is created. With no values no file
        // is written, which gives a fresh profile.
        if (!saved.empty()) eng::SaveStore(dataDir().path()).StoreValues(kGlobleFile, saved);
        host = std::make_shared<eng::RecordingHost>();
        host->Answer("GameCallAndroid", "GetNetwork", std::string("wifi"));
        // The fixture keeps its own reference, so a test can read the recorded calls and change
        // the answers after the host is installed.
        eng::HostBridge::Install(host);
        NativeController::SetPlatform(std::make_unique<AndroidNativePlatform>());
        ServiceSettings::SetCurrent({});
        // These singletons and static fields survive from one test to the next; without the reset
        // a profile left by an earlier test would show through.
        QX::LocalDataManager::SetInstance(nullptr);
        PlayerData::RestoreStartValues();
        PraiseData::SetInstance(nullptr);
        GlobalExcelData::LoadConfigDataTable();
        GameLocalization::Instance().SetLanguageByCode("en", false);
        // Set before the scene is built, so the panels are laid out for a phone from the start.
        eng::Screen::SetSize(1080, 1920);
        world().CreateNode("GameMain").AddComponent<GameMain>();
        app::BuildFirstScene(world(), app::PackagedAssets());
        RunFrames(1);
    }
    // Undoes the process-wide state that Start and the scene set up, so a later test does not
    // reach this one's host, platform or effect functions.
    ~MenuTest() override {
        EffectLinks::Get() = {};
        QX::LocalDataManager::SetInstance(nullptr);
        PlayerData::RestoreStartValues();
        NativeController::SetPlatform(nullptr);
        eng::HostBridge::Install(nullptr);
    }

    static eng::Node& At(eng::Behaviour& panel, const std::string& path) {
        eng::Node* node = panel.node().Find(path);
        // Throwing instead of returning null lets callers use the reference at once; GoogleTest
        // reports the exception as a failure that names the path.
        if (!node) throw std::runtime_error("no " + path);
        return *node;
    }
    // A press and release on the button at `path` of `panel`.
    static void Tap(eng::Behaviour& panel, const std::string& path) {
        eng::Node& node = At(panel, path);
        // A flip button takes its click through the pointer handler and returns early, so the
        // checks for a plain button below do not apply to it.
        if (auto* flip = node.GetComponent<FlipButton>()) {
            flip->OnPointerClick({});
            return;
        }
        eng::Button* button = node.GetComponent<eng::Button>();
        ASSERT_NE(button, nullptr) << path;
        // The click is invoked directly and not found by position on the screen, so a node lying
        // on top does not stop it; only a hidden button is caught here. A failed ASSERT leaves
        // just this helper, and the calling test runs on.
        ASSERT_TRUE(node.activeInHierarchy()) << path << " is not on screen";
        button->onClick.Invoke();
    }
    void PressPlay() {
        UiLoading* title = UiLoading::_ins.get();
        ASSERT_NE(title, nullptr) << "the start-up object shows the title screen";
        Tap(*title, "bt_next");
        RunFor(2.5f);  // the clouds close, the next screen opens under them, they open again
    }
    eng::SaveValues Saved() {
        // Losing focus is what makes the game write its save. The world stays without focus
        // afterwards, so a test that goes on to play a return must call SetFocus(true) itself.
        world().SetFocus(false);
        return eng::SaveStore(dataDir().path()).LoadValues(kGlobleFile);
    }

    std::shared_ptr<eng::RecordingHost> host;
};

TEST_F(MenuTest, AFreshProfileGoesFromPlayToTheFirstShowWithoutBuildingTheMenu) {
    Start();
    PressPlay();
    UiChooseCase* choose = UiChooseCase::_ins.get();
    ASSERT_NE(choose, nullptr) << "the first show's pre-show panel";
    EXPECT_TRUE(choose->node().activeSelf());
    EXPECT_EQ(PlayerData::CurPlayCase, 1);
    EXPECT_FALSE(UiLoading::_ins) << "the title screen is torn down on play";
    // The new menu must not even be created here, so its static handle is read directly; asking
    // through Ins could create it.
    EXPECT_FALSE(UiNewMain::_ins) << "the menu is never built for a first show";
    ASSERT_TRUE(UiCommBg::_ins);
    EXPECT_TRUE(UiCommBg::_ins->bgsp[0]->node().activeSelf()) << "the stage background";
}

TEST_F(MenuTest, AReturningPlayerReachesTheMenuDressedInTheSavedOutfit) {
    // The saved pair 100 and 100003 has to come back from the rig the menu shows, so the outfit is
    // followed from the save file to the character.
    eng::IntMap outfit = {{99, 99001}, {100, 100003}};
    Start({{"liveGameNum", 1},
           {"DressGameNum", 2},
           {"name", std::string("Mia")},
           {std::string(DressAssetsPath::MainBodyData), outfit}});
    PressPlay();
    EXPECT_FALSE(UiChooseCase::_ins);
    UiNewMain* menu = UiNewMain::_ins.get();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->MainPoeple);
    const eng::IntMap worn = menu->MainPoeple->rigData->ToIntMap();
    EXPECT_EQ(worn.at(100), 100003);
    // The dress data must hold the very same character object, since other panels reach it from
    // there.
    EXPECT_EQ(DressData::Instance().GetRig(), menu->MainPoeple.get());
    EXPECT_EQ(menu->roleItem->txt_name->text, "Mia");
    EXPECT_TRUE(menu->Bt_Live->activeSelf());
    EXPECT_TRUE(menu->Bt_Cam->activeSelf());
    EXPECT_FALSE(menu->Bt_Gift->activeSelf());
    EXPECT_FALSE(menu->Bt_NoAd->activeSelf());
}

TEST_F(MenuTest, RankButtonShowsOnceTheCareerHasBegun) {
    Start();
    PlayerData::Init();
    struct Case {
        int level;
        eng::IntListMap useCase;
        bool shown;
    };
    // Level 1 without a played case hides the button, one entry under level 1 shows it, and level
    // 2 shows it even with an empty map.
    const Case cases[] = {{1, {}, false}, {1, {{1, {1}}}, true}, {2, {}, true}};
    for (const Case& c : cases) {
        PlayerData::Level = c.level;
        PlayerData::UseCase = c.useCase;
        UiNewMain* menu = UiNewMain::Ins();
        ASSERT_NE(menu, nullptr);
        menu->SetShow();
        EXPECT_EQ(menu->Bt_Rank->activeSelf(), c.shown) << c.level;
        // Looking a key up with operator[] would insert an empty entry, so the count under 1 must
        // be the same after the menu has decided.
        EXPECT_EQ(PlayerData::UseCase.count(1), c.useCase.count(1)) << "nothing added by asking";
    }
}

TEST_F(MenuTest, TheMenusListenersGoWhenItIsTornDownAndItFollowsTheEventsWhileItLives) {
    Start();
    PlayerData::Init();
    // The counts are taken before the menu exists, because other objects may listen to the same
    // events; the checks below compare with these and not with zero.
    const auto fans = EventCenter::ListenerCount(CommonEventName::UpdateFans);
    const auto diamonds = EventCenter::ListenerCount(CommonEventName::UpdateDiamond);
    const auto language = EventCenter::ListenerCount(CommonEventName::UpdateLa);
    UiNewMain* menu = UiNewMain::Ins();
    ASSERT_NE(menu, nullptr);
    menu->SetShow();
    EXPECT_EQ(EventCenter::ListenerCount(CommonEventName::UpdateFans), fans + 1);
    PlayerData::Diamond = 777;
    EventCenter::Broadcast(CommonEventName::UpdateDiamond);
    EXPECT_EQ(menu->dimonditem->text_nub->text, "777");
    GameLocalization::Instance().SetLanguageByCode("zh-Hans", false);
    EventCenter::Broadcast(CommonEventName::UpdateLa, 1);
    EXPECT_EQ(menu->texts[0]->text, "去直播");
    menu->Hide();
    EXPECT_FALSE(UiNewMain::_ins);
    EXPECT_EQ(EventCenter::ListenerCount(CommonEventName::UpdateFans), fans);
    EXPECT_EQ(EventCenter::ListenerCount(CommonEventName::UpdateDiamond), diamonds);
    EXPECT_EQ(EventCenter::ListenerCount(CommonEventName::UpdateLa), language);
    // Two more frames give anything that still refers to the destroyed menu a chance to fail
    // inside this test.
    RunFrames(2);
}

TEST_F(MenuTest, GuideChoiceFollowsTheGroupAndTheCounters) {
    // The choice depends on its three arguments alone, so no game is started. Group A gives 5
    // while both counters are 0, 4 once only the first has moved, and -1, no guide, when both
    // have.
    EXPECT_EQ(UiNewMain::ChooseGuide("A", 0, 0), 5);
    EXPECT_EQ(UiNewMain::ChooseGuide("A", 1, 0), 4);
    EXPECT_EQ(UiNewMain::ChooseGuide("A", 1, 1), -1);
    EXPECT_EQ(UiNewMain::ChooseGuide("B", 0, 1), 7);
    EXPECT_EQ(UiNewMain::ChooseGuide("B", 3, 1), -1);
    EXPECT_EQ(UiNewMain::ChooseGuide("C", 0, 0), -1);
}

TEST_F(MenuTest, SettingsChangesReachTheProfileAndTheSaveFile) {
    Start();
    PlayerData::Init();
    UiNewMain* menu = UiNewMain::Ins();
    menu->SetShow();
    Tap(*menu, "RoleItem/bt_setting");
    UiSetting* setting = UiSetting::_ins.get();
    ASSERT_NE(setting, nullptr);
    RunFor(0.4f);
    Tap(*setting, "AniRoot/Tog_Sound_On");
    EXPECT_FALSE(PlayerData::SoundSwitch);
    EXPECT_TRUE(setting->BtSoundOff->activeSelf());
    EXPECT_FALSE(setting->BtSoundOn->activeSelf());
    Tap(*setting, "AniRoot/Tog_Music_On");
    EXPECT_FALSE(PlayerData::MusicSwitch);
    // The avatar nodes are named from 0 but the profile counts from 1, so node 5 stores index 6,
    // and the mark at list position 5 lights up.
    Tap(*setting, "AniRoot/ScrollView/Viewport/Content/5");
    EXPECT_EQ(PlayerData::iconindex, 6);
    for (int i = 0; i < UiSetting::kIconCount; ++i)
        EXPECT_EQ(setting->geticonlist[i]->activeSelf(), i == 5) << i;
    // The limit is ten UTF-16 units. Nine letters leave one, the emoji needs two, so the cut comes
    // before it and the x behind it is lost as well.
    setting->NameInput->onEndEdit.Invoke("abcdefghi😀x");
    EXPECT_EQ(PlayerData::name, "abcdefghi");
    EXPECT_EQ(setting->NameInput->text(), "abcdefghi");
    EXPECT_EQ(menu->roleItem->txt_name->text, "abcdefghi") << "the live card follows";
    Tap(*setting, "AniRoot/Bt_Close");
    // Closing takes a moment, so the panel is checked only after it; it ends up inactive but is
    // not destroyed.
    RunFor(0.4f);
    EXPECT_FALSE(setting->node().activeSelf());
    EXPECT_EQ(UiSetting::_ins.get(), setting) << "kept loaded";

    // The values are read back from the file, which shows that the changes were stored and not
    // only kept in memory.
    const eng::SaveValues saved = Saved();
    EXPECT_EQ(std::get<bool>(saved.at("SoundSwitch")), false);
    EXPECT_EQ(std::get<bool>(saved.at("MusicSwitch")), false);
    EXPECT_EQ(std::get<int>(saved.at("iconindex")), 6);
    EXPECT_EQ(std::get<std::string>(saved.at("name")), "abcdefghi");
}

TEST_F(MenuTest, NamesAreCutAtTenUtf16UnitsNeverInsideACharacter) {
    EXPECT_EQ(UiSetting::FitName("abcdefghijkl"), "abcdefghij");
    // An emoji is two units: nine letters and an emoji make 11, so it is dropped whole. Five
    // emojis are exactly ten and stay; the sixth would make 12.
    EXPECT_EQ(UiSetting::FitName("abcdefghi😀"), "abcdefghi");
    EXPECT_EQ(UiSetting::FitName("😀😀😀😀😀"), "😀😀😀😀😀");
    EXPECT_EQ(UiSetting::FitName("😀😀😀😀😀😀"), "😀😀😀😀😀");
    EXPECT_EQ(UiSetting::FitName(""), "");
}

TEST_F(MenuTest, LanguageArrowsStepOverPositionsFourAndFive) {
    struct Step {
        int from, count, right, left;
    };
    // From 3 of 8 a step right lands on 6, and from 6 a step left lands on 3. With six entries,
    // right from 3 passes the end and wraps to 0, while left from 0 gives the last position, 5. A
    // start outside the range, 9 or -2, steps as if from 0, and with no entries the position stays
    // as it is.
    const Step steps[] = {{3, 8, 6, 2}, {4, 8, 6, 3},  {5, 8, 6, 3}, {6, 8, 7, 3},
                          {7, 8, 0, 6}, {0, 8, 1, 7},  {3, 6, 0, 2}, {0, 6, 1, 5},
                          {9, 8, 1, 7}, {-2, 8, 1, 7}, {2, 0, 2, 2}};
    for (const Step& s : steps) {
        EXPECT_EQ(UiSetting::StepRight(s.from, s.count), s.right) << s.from << "/" << s.count;
        EXPECT_EQ(UiSetting::StepLeft(s.from, s.count), s.left) << s.from << "/" << s.count;
    }
    // Through the panel with the shipped eight languages: round and round, never 4 or 5.
    Start();
    PlayerData::Init();
    UiSetting* setting = UiSetting::Ins();
    ASSERT_NE(setting, nullptr);
    setting->SetShow();
    ASSERT_EQ(setting->LaCount, 8);
    int broadcasts = 0;
    // Kept in a named object because the same delegate is needed again to remove the listener; the
    // lambda refers to a local counter and must not stay registered after the test.
    const eng::Delegate<void(int)> count([&](int) { ++broadcasts; });
    EventCenter::AddListener(CommonEventName::UpdateLa, count);
    // The reachable positions are 0, 1, 2, 3, 6 and 7. Starting at 0, five steps right end on 7
    // and five steps left walk back to 0, so both directions cross the gap.
    for (int i = 0; i < 10; ++i) {
        Tap(*setting, i < 5 ? "AniRoot/Bt_Lau/Bt_Right" : "AniRoot/Bt_Lau/Bt_Left");
        EXPECT_NE(PlayerData::LanguageIndex, 4);
        EXPECT_NE(PlayerData::LanguageIndex, 5);
        EXPECT_EQ(GameLocalization::Instance().CurrentIndex(), PlayerData::LanguageIndex);
        // The term is looked up in the language just chosen, so a label left over from the
        // previous language would fail.
        EXPECT_EQ(setting->LaText->text, GameLocalization::Instance().Term("1104"));
    }
    EventCenter::RemoveListener(CommonEventName::UpdateLa, count);
    EXPECT_EQ(broadcasts, 10);
    // The localization object is shared by the whole process, so its language is put back.
    GameLocalization::Instance().SetLanguageByCode("en", false);
}

TEST_F(MenuTest, ASavedAvatarOutOfRangeShowsTheFirstAndStaysSaved) {
    // 40 has no picture. The menu falls back for display only; writing the fallback into the
    // profile would lose the stored choice, which the last check reads from the file.
    Start({{"iconindex", 40}, {"liveGameNum", 1}});
    PressPlay();
    UiNewMain* menu = UiNewMain::_ins.get();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(PlayerData::iconindex, 40);
    EXPECT_NE(menu->roleItem->head->sprite, nullptr) << "head 1 stands in";
    EXPECT_EQ(std::get<int>(Saved().at("iconindex")), 40);
}

TEST_F(MenuTest, FeedbackFormCountsLimitsAndSendsOnlyAMessage) {
    Start();
    FeedBackPanel* form = FeedBackPanel::Open();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->root->name() == "VerticalRoot");
    EXPECT_FLOAT_EQ(form->root->rect().localScale.x, 1);
    EXPECT_EQ(form->countText->text, "0/240");
    // The template binds its fields' texts and its toggles' marks itself.
    for (const auto& input : {form->adviceInput, form->facebookInput, form->emailInput})
        EXPECT_TRUE(input->textComponent && input->placeholder);
    for (const auto& toggle : form->toggles) EXPECT_TRUE(toggle->graphic);
    form->adviceInput->SetText("ab😀");
    // Units are counted as for the name: two letters and an emoji make 4.
    EXPECT_EQ(form->countText->text, "4/240");
    // 239 letters and an emoji would be 241 units, so the emoji is left out whole and one unit
    // stays unused.
    form->adviceInput->SetText(std::string(239, 'a') + "😀");
    EXPECT_EQ(form->countText->text, "239/240") << "the emoji would pass 240 units";
    // The types count from 1 and the list from 0, so type 4 colours entry 3.
    form->ChooseType(4);
    EXPECT_EQ(form->toggleTexts[3]->color, FeedBackPanel::checkColor);
    EXPECT_EQ(form->toggleTexts[0]->color, FeedBackPanel::normalColor);

    form->adviceInput->SetText("   ");
    Tap(*form, "VerticalRoot/SubmitBtn");
    RunFrames(2);
    EXPECT_TRUE(form->node().IsAlive()) << "three spaces are no message";
    // Unlike the spaces, a lone tab counts as a message, so the form sends it and closes.
    form->adviceInput->SetText("\t");
    Tap(*form, "VerticalRoot/SubmitBtn");
    RunFrames(2);
    EXPECT_FALSE(UiManager::_instance->node().Find("FeedBackPanel"))
        << "sent (the service is off: answered false at once) and closed";
}

TEST_F(MenuTest, FeedbackLayoutAndContactLine) {
    EXPECT_FLOAT_EQ(FeedBackPanel::LayoutScale(1080, 1920), 1);
    // The value agrees with the smaller of the two screen scales divided by the larger: 1536 /
    // 1080 is 1.42 and 2048 / 1920 is 1.07, which gives 0.75. A screen with the layout's own
    // proportions gives 1.
    EXPECT_FLOAT_EQ(FeedBackPanel::LayoutScale(1536, 2048), 0.75f);
    EXPECT_FLOAT_EQ(FeedBackPanel::LayoutScale(1920, 1080), 1);
    EXPECT_NEAR(FeedBackPanel::LayoutScale(1024, 768), 0.75f, 1e-5f);
    EXPECT_TRUE(FeedBackPanel::UseHorizontal(1920, 1080));
    EXPECT_FALSE(FeedBackPanel::UseHorizontal(1080, 1920));
    // Empty fields leave no trace, and the filled ones are joined without a separator, each
    // followed by its label.
    EXPECT_EQ(FeedBackPanel::ContactText("", "a@b.c", ""), "a@b.c(Email)");
    EXPECT_EQ(FeedBackPanel::ContactText("x", "y", "z"), "x(Facebook)y(Email)z(Phone)");
}

TEST_F(MenuTest, FourStarsCloseThePromptWithoutTheStore) {
    Start();
    PlayerData::Init();
    QX::Tools::openPraise();
    UiGoodDes* prompt = UiGoodDes::_ins.get();
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(PlayerData::isshowgooddes);
    // The close button is not offered at once; it has appeared by 2.1 seconds.
    RunFor(2.1f);
    EXPECT_TRUE(prompt->Bt_Close->activeSelf());
    // Star nodes are named from 0, so Star3 is the fourth star. Had the second tap counted, the
    // fifth would be lit in the loop below.
    Tap(*prompt, "Root/Star3/bg");
    Tap(*prompt, "Root/Star4/bg");  // ignored while the stars light
    RunFor(0.5f);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(prompt->Star[i]->activeSelf(), i < 4) << i;
    RunFor(0.8f);
    // The prompt has been destroyed by now, so the static handle is read and not the `prompt`
    // pointer.
    EXPECT_FALSE(UiGoodDes::_ins);
    for (const auto& call : host->calls()) EXPECT_NE(call.kind, eng::RecordingHost::Kind::OpenUrl);
}

TEST_F(MenuTest, FiveStarsPayOnlyOnTheReturnFromAStorePageThatOpened) {
    Start();
    PlayerData::Init();
    QX::Tools::openPraise();
    UiGoodDes* prompt = UiGoodDes::_ins.get();
    ASSERT_NE(prompt, nullptr);
    RunFor(2.1f);
    // Collects the requests to open the store page so far; the list keeps growing, so the second
    // visit makes it two.
    auto storeVisits = [&] { return host->CallsOf("", "market://details?id=com.vorella.game"); };

    // The host would not open the page: no reward, and the player may try again.
    host->opensUrls = false;
    Tap(*prompt, "Root/Star4/bg");
    // The page is asked for only some time after the tap, once the stars have had time to light.
    RunFor(0.8f);
    EXPECT_EQ(storeVisits().size(), 1u);
    // Losing and regaining focus is how a trip to another app looks to the game. The page did not
    // open, so this return must not pay.
    world().SetFocus(false);
    world().SetFocus(true);
    RunFrames(1);
    ASSERT_TRUE(UiGoodDes::_ins);
    EXPECT_FALSE(DressData::Instance().GetUnlockID(109006));
    EXPECT_FALSE(PraiseData::Instance().isPareseed);

    host->opensUrls = true;
    Tap(*prompt, "Root/Star4/bg");
    // Only 0.1 seconds have passed since the tap, so the page has not been asked for yet and the
    // focus change has nothing to do with the store.
    RunFor(0.1f);
    // A focus round trip before the store page opened pays nothing either.
    world().SetFocus(false);
    world().SetFocus(true);
    RunFrames(1);
    ASSERT_TRUE(UiGoodDes::_ins);
    EXPECT_FALSE(DressData::Instance().GetUnlockID(109006));
    RunFor(0.7f);
    EXPECT_EQ(storeVisits().size(), 2u);
    // Saved takes the focus away, so this line both reads the file and plays the departure to the
    // store. At this point the rating is stored, while the reward is not yet marked as paid.
    const eng::SaveValues away = Saved();  // the player is on the store page
    EXPECT_EQ(std::get<bool>(away.at("isPareseed")), true);
    EXPECT_FALSE(away.contains("IsRewardPraise"));
    // Coming back completes the trip: the prompt closes, both items are unlocked, and the claim is
    // written.
    world().SetFocus(true);
    RunFrames(2);
    EXPECT_FALSE(UiGoodDes::_ins);
    EXPECT_TRUE(DressData::Instance().GetUnlockID(109006));
    EXPECT_TRUE(DressData::Instance().GetUnlockID(112005));
    EXPECT_EQ(std::get<bool>(Saved().at("IsRewardPraise")), true);
}

TEST_F(MenuTest, ARewardClaimedBeforeIsNotPaidAgain) {
    Start({{"IsRewardPraise", true}, {"isPareseed", true}});
    PlayerData::Init();
    EXPECT_TRUE(PraiseData::Instance().isPareseed);
    // A false answer means nothing was paid, since the saved profile already carries the claim.
    EXPECT_FALSE(PraiseData::Instance().PraiseRewardCallBack());
    QX::Tools::openPraise();
    UiGoodDes* prompt = UiGoodDes::_ins.get();
    ASSERT_NE(prompt, nullptr);
    RunFor(2.1f);
    // The same steps that paid in the test above, now with the claim in the save: the prompt still
    // closes, but no item is unlocked.
    Tap(*prompt, "Root/Star4/bg");
    RunFor(0.8f);
    world().SetFocus(false);
    world().SetFocus(true);
    RunFrames(2);
    EXPECT_FALSE(UiGoodDes::_ins) << "the prompt closes";
    EXPECT_FALSE(DressData::Instance().GetUnlockID(109006));
    EXPECT_TRUE(Logged("UiGoodDes: the rating reward was claimed before"));
}

// A phone whose store review client answers each step with an error code once it has been
// polled `frames` times; counts the launches.
struct ReviewPhone {
    int requestCode = 0;
    int launchCode = 0;
    int frames = 0;
    // Shared, so the function stored in the host and the test count on the same number even though
    // Make is const and the host may outlive this object.
    std::shared_ptr<int> launches = std::make_shared<int>(0);

    std::shared_ptr<eng::TableHost> Make() const {
        auto host = std::make_shared<eng::TableHost>();
        host->AddClass("GameCallAndroid").Static("GetNetwork", [](const eng::HostArgs&) {
            return eng::HostValue(std::string("wifi"));
        });
        // The host owns its class tables, and the functions stored in those tables refer to other
        // tables. Weak references keep them from owning each other in a circle; they can be locked
        // as long as the host lives.
        std::weak_ptr<eng::HostClassTable> info =
            host->AddClass("StoreReviewInfo").weak_from_this();
        auto task = [&](const std::string& name, int code) {
            auto polls = std::make_shared<int>(0);
            eng::HostClassTable& cls =
                host->AddClass(name)
                    .Method("IsDone",
                            [polls, n = frames](eng::HostObject&, const eng::HostArgs&) {
                                // With `frames` at 4 the first four polls answer false and the
                                // fifth true. The counter belongs to the class and not to one task
                                // object, so a second task from the same host goes on from the old
                                // count.
                                return eng::HostValue(++*polls > n);
                            })
                    .Method("GetErrorCode",
                            [code](eng::HostObject&, const eng::HostArgs&) {
                                return eng::HostValue(code);
                            })
                    .Method("GetResult", [info](eng::HostObject&, const eng::HostArgs&) {
                        auto c = info.lock();
                        return c ? eng::HostValue(c->MakeObject()) : eng::HostValue();
                    });
            return cls.weak_from_this();
        };
        auto request = task("RequestTask", requestCode);
        auto launch = task("LaunchTask", launchCode);
        host->AddClass("StoreReview")
            .Static("RequestReviewFlow",
                    [request](const eng::HostArgs&) {
                        return eng::HostValue(request.lock()->MakeObject());
                    })
            .Static("LaunchReviewFlow", [launch, count = launches](const eng::HostArgs& args) {
                // The one argument is the review info that the request task returned as its
                // result; launching without it would be a mistake in the caller.
                EXPECT_EQ(args.size(), 1u) << "launched with the review info";
                ++*count;
                return eng::HostValue(launch.lock()->MakeObject());
            });
        return host;
    }
};

TEST_F(MenuTest, TheStoreReviewRunsBesideTheGameAndOnlyLogsItsErrors) {
    Start();
    PlayerData::Init();
    struct Case {
        int requestCode, launchCode;
        bool hasClient;
        int launches;
        const char* line;
        eng::LogLevel level;
    };
    const Case cases[] = {
        {0, 0, true, 1, "open review over !", eng::LogLevel::Message},
        {3, 0, true, 0, "requestFlowOperation:3", eng::LogLevel::Error},
        {0, 2, true, 1, "launchReviewFlow:2", eng::LogLevel::Error},
        {0, 0, false, 0, "requestFlowOperation:the host has no class StoreReview",
         eng::LogLevel::Error},
    };
    for (const Case& c : cases) {
        log().Clear();
        // The log and the flag are cleared for each case, so that a line or a success from the
        // case before cannot satisfy this one.
        PraiseData::Instance().isPareseed = false;
        const ReviewPhone phone{c.requestCode, c.launchCode, 4};
        std::shared_ptr<eng::TableHost> table = phone.Make();
        // An empty table host has no review class at all, which is a different failure from a
        // client that answers with an error code.
        if (!c.hasClient) table = std::make_shared<eng::TableHost>();
        eng::HostBridge::Install(table);
        AppReview::OpenReview();
        RunFrames(3);
        // After three frames a task that needs five polls is still waiting, so only the case
        // without a client, which fails straight away, has logged its line.
        EXPECT_EQ(Logged(c.line, c.level), !c.hasClient) << c.line << ": each step waits";
        // Eleven frames in all leave room for two waits of five polls each, the request and then
        // the launch.
        RunFrames(8);
        EXPECT_TRUE(Logged(c.line, c.level)) << c.line;
        EXPECT_EQ(*phone.launches, c.launches) << c.line;
        EXPECT_EQ(PraiseData::Instance().isPareseed, c.launches == 1 && c.launchCode == 0)
            << c.line << ": only a review that ran to its end counts as rated";
    }
    eng::HostBridge::Install(host);
    // The loop left the flag false in memory after the last case, yet the file still says true:
    // the first case stored it, and assigning the field does not.
    EXPECT_EQ(std::get<bool>(Saved().at("isPareseed")), true)
        << "the first review, in the save file";
}

TEST_F(MenuTest, TheRatingPromptSendsHighRatingsToTheReviewAndLowOnesToTheForm) {
    Start();
    PlayerData::Init();
    EXPECT_FALSE(SDKLocalData::IsPraised());
    const ReviewPhone phone;
    eng::HostBridge::Install(phone.Make());
    const struct {
        int star;
        int launches;  // reviews run so far
    } cases[] = {{4, 1}, {3, 2}, {2, 2}, {0, 2}, {-1, 2}};
    // Stars count from 0: 4 and 3 each add a review, while 2, 0 and -1 leave the total at 2 and
    // open the form instead.
    for (const auto& c : cases) {
        IosPraisePanel* prompt = IosPraisePanel::Open();
        ASSERT_NE(prompt, nullptr);
        EXPECT_TRUE(SDKLocalData::IsPraised()) << "asked, before any answer";
        EXPECT_EQ(At(*prompt, "Bg").rect().sizeDelta, (eng::Vec2{840, 960}));
        // The handle turns empty when the node is destroyed, so it can be tested after the tap,
        // when a plain pointer could no longer be used.
        const eng::Handle<eng::Node> shown(&prompt->node());
        if (c.star >= 0) {
            Tap(*prompt, "Bg/StarNode/Star" + std::to_string(c.star));
        } else {
            // No star button stands for -1, so the handler is called directly.
            prompt->OnStarBtnClick(c.star);
        }
        EXPECT_FALSE(shown) << c.star << ": closed at once";
        RunFrames(2);
        EXPECT_EQ(*phone.launches, c.launches) << c.star << ": the review outlives the prompt";
        eng::Node* form = UiManager::_instance->node().Find("FeedBackPanel");
        EXPECT_EQ(form != nullptr, c.star < 3) << c.star;
        // The form is removed before the next round; otherwise the lookup would find the old one
        // and hide a missing or an unwanted form.
        if (form) eng::Destroy(*form);
        RunFrames(1);
    }
    EXPECT_TRUE(PraiseData::Instance().isPareseed);
}

TEST_F(MenuTest, TheOlderMenusLayoutAnimationSnapsThenTweensEveryWidget) {
    Start();
    PlayerData::Init();
    UiMain* menu = UiMain::Ins();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->node().activeSelf()) << "authored hidden: no flow shows it";
    struct Place {
        // `in` is the widget's place with the menu shown and `out` its place with the menu moved
        // away; the animation runs from one to the other in either direction.
        const char* path;
        eng::Vec2 in, out;
    };
    const Place places[] = {
        {"RoleItem", {540, -960}, {0, -960}}, {"Bt_Vip", {-96, -424}, {96, -424}},
        {"Bt_Shop", {-96, -665}, {96, -665}}, {"Bt_Action", {96, -906}, {-96, -906}},
        {"Bt_Cam", {96, -692}, {-96, -692}},  {"Bt_Trophy", {96, -461}, {-96, -461}},
        {"ButtonRoot", {0, 60}, {0, -300}},   {"CoinItem", {0, 0}, {285, 0}},
    };
    auto near = [](eng::Vec2 a, eng::Vec2 b) {
        return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f;
    };
    for (const bool in : {true, false}) {
        int arrived = 0;
        menu->UiAni(in, [&arrived] { ++arrived; });
        for (const Place& p : places) {
            eng::Vec2 snapped = in ? p.out : p.in;
            // The snap puts this button at -655, although both of its end positions have -665, so
            // the tween also moves it by ten units vertically.
            if (std::string_view(p.path) == "Bt_Shop") snapped.y = -655;  // the snap's own value
            EXPECT_TRUE(near(At(*menu, p.path).rect().anchoredPosition, snapped))
                << p.path << (in ? " in" : " out");
        }
        EXPECT_EQ(menu->Bt_Play->activeSelf(), in);
        if (!in) {
            EXPECT_FALSE(menu->ActionRoot->activeSelf()) << "the pose row closes";
        }
        // Nothing has arrived at 0.45 seconds, and 0.1 seconds later the callback has run exactly
        // once with every listed widget in place.
        RunFor(0.45f);
        EXPECT_EQ(arrived, 0);
        RunFor(0.1f);
        EXPECT_EQ(arrived, 1) << "when the diamond counter arrives";
        for (const Place& p : places)
            EXPECT_TRUE(near(At(*menu, p.path).rect().anchoredPosition, in ? p.in : p.out))
                << p.path << (in ? " in" : " out");
    }
}

TEST_F(MenuTest, TheRoadsDressLinkOpensDressUpThroughTheHiddenOlderMenu) {
    Start();
    PlayerData::Init();
    CareerLinks::Call(CareerLinks::Get().openDressUp, "dress-up");
    UiMain* menu = UiMain::_ins.get();
    ASSERT_NE(menu, nullptr);
    // Dress-up waits for the older menu's move, which ends about half a second in, so the panel is
    // not up at 0.3 seconds and is up at 0.6.
    RunFor(0.3f);
    EXPECT_FALSE(DressPanel::_ins && DressPanel::_ins->node().activeSelf()) << "the menu moves out";
    RunFor(0.3f);
    DressPanel* dress = DressPanel::_ins.get();
    ASSERT_NE(dress, nullptr);
    EXPECT_TRUE(dress->node().activeSelf());
    EXPECT_EQ(dress->PanelType, DressPanelType::Normal);
    EXPECT_FALSE(menu->node().activeSelf()) << "the older menu itself stays hidden";
    SoundHelper* sound = SoundHelper::Ins();
    ASSERT_TRUE(sound && sound->BackSource() && sound->BackSource()->clip());
    EXPECT_EQ(sound->BackSource()->clip()->name(), "bgm_single");
}

TEST_F(MenuTest, PosesOutOfRangeOrWithoutSpeechSayNothing) {
    Start({{"liveGameNum", 1}});
    // The speech test needs a dressed character in the dress data; the older menu does not have
    // one of its own here.
    PressPlay();  // the main menu hands its dressed character over
    ASSERT_TRUE(DressData::Instance().GetRig());
    UiMain* menu = UiMain::Ins();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->poseid, (std::vector<int>{1, 2, 3, 4}));
    // The menu knows poses 1 to 4, so 0 and 5 lie just outside either end, and -1 and 40 lie
    // further out.
    for (int index : {0, -1, 5, 40}) {
        PlayerData::ChoosePoseIndex = index;
        menu->ClickPlayPoeple();
        EXPECT_TRUE(Logged("UiMain: no pose " + std::to_string(index) + " to play",
                           eng::LogLevel::Warning));
    }
    // Pose 1 always speaks when its row says so, and says nothing with an empty list. Each case
    // waits for the one-shot before to end, so that the character takes the pose.
    auto& rows = GlobalExcelData::moveAnimeExcelData.items;
    auto row = std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r.id == 1; });
    ASSERT_NE(row, rows.end());
    // A chance of 100 takes the random draw out of the test, leaving the list of lines as the only
    // thing that decides. The row is edited in the loaded table itself, so the menu sees the
    // change.
    row->ShowChance = 100;
    const struct {
        const char* chat;
        bool speaks;
    } cases[] = {{"3001", true}, {"", false}, {"_", false}};
    for (const auto& c : cases) {
        // A bubble still open from the case before would pass for speech in this one.
        if (UiBubble* bubble = UiBubble::_ins.get()) bubble->Hide();
        RunFor(4);
        row->ChatID = c.chat;
        PlayerData::ChoosePoseIndex = 1;
        menu->ClickPlayPoeple();
        UiBubble* bubble = UiBubble::_ins.get();
        EXPECT_EQ(bubble && bubble->node().activeSelf(), c.speaks) << '"' << c.chat << '"';
    }
    const int before = PlayerData::ChoosePoseIndex;
    log().Clear();
    // Choosing the pose that is already chosen returns early, and the cleared log shows that not
    // even a warning was written.
    menu->ChoosePose(before);
    EXPECT_FALSE(Logged("UiMain")) << "the chosen pose again does nothing";
}

TEST_F(MenuTest, TheVeilCoversSwapsTheScreensThenLifts) {
    Start();
    LoadingPanel* veil = LoadingPanel::UpIns();
    ASSERT_NE(veil, nullptr);
    std::vector<std::string> calls;
    // Both callbacks write into one list, so the last check can prove the order as well as the
    // number: the old screen closes before the new one opens.
    veil->SetShow([&] { calls.push_back("close"); }, [&] { calls.push_back("open"); });
    eng::Node& line = At(*veil, "Line");
    const struct {
        float at;     // seconds since SetShow
        // The values fit three ease-outs: 0 to 0.4 over 0.3 seconds, on to 0.8 by 0.6, then down
        // to 0 by 1.2. At 0.9 the last is halfway in time with a quarter left, and 0.8 * 0.25 =
        // 0.2.
        float alpha;  // the fades ease out (quadratic), the streak is linear
        std::size_t calls;
        // The streak crosses from 1432 to -1000 in one second, so at 0.15 it stands near 1067 and
        // at 1.3 it rests at its end.
        float lineX;
        bool shown;
    } steps[] = {
        {0.15f, 0.3f, 0, 1432 - 2432 * 0.15f, true},
        {0.35f, 0.52f, 2, 1432 - 2432 * 0.35f, true},
        {0.6f, 0.8f, 2, 1432 - 2432 * 0.6f, true},
        {0.9f, 0.2f, 2, 1432 - 2432 * 0.9f, true},
        {1.3f, 0, 2, -1000, false},
    };
    float now = 0;
    for (const auto& s : steps) {
        // RunFor takes a duration while the table holds times since the start, so only the
        // difference is run.
        RunFor(s.at - now);
        now = s.at;
        EXPECT_NEAR(veil->bg->alpha, s.alpha, 0.05f) << s.at;
        EXPECT_EQ(calls.size(), s.calls) << s.at;
        // The streak moves about 40 units in a sixtieth of a second, so a tolerance of 50 allows
        // for one frame of difference.
        EXPECT_NEAR(line.rect().anchoredPosition.x, s.lineX, 50) << s.at;
        EXPECT_EQ(veil->node().activeSelf(), s.shown) << s.at;
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"close", "open"}));
    EXPECT_EQ(LoadingPanel::_ins.get(), veil) << "kept loaded";
    EXPECT_EQ(veil->node().parent()->name(), "UpCanvas");
}

TEST_F(MenuTest, FansCounterShowsTheNumberItIsGiven) {
    Start();
    UiNewMain* menu = UiNewMain::Ins();
    ASSERT_NE(menu, nullptr);
    PlayerData::Fans = 9;
    CoinItem& fans = *menu->roleItem->fanitem;
    // A number of 0 or more is shown as given, here 250 although the profile holds 9; -1 asks for
    // the profile's own count.
    fans.SetItem(1, false, 250);
    EXPECT_EQ(fans.text_nub->text, "250");
    fans.SetItem(1, false, -1);
    EXPECT_EQ(fans.text_nub->text, "9");
    PlayerData::Fans = 21;
    // With the animation on, the counter climbs from the 9 it shows to 21. A value strictly
    // between the two after 0.25 seconds proves that it counts up instead of jumping.
    fans.SetItem(1, true, -1);
    RunFor(0.25f);
    const int midway = std::stoi(fans.text_nub->text);
    EXPECT_GT(midway, 9);
    EXPECT_LT(midway, 21);
    RunFor(0.4f);
    EXPECT_EQ(fans.text_nub->text, "21");
}

}  // namespace
