#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "game/ui/UiPanel.h"

namespace eng {
class Image;
class InputField;
class Text;
}  // namespace eng

// The settings page: sound and music switches, language arrows, the player's name and one of
// sixteen head icons, the privacy page and the feedback form. Loaded on first opening, then
// kept. Its changes are PlayerData values, saved with the profile. Main thread.
class UiSetting : public UiPanel<UiSetting> {
  public:
    static inline const std::string LoadPath = PanelUrl("UiSetting");
    static constexpr int kIconCount = 16;
    // Names are limited to this many UTF-16 units.
    static constexpr std::size_t kNameUnits = 10;

    eng::Handle<eng::Node> aniroot;
    eng::Handle<eng::Node> BtSoundOn, BtSoundOff, BtMusicOn, BtMusicOff;
    eng::Handle<eng::Node> Bt_Feedback, Bt_Privacy, Bt_LaLeft, Bt_LaRight, Bt_Close, BtGM;
    eng::Handle<eng::Text> LaText;
    eng::Handle<eng::InputField> NameInput;
    eng::Handle<eng::Image> IconPoeple;
    std::array<eng::Handle<eng::Node>, kIconCount> IconBtList;
    std::array<eng::Handle<eng::Node>, kIconCount> geticonlist;
    std::array<eng::Handle<eng::Text>, 6> LocalText;
    static constexpr std::array<const char*, 6> kTextTerms = {"1105", "1109", "1101",
                                                              "1102", "1103", "1110"};
    std::vector<std::string> curlalist;
    int LaCount = 0;

    void Init(eng::Node& obj) override;
    void SetShow();
    void UpdateText();
    int GetLanguageID() const;

    // The language index an arrow press leads to from `index` among `count` languages:
    // stepping over positions 4 and 5; an index out of range counts as 0; with no languages the
    // index stays.
    static int StepRight(int index, int count);
    static int StepLeft(int index, int count);
    // The name a finished edit gives: at most kNameUnits UTF-16 units, cut at a character.
    static std::string FitName(const std::string& text);

    void ClickRight();
    void ClickLeft();
    void ChooseIcon(int index);
    void EndNameEdit(const std::string& text);

  private:
    void SoundOff();
    void SoundOn();
    void MusicOff();
    void MusicOn();
    void OpenPrivacy();
    void OpenFeedback();
    void Close();
    void ChangeLanguage(int index);
    void ShowSwitches();
    void RefreshCard();
};
