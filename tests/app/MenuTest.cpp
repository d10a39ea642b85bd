#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/FirstScene.h"
#include "engine/core/Node.h"
#include "engine/host/RecordingHost.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/config/GlobalExcelData.h"
#include "game/core/GameLocalization.h"
#include "game/core/GameMain.h"
#include "game/core/LocalDataManager.h"
#include "game/core/PlayerData.h"
#include "game/dress/DressAssetsPath.h"
#include "game/dress/DressData.h"
#include "game/foundation/EventCenter.h"
#include "game/foundation/Tools.h"
#include "game/live/UiChooseCase.h"
#include "game/platform/AndroidNativePlatform.h"
#include "game/platform/NativeController.h"
#include "game/platform/ServiceSettings.h"
#include "game/ui/CoinItem.h"
#include "game/ui/EffectLinks.h"
#include "game/ui/FeedBackPanel.h"
#include "game/ui/FlipButton.h"
#include "game/ui/UiCommBg.h"
#include "game/ui/UiGoodDes.h"
#include "game/ui/UiLoading.h"
#include "game/ui/UiNewMain.h"
#include "game/ui/UiSetting.h"
#include "tests/support/WorldFixture.h"

namespace {

constexpr const char* kGlobleFile = "GlobleData/GlobleData.save";

// The game as it starts: the start-up object, the first scene over the packaged data, a phone
// host that records what it is asked (nothing leaves the machine), the services off.
class MenuTest : public test::WorldTest {
  protected:
    void Start(const eng::SaveValues& saved = {}) {
        if (!saved.empty()) eng::SaveStore(dataDir().path()).StoreValues(kGlobleFile, saved);
        host = std::make_shared<eng::RecordingHost>();
        host->Answer("GameCallAndroid", "GetNetwork", std::string("wifi"));
        eng::HostBridge::Install(host);
        NativeController::SetPlatform(std::make_unique<AndroidNativePlatform>());
        ServiceSettings::SetCurrent({});
        QX::LocalDataManager::SetInstance(nullptr);
        PlayerData::RestoreStartValues();
        GlobalExcelData::LoadConfigDataTable();
        GameLocalization::Instance().SetLanguageByCode("en", false);
        eng::Screen::SetSize(1080, 1920);
        world().CreateNode("GameMain").AddComponent<GameMain>();
        app::BuildFirstScene(world(), app::PackagedAssets());
        RunFrames(1);
    }
    ~MenuTest() override {
        EffectLinks::Get() = {};
        QX::LocalDataManager::SetInstance(nullptr);
        PlayerData::RestoreStartValues();
        NativeController::SetPlatform(nullptr);
        eng::HostBridge::Install(nullptr);
    }

    static eng::Node& At(eng::Behaviour& panel, const std::string& path) {
        eng::Node* node = panel.node().Find(path);
        if (!node) throw std::runtime_error("no " + path);
        return *node;
    }
    // A press and release on the button at `path` of `panel`.
    static void Tap(eng::Behaviour& panel, const std::string& path) {
        eng::Node& node = At(panel, path);
        if (auto* flip = node.GetComponent<FlipButton>()) {
            flip->OnPointerClick({});
            return;
        }
        eng::Button* button = node.GetComponent<eng::Button>();
        ASSERT_NE(button, nullptr) << path;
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
    EXPECT_FALSE(UiNewMain::_ins) << "the menu is never built for a first show";
    ASSERT_TRUE(UiCommBg::_ins);
    EXPECT_TRUE(UiCommBg::_ins->bgsp[0]->node().activeSelf()) << "the stage background";
}

TEST_F(MenuTest, AReturningPlayerReachesTheMenuDressedInTheSavedOutfit) {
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
    const Case cases[] = {{1, {}, false}, {1, {{1, {1}}}, true}, {2, {}, true}};
    for (const Case& c : cases) {
        PlayerData::Level = c.level;
        PlayerData::UseCase = c.useCase;
        UiNewMain* menu = UiNewMain::Ins();
        ASSERT_NE(menu, nullptr);
        menu->SetShow();
        EXPECT_EQ(menu->Bt_Rank->activeSelf(), c.shown) << c.level;
        EXPECT_EQ(PlayerData::UseCase.count(1), c.useCase.count(1)) << "nothing added by asking";
    }
}

TEST_F(MenuTest, TheMenusListenersGoWhenItIsTornDownAndItFollowsTheEventsWhileItLives) {
    Start();
    PlayerData::Init();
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
    RunFrames(2);
}

TEST_F(MenuTest, GuideChoiceFollowsTheGroupAndTheCounters) {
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
    Tap(*setting, "AniRoot/ScrollView/Viewport/Content/5");
    EXPECT_EQ(PlayerData::iconindex, 6);
    for (int i = 0; i < UiSetting::kIconCount; ++i)
        EXPECT_EQ(setting->geticonlist[i]->activeSelf(), i == 5) << i;
    setting->NameInput->onEndEdit.Invoke("abcdefghi😀x");
    EXPECT_EQ(PlayerData::name, "abcdefghi");
    EXPECT_EQ(setting->NameInput->text(), "abcdefghi");
    EXPECT_EQ(menu->roleItem->txt_name->text, "abcdefghi") << "the live card follows";
    Tap(*setting, "AniRoot/Bt_Close");
    RunFor(0.4f);
    EXPECT_FALSE(setting->node().activeSelf());
    EXPECT_EQ(UiSetting::_ins.get(), setting) << "kept loaded";

    const eng::SaveValues saved = Saved();
    EXPECT_EQ(std::get<bool>(saved.at("SoundSwitch")), false);
    EXPECT_EQ(std::get<bool>(saved.at("MusicSwitch")), false);
    EXPECT_EQ(std::get<int>(saved.at("iconindex")), 6);
    EXPECT_EQ(std::get<std::string>(saved.at("name")), "abcdefghi");
}

TEST_F(MenuTest, NamesAreCutAtTenUtf16UnitsNeverInsideACharacter) {
    EXPECT_EQ(UiSetting::FitName("abcdefghijkl"), "abcdefghij");
    EXPECT_EQ(UiSetting::FitName("abcdefghi😀"), "abcdefghi");
    EXPECT_EQ(UiSetting::FitName("😀😀😀😀😀"), "😀😀😀😀😀");
    EXPECT_EQ(UiSetting::FitName("😀😀😀😀😀😀"), "😀😀😀😀😀");
    EXPECT_EQ(UiSetting::FitName(""), "");
}

TEST_F(MenuTest, LanguageArrowsStepOverPositionsFourAndFive) {
    struct Step {
        int from, count, right, left;
    };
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
    const eng::Delegate<void(int)> count([&](int) { ++broadcasts; });
    EventCenter::AddListener(CommonEventName::UpdateLa, count);
    for (int i = 0; i < 10; ++i) {
        Tap(*setting, i < 5 ? "AniRoot/Bt_Lau/Bt_Right" : "AniRoot/Bt_Lau/Bt_Left");
        EXPECT_NE(PlayerData::LanguageIndex, 4);
        EXPECT_NE(PlayerData::LanguageIndex, 5);
        EXPECT_EQ(GameLocalization::Instance().CurrentIndex(), PlayerData::LanguageIndex);
        EXPECT_EQ(setting->LaText->text, GameLocalization::Instance().Term("1104"));
    }
    EventCenter::RemoveListener(CommonEventName::UpdateLa, count);
    EXPECT_EQ(broadcasts, 10);
    GameLocalization::Instance().SetLanguageByCode("en", false);
}

TEST_F(MenuTest, ASavedAvatarOutOfRangeShowsTheFirstAndStaysSaved) {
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
    form->adviceInput->SetText("ab😀");
    EXPECT_EQ(form->countText->text, "4/240");
    form->adviceInput->SetText(std::string(239, 'a') + "😀");
    EXPECT_EQ(form->countText->text, "239/240") << "the emoji would pass 240 units";
    form->ChooseType(4);
    EXPECT_EQ(form->toggleTexts[3]->color, FeedBackPanel::checkColor);
    EXPECT_EQ(form->toggleTexts[0]->color, FeedBackPanel::normalColor);

    form->adviceInput->SetText("   ");
    Tap(*form, "VerticalRoot/SubmitBtn");
    RunFrames(2);
    EXPECT_TRUE(form->node().IsAlive()) << "three spaces are no message";
    form->adviceInput->SetText("\t");
    Tap(*form, "VerticalRoot/SubmitBtn");
    RunFrames(2);
    EXPECT_FALSE(UiManager::_instance->node().Find("FeedBackPanel"))
        << "sent (the service is off: answered false at once) and closed";
}

TEST_F(MenuTest, FeedbackLayoutAndContactLine) {
    EXPECT_FLOAT_EQ(FeedBackPanel::LayoutScale(1080, 1920), 1);
    EXPECT_FLOAT_EQ(FeedBackPanel::LayoutScale(1536, 2048), 0.75f);
    EXPECT_FLOAT_EQ(FeedBackPanel::LayoutScale(1920, 1080), 1);
    EXPECT_NEAR(FeedBackPanel::LayoutScale(1024, 768), 0.75f, 1e-5f);
    EXPECT_TRUE(FeedBackPanel::UseHorizontal(1920, 1080));
    EXPECT_FALSE(FeedBackPanel::UseHorizontal(1080, 1920));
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
    RunFor(2.1f);
    EXPECT_TRUE(prompt->Bt_Close->activeSelf());
    Tap(*prompt, "Root/Star3/bg");
    Tap(*prompt, "Root/Star4/bg");  // ignored while the stars light
    RunFor(0.5f);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(prompt->Star[i]->activeSelf(), i < 4) << i;
    RunFor(0.8f);
    EXPECT_FALSE(UiGoodDes::_ins);
    for (const auto& call : host->calls()) EXPECT_NE(call.kind, eng::RecordingHost::Kind::OpenUrl);
}

TEST_F(MenuTest, FiveStarsPayOnlyOnTheReturnFromTheStorePage) {
    Start();
    PlayerData::Init();
    QX::Tools::openPraise();
    UiGoodDes* prompt = UiGoodDes::_ins.get();
    ASSERT_NE(prompt, nullptr);
    RunFor(2.1f);
    Tap(*prompt, "Root/Star4/bg");
    RunFor(0.1f);
    // A focus round trip before the store page opened pays nothing.
    world().SetFocus(false);
    world().SetFocus(true);
    RunFrames(1);
    ASSERT_TRUE(UiGoodDes::_ins);
    EXPECT_FALSE(DressData::Instance().GetUnlockID(109006));
    RunFor(0.8f);
    int opened = 0;
    for (const auto& call : host->calls())
        if (call.kind == eng::RecordingHost::Kind::OpenUrl) ++opened;
    EXPECT_EQ(opened, 1);
    world().SetFocus(false);
    world().SetFocus(true);
    RunFrames(2);
    EXPECT_FALSE(UiGoodDes::_ins);
    EXPECT_TRUE(DressData::Instance().GetUnlockID(109006));
    EXPECT_TRUE(DressData::Instance().GetUnlockID(112005));
}

TEST_F(MenuTest, FansCounterShowsTheNumberItIsGiven) {
    Start();
    UiNewMain* menu = UiNewMain::Ins();
    ASSERT_NE(menu, nullptr);
    PlayerData::Fans = 9;
    CoinItem& fans = *menu->roleItem->fanitem;
    fans.SetItem(1, false, 250);
    EXPECT_EQ(fans.text_nub->text, "250");
    fans.SetItem(1, false, -1);
    EXPECT_EQ(fans.text_nub->text, "9");
    PlayerData::Fans = 21;
    fans.SetItem(1, true, -1);
    RunFor(0.25f);
    const int midway = std::stoi(fans.text_nub->text);
    EXPECT_GT(midway, 9);
    EXPECT_LT(midway, 21);
    RunFor(0.4f);
    EXPECT_EQ(fans.text_nub->text, "21");
}

}  // namespace
