#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/ui/PanelPictures.h"
#include "game/ui/UiItemBase.h"
#include "game/ui/UiPanel.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

class RigPeopleItem;

// The milestone road: a popup with a progress bar and ten reward entries, one suit each,
// earned at a number of fans (the Trophy table). An entry is received when claimed (the claims
// are saved under "RoadGetList"), unlocked when PlayerData.Fans reaches its threshold, else
// locked; the states are derived on every SetShow. Entries unlocked since the road last drew
// them play their reveal while the bar advances; the bar keeps its last fill between openings.
// Each entry on screen shows its suit on a small dressed figure; figures are made as entries
// scroll into view (one per frame, so a scroll never stalls), released when they leave it and
// all released when the road closes. Created once and kept, for the bar's fill and the entries
// last drawn; its pictures are let go while it is closed and loaded again when it shows.
class UiRoad : public UiPanel<UiRoad> {
  public:
    static inline const std::string LoadPath = PanelUrl("UiRoad");
    static constexpr int kEntries = 10;
    // The save key of the claimed entry ids (list of int).
    static constexpr const char* kClaimsKey = "RoadGetList";

    class RoadItem : public UiItemBase {
      public:
        eng::Handle<eng::Image> icon;
        eng::Handle<eng::Node> bt_get, bt_dress, geticon, unlockicon, AniRoot, light;
        eng::Handle<eng::Text> bttext, text_nub;
        eng::Handle<eng::Image> icondefault;
        // Where the suit's figure stands ("Figure"), and the figure while the entry is on screen.
        eng::Handle<eng::Node> figureroot;
        eng::Handle<RigPeopleItem> figure;
        int needfansnub = 0;
        int peopleid = 0;
        int id = 0;
        // 0 locked, 1 unlocked, 2 received; -1 before the first SetItem.
        int type = -1;

        void Init(eng::Node& obj) override;
        void SetItem(int type, int m_id, int m_peopleid, int neednub);
        void SetItemByType(int type);
        void PlayAni();
        void ClickGet();
        void ClcikDress();
        // Dresses a figure in the entry's suit (none without a suit), or releases it.
        void ShowFigure(bool show);

        // The fans needed as shown: whole thousands and "k" from 1000 on.
        static std::string FansText(int neednub);
    };

    std::array<std::unique_ptr<RoadItem>, kEntries> roadItems;
    eng::Handle<eng::Node> moveroot, bt_close, border, viewport;
    eng::Handle<eng::Image> slin;
    eng::Handle<eng::Text> texthead;
    float lastslfloat = 0;

    void Init(eng::Node& obj) override;
    void SetShow(int needid);
    void UiAni(bool uitype, std::function<void()> action = {});
    // After 0.5 s the bar fills from lastslfloat to `offset` over `m_costtime` s; `waittime` s
    // after the fill started entry `id` (1-based) unlocks with its reveal; id 0 moves the bar
    // only, any other id outside 1..10 is logged and ignored.
    eng::Routine WaitToSet(float waittime, int id, float offset, float m_costtime);
    void ClickClose();
    // Takes its pictures back (see Hide).
    void Show() override;
    // Releases every figure and every picture with the panel.
    void Hide() override;
    // Figures for the entries on screen: made one per call, released when off screen.
    void PlaceFigures();

    // The bar's fill for `fans` against the ten thresholds: each entry owns a tenth, filled
    // linearly from the threshold before it (0 for the first) to its own.
    static float BarFill(int fans);
    // The claimed entry ids in the save.
    static std::vector<int> Claims();

  protected:
    void Update() override;

  private:
    bool drawn_ = false;
    PanelPictures pictures_;
};
