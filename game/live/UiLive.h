#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/live/LiveDuel.h"
#include "game/live/LiveItems.h"
#include "game/live/LiveStreamer.h"
#include "game/ui/UiPanel.h"

namespace eng {
class CanvasGroup;
class Image;
class Text;
}  // namespace eng

// The stage of a live duel: both streamers, the turns of the plan (three offered pieces, the
// player's timed choice while the whole game runs at half speed, the opponent's delayed pick),
// the judges' marks, the kick after a defeat and the hand-over to the result panel. Torn down by
// Hide (the result panel does it when the player leaves); hiding ends every routine of the show
// and puts the time scale back to 1.
//
// Each side scores at most once per turn; rewards (a locked choice, new options) that arrive after
// their choice phase has ended are ignored. The score itself is the duel's (LiveDuel).
class UiLive : public UiPanel<UiLive>, public LiveDuel {
  public:
    static inline const std::string LoadPath = PanelUrl("UiLive");
    static constexpr const char* kLockedChoiceLabel = "PK锁定选项激励";
    static constexpr const char* kNewOptionsLabel = "PK换一批激励";
    static constexpr const char* kFightLabel = "PK战斗激励";

    std::unique_ptr<LiveStreamer> PeopleOwn;
    std::unique_ptr<LiveStreamer> PeopleOhter;
    eng::Handle<eng::Node> peopleroot;
    eng::Handle<eng::Node> ChooseRoot;
    eng::Handle<eng::CanvasGroup> chooseGroup;
    std::vector<std::unique_ptr<LiveChooseItem>> ChooseDress;
    eng::Handle<eng::Image> slin;
    eng::Handle<eng::Image> bg;
    std::unique_ptr<MapManager> mapManager;
    eng::Handle<eng::Node> HeadRoot;
    eng::Handle<eng::Image> liveicon;
    eng::Handle<eng::Text> headtext;
    eng::Handle<eng::Text> casetext;
    std::vector<std::unique_ptr<SorceItem>> sorceItems;

    float usetime = 10;
    bool isaply = false;
    bool iswinner = false;

    eng::Handle<eng::Node> winnerpar;
    eng::Handle<eng::Node> losepar;
    eng::Handle<eng::Image> effctfont;
    bool effectfontswtich = false;
    eng::Handle<eng::Node> fightpar;
    eng::Handle<eng::Node> fightroot;
    // The judges' desk the badges rise behind, brought up when the judging starts.
    eng::Handle<eng::Node> judgedesk;
    eng::Handle<eng::Node> guideroot;
    eng::Handle<eng::Image> guideblack;
    eng::Handle<eng::Node> guiderole;
    eng::Handle<eng::Node> guideroleguang;
    eng::Handle<eng::Node> guideborder;

    // The marks the judges showed: [player's, opponent's], once judged.
    std::array<std::array<int, 3>, 2> shownMarks{};

    void Init(eng::Node& obj) override;
    // Opens the show of a case. A case without a PKLevel row is logged and hands back to the city
    // map without a show.
    void SetShow(int Case);
    void SetChooseIndex(int index);
    void ClickNewChoose();
    void PlayEffctfontAni();
    void ClickFight();
    void ClickFightSkip();
    void Hide() override;

    // A press on choice `index` (a locked one asks for a video first) and on its confirm button.
    void ClickEntry(int index);
    void ClickAply();
    // Whether the choice row takes presses (open and not yet closed by a confirm or the deadline).
    bool RowOpen() const { return rowOpen_; }
    // World position of the middle choice, where the tutorial hand points.
    eng::Vec3 GuideEntryWorldPos() const;

  protected:
    void OnDestroy() override;

  private:
    float deskY_ = 0;
    void SetupStreamers();
    void LoadBackground();
    eng::Routine Introduction();
    eng::Routine ShowRoutine();
    eng::Routine FromTurn(int turn);
    eng::Routine Turn(int turn);
    eng::Routine Judging();
    eng::Routine Presentation(bool player, int arrival, bool full);
    eng::Routine KickRoutine();
    eng::Routine Closing();
    void OpenRow();
    void CloseRow();
    void OpponentPick();
    void PlayerScore();
    float PauseSeconds(bool player) const;
    LiveStreamer* Side(bool player) const { return player ? PeopleOwn.get() : PeopleOhter.get(); }

    const PKLevelExcelItem* row_ = nullptr;
    bool rowOpen_ = false;
    bool restartPending_ = false;
    bool ownSaved_ = false;
    // Counts the choice phases opened; a reward carries the phase it was asked in.
    int phase_ = 0;
    int phaseAiSource_ = 0;
    int phaseAiFans_ = 0;
};
