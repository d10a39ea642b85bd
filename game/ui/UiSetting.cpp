/*
 * Runs the settings page, where the switches, arrows, name field and icons write to PlayerData at
 * once, with no confirming step. Init binds the controls; SetShow copies the current values into
 * them and fills the language list, which the arrows need before they can work. Sound and music
 * changes go on to SoundHelper, a language change is broadcast, and a new name or icon is pushed
 * into the main menu if it is alive. Close shrinks the page before hiding it.
 */
#include "game/ui/UiSetting.h"

#include "engine/tween/NodeTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/core/GameLocalization.h"
#include "game/core/PlayerData.h"
#include "game/foundation/EventCenter.h"
#include "game/foundation/TextUnits.h"
#include "game/foundation/Tools.h"
#include "game/platform/AnalyticsControllerClient.h"
#include "game/platform/ServiceSettings.h"
#include "game/ui/FeedBackPanel.h"
#include "game/ui/FlipButton.h"
#include "game/ui/PanelWidgets.h"
#include "game/ui/RoleItem.h"
#include "game/ui/SoundHelper.h"
#include "game/ui/UiNewMain.h"

namespace {

constexpr const char* kPanel = "UiSetting";

}  // namespace

void UiSetting::Init(eng::Node& obj) {
    UiBase::Init(obj);
    using PanelWidgets::Bind;
    aniroot = PanelWidgets::Find(obj, "AniRoot", kPanel);
    // The button that is visible shows the present state, so pressing the "On" node turns the
    // sound off and the "Close" node turns it on. Music works the same way.
    BtSoundOn = Bind(obj, "AniRoot/Tog_Sound_On", kPanel, this, &UiSetting::SoundOff);
    BtSoundOff = Bind(obj, "AniRoot/Tog_Sound_Close", kPanel, this, &UiSetting::SoundOn);
    BtMusicOn = Bind(obj, "AniRoot/Tog_Music_On", kPanel, this, &UiSetting::MusicOff);
    BtMusicOff = Bind(obj, "AniRoot/Tog_Music_Close", kPanel, this, &UiSetting::MusicOn);
    // The node names are crossed: "Bt_Feedback" is the privacy page, "Bt_Privacy" the form.
    Bt_Feedback = Bind(obj, "AniRoot/Bt_Feedback", kPanel, this, &UiSetting::OpenPrivacy);
    Bt_Privacy = Bind(obj, "AniRoot/Bt_Privacy", kPanel, this, &UiSetting::OpenFeedback);
    Bt_LaLeft = Bind(obj, "AniRoot/Bt_Lau/Bt_Left", kPanel, this, &UiSetting::ClickLeft);
    Bt_LaRight = Bind(obj, "AniRoot/Bt_Lau/Bt_Right", kPanel, this, &UiSetting::ClickRight);
    Bt_Close = Bind(obj, "AniRoot/Bt_Close", kPanel, this, &UiSetting::Close);
    BtGM = PanelWidgets::Find(obj, "AniRoot/Head", kPanel);
    LaText = PanelWidgets::Get<eng::Text>(obj, "AniRoot/Bt_Lau/alue", kPanel);
    NameInput = PanelWidgets::Get<eng::InputField>(obj, "AniRoot/InputName", kPanel);
    if (eng::InputField* input = NameInput.get())
        input->onEndEdit.AddListener(this, &UiSetting::EndNameEdit);
    IconPoeple = PanelWidgets::Get<eng::Image>(obj, "AniRoot/Icon", kPanel);
    // The nodes are named "0" to "15", while pictures and PlayerData::iconindex count from 1: node
    // "4" stands for picture 5. A missing button is skipped and leaves its handles empty.
    for (int i = 0; i < kIconCount; ++i) {
        const std::string path = "AniRoot/ScrollView/Viewport/Content/" + std::to_string(i);
        FlipButton* button = PanelWidgets::Get<FlipButton>(obj, path, kPanel);
        if (!button) continue;
        IconBtList[i] = &button->node();
        geticonlist[i] = PanelWidgets::Find(button->node(), "get", kPanel);
        // The index is bound here rather than read back from the node's name.
        const eng::Handle<UiSetting> self(this);
        // The callback holds a handle, not a bare pointer, so a press that arrives after the page
        // is destroyed does nothing.
        button->OnPointUp = [self, i](eng::Node&) {
            if (UiSetting* setting = self.get()) setting->ChooseIcon(i);
        };
        PanelWidgets::SetSprite(button->node().GetComponent<eng::Image>(),
                                RoleItem::HeadPicture(i + 1), kPanel);
    }
    // Paired by index with kTextTerms, so entry 0 gets "1105". Change both lists together and keep
    // six entries.
    const char* paths[] = {"AniRoot/Bt_Feedback/alue", "AniRoot/Bt_Privacy/alue",
                           "AniRoot/Head/HeadText",    "AniRoot/SoundText",
                           "AniRoot/MusicText",        "AniRoot/LanText"};
    for (std::size_t i = 0; i < LocalText.size(); ++i)
        LocalText[i] = PanelWidgets::Get<eng::Text>(obj, paths[i], kPanel);
}

void UiSetting::SetShow() {
    SetPanelFirst();
    // Starts from zero so the page grows in over 0.3 seconds. Close leaves the scale at zero, so a
    // reopened page would stay invisible without the tween back to 1.
    if (eng::Node* root = aniroot.get()) {
        root->rect().localScale = {0, 0, 0};
        eng::DOScale(*root, 1, 0.3f);
    }
    PanelWidgets::SetSprite(IconPoeple.get(), RoleItem::HeadPicture(PlayerData::iconindex), kPanel);
    for (int i = 0; i < kIconCount; ++i)
        PanelWidgets::SetActive(geticonlist[i], PlayerData::iconindex == i + 1);
    // Filling in the stored name must not count as an edit, hence no notification.
    if (eng::InputField* input = NameInput.get()) input->SetTextWithoutNotify(PlayerData::name);
    ShowSwitches();
    // The list is rebuilt on each opening; without the clear, the languages would pile up as
    // duplicates. LaCount must stay equal to its size, because ChangeLanguage checks against
    // LaCount before indexing.
    curlalist.clear();
    for (const auto& language : GameLocalization::Instance().Languages())
        curlalist.push_back(language.name);
    LaCount = static_cast<int>(curlalist.size());
    Show();
    UpdateText();
}

// Shows exactly one button of each pair, reading PlayerData, so callers must store the new value
// first.
void UiSetting::ShowSwitches() {
    PanelWidgets::SetActive(BtSoundOn, PlayerData::SoundSwitch);
    PanelWidgets::SetActive(BtSoundOff, !PlayerData::SoundSwitch);
    PanelWidgets::SetActive(BtMusicOn, PlayerData::MusicSwitch);
    PanelWidgets::SetActive(BtMusicOff, !PlayerData::MusicSwitch);
}

void UiSetting::UpdateText() {
    for (std::size_t i = 0; i < LocalText.size(); ++i)
        PanelWidgets::SetTerm(LocalText[i].get(), kTextTerms[i]);
    PanelWidgets::SetTerm(LaText.get(), "1104");
    // The placeholder has no stored handle and is looked up on every call; a template without one
    // is tolerated.
    if (eng::Node* root = GetNode())
        if (eng::Node* hint = root->Find("AniRoot/InputName/Placeholder"))
            PanelWidgets::SetTerm(hint->GetComponent<eng::Text>(), "9413");
}

int UiSetting::GetLanguageID() const {
    return PlayerData::LanguageIndex;
}

// With eight languages 2 leads to 3, both 3 and 4 lead to 6, and 7 wraps to 0. A stored index of
// -1 is first taken as 0 and so leads to 1.
int UiSetting::StepRight(int index, int count) {
    if (count <= 0) return index;
    if (index < 0 || index >= count) index = 0;
    int next = index + 1;
    if (index == 3 || index == 4) next = 6;
    return next >= count ? 0 : next;
}

// With eight languages 7 leads to 6, both 6 and 5 lead to 3, and 0 becomes -1 and wraps to 7.
int UiSetting::StepLeft(int index, int count) {
    if (count <= 0) return index;
    if (index < 0 || index >= count) index = 0;
    int next = index - 1;
    if (index == 6 || index == 5) next = 3;
    return next < 0 ? count - 1 : next;
}

void UiSetting::ClickRight() {
    AnalyticsControllerClient::AnalyticsUiClick("切换语言");
    ChangeLanguage(StepRight(PlayerData::LanguageIndex, LaCount));
}

void UiSetting::ClickLeft() {
    AnalyticsControllerClient::AnalyticsUiClick("切换语言");
    ChangeLanguage(StepLeft(PlayerData::LanguageIndex, LaCount));
}

void UiSetting::ChangeLanguage(int index) {
    // With an empty list LaCount is 0, so whatever index the step functions return is refused here
    // and PlayerData keeps its value.
    if (index < 0 || index >= LaCount) {
        eng::Log::Warning("UiSetting: no languages to choose from");
        return;
    }
    PlayerData::LanguageIndex = index;
    eng::Log::Message("PlayerData.LanguageIndex: " + std::to_string(index));
    // The language is switched before the broadcast, because listeners such as UiNewMain set their
    // texts again as soon as they hear it. This page does not listen to the event, so it updates
    // its own texts afterwards.
    GameLocalization::Instance().SetLanguage(curlalist[index], curlalist[index], true);
    EventCenter::Broadcast(CommonEventName::UpdateLa, index);
    UpdateText();
}

// The limit counts UTF-16 units, not characters: twelve plain letters are cut to ten, and an emoji
// outside the basic plane takes two of the ten.
std::string UiSetting::FitName(const std::string& text) {
    return TextUnits::CutUtf16(text, kNameUnits);
}

void UiSetting::EndNameEdit(const std::string& text) {
    const std::string name = FitName(text);
    // The field is rewritten only when the name was cut, and silently, so the correction does not
    // start another edit.
    if (name != text)
        if (eng::InputField* input = NameInput.get()) input->SetTextWithoutNotify(name);
    PlayerData::name = name;
    RefreshCard();
}

// Takes the index from 0 and stores it plus 1. The marks are set before the early return, so
// pressing the current icon again still leaves exactly its own mark showing.
void UiSetting::ChooseIcon(int index) {
    for (int i = 0; i < kIconCount; ++i) PanelWidgets::SetActive(geticonlist[i], i == index);
    if (PlayerData::iconindex == index + 1) return;
    PlayerData::iconindex = index + 1;
    RefreshCard();
    PanelWidgets::SetSprite(IconPoeple.get(), RoleItem::HeadPicture(index + 1), kPanel);
}

void UiSetting::RefreshCard() {
    // Only a live menu is refreshed; it reads the profile itself when it is built.
    UiNewMain* menu = UiNewMain::_ins.get();
    // SetItem takes all three values together, so the fans count is passed along although this
    // page does not change it.
    if (menu && menu->roleItem)
        menu->roleItem->SetItem(PlayerData::name, PlayerData::Fans, PlayerData::iconindex);
}

// The choice is stored even when there is no SoundHelper. ShowSwitches comes last because it reads
// the stored value.
void UiSetting::SoundOff() {
    PlayerData::SoundSwitch = false;
    if (SoundHelper* sound = SoundHelper::Ins()) sound->SetOtherSoundEnable(false);
    ShowSwitches();
}

void UiSetting::SoundOn() {
    PlayerData::SoundSwitch = true;
    if (SoundHelper* sound = SoundHelper::Ins()) sound->SetOtherSoundEnable(true);
    ShowSwitches();
}

// Music takes two steps where sound takes one: it is disabled and also stopped. MusicOn mirrors
// this by enabling and then playing.
void UiSetting::MusicOff() {
    PlayerData::MusicSwitch = false;
    if (SoundHelper* sound = SoundHelper::Ins()) {
        sound->SetBackSoundEnable(false);
        sound->StopBackSound();
    }
    ShowSwitches();
}

void UiSetting::MusicOn() {
    PlayerData::MusicSwitch = true;
    if (SoundHelper* sound = SoundHelper::Ins()) {
        sound->SetBackSoundEnable(true);
        sound->PlayBackSound();
    }
    ShowSwitches();
}

void UiSetting::OpenPrivacy() {
    const std::string& page = ServiceSettings::Current().privacyPolicy;
    if (page.empty()) {
        eng::Log::Message("UiSetting: no privacy page is set");
        return;
    }
    QX::Tools::OpenURL(page);
}

void UiSetting::OpenFeedback() {
    FeedBackPanel::Open();
}

// Without the animated root there is nothing to shrink, so the page hides at once. Otherwise it
// stays shown for the 0.3 seconds of the tween.
void UiSetting::Close() {
    eng::Node* root = aniroot.get();
    if (!root) {
        Hide();
        return;
    }
    const eng::Handle<UiSetting> self(this);
    // The tween may finish after the page is gone; the handle then reads as null and Hide is
    // skipped.
    eng::DOScale(*root, 0, 0.3f).OnComplete([self] {
        if (UiSetting* setting = self.get()) setting->Hide();
    });
}
