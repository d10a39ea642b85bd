#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/ui/UiItemBase.h"
#include "game/ui/UiPanel.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

// The city map: the current city (PlayerData.Level) with its four stops, the three routes
// between them, and the buttons to play the current stop, open the world map, the theme panel
// of special cases and the main menu. Torn down when hidden.
//
// SetShow(false) draws the progress as it stands; SetShow(true) is the arrival after a won
// show: the stop just won turns passed, its route draws with a plane, the next stop unlocks
// (about 3.5 s with the input blocked), or, after the fourth stop, the whole city flips and the
// city-complete animation hands over to the world map, which releases the input. A passed list
// of four or more counts as a complete city and at most four stops are drawn, so a damaged save
// is drawn as the nearest sound state and never blocks the career.
class UiSmallMap : public UiPanel<UiSmallMap> {
  public:
    static inline const std::string LoadPath = PanelUrl("UiSmallMap");
    static constexpr int kStops = 4;
    static constexpr int kConnections = 3;
    static constexpr int kAnchors = 8;
    // Route width in reference pixels.
    static constexpr float kLineWidth = 23;

    // One stop of the city.
    class MapItem : public UiItemBase {
      public:
        eng::Handle<eng::Image> MapIcon, MapIconGray, DownBorder, peopleicon, GetDressIcon;
        eng::Handle<eng::Node> BigXin, headroot, GetDressRoot, GetDreeicon;
        eng::Handle<eng::Text> GetTypeText;
        std::array<eng::Handle<eng::Node>, 3> GetTypeborder;  // locked, current, passed
        std::string namekey;
        // The state drawn last: 0 locked, 1 current, 2 passed; -1 before the first SetShow.
        int type = -1;

        void Init(eng::Node& obj) override;
        // Draws the stop as `type` (0 locked, 1 current, 2 passed) with the name term `name`,
        // the pictures `mapiconstr`_1 / _2 and the prize picture `dressid` ("-1": none).
        void SetShow(int type, const std::string& name, const std::string& mapiconstr,
                     const std::string& dressid);
        void SetPeople();
        void UpdateText();
        // current -> passed, then `callback`; linked to `panel` (ends when it hides).
        void PlayNextAni(const eng::Node& panel, std::function<void()> callback);
        // locked -> current, then `callback`; linked to `panel`.
        void PlayGetAni(const eng::Node& panel, std::function<void()> callback);
    };

    // One route entry, drawn from one anchor to the next; its red line fills the route.
    class LineItem : public UiItemBase {
      public:
        eng::Handle<eng::Node> Wline, Rline, icongray, iconget, plane;

        void Init(eng::Node& obj) override;
        void SetShow(const eng::Node& begin, const eng::Node& end);
        // Fills the red line at once, or over 2 s with the plane riding its end, then
        // `anicallback`; linked to `panel`.
        void SetRline(bool needani, const eng::Node& panel, std::function<void()> anicallback = {});
    };

    std::array<std::unique_ptr<MapItem>, kStops> MapItems;
    std::array<eng::Handle<eng::Node>, kAnchors> lineroots;
    std::array<std::unique_ptr<LineItem>, kConnections> lines;
    std::array<std::unique_ptr<LineItem>, kConnections> Rlines;
    eng::Handle<eng::Node> Bt_Play, Bt_Big, Bt_Back, Bt_Case;
    std::array<eng::Handle<eng::Text>, 3> latext;
    eng::Handle<eng::Image> imgmapbg;
    eng::Handle<eng::Node> endroot;
    std::array<eng::Handle<eng::Node>, 3> aniimage;
    eng::Handle<eng::Node> PlaneAni;
    // The current stop's sub-case; -1 when the city has none left to play.
    int CurPlayCase = -1;

    void Init(eng::Node& obj) override;
    void SetShow(bool needani);
    void UpdateText();
    void Hide() override;

    void ClickLive();
    void ClickBig();
    void ClickBack();
    void ClickCase();

    // Direction from `from` to `to` (world positions) in degrees [0, 360), from +X towards +Y;
    // 0 when they coincide.
    static float GetAngle(eng::Vec3 from, eng::Vec3 to);
    // Uniform background scale for a screen of `width` x `height` pixels.
    static float BackgroundScale(int width, int height);

  private:
    void DrawPlain(int passed, const std::vector<int>& stops);
    void PlayProgress(int passed, const std::vector<int>& stops);
    void PlayComplete();
    void OfferGoodReview();
    void ShowStop(int n, int type);

    std::vector<std::string> names_, icons_, prizes_;
};
