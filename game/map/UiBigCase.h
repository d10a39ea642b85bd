#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"
#include "game/ui/UiItemBase.h"
#include "game/ui/UiPanel.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

// The world map: the ten cities of the career as countries on a scrolling map, passed ones
// marked, the current one glowing, later ones locked. Pressing the current country opens its
// city map. After a city is complete, PlayAni stamps it, flies the plane along the path to the
// next country, unlocks it and raises PlayerData.Level (CostLv(1)); the input the city map
// blocked is released there, and always released, also when there is no next country. Torn
// down when hidden; its sequences end with it.
class UiBigCase : public UiPanel<UiBigCase> {
  public:
    static inline const std::string LoadPath = PanelUrl("UiBigCase");
    static constexpr int kCountries = 10;
    // Content offset between consecutive countries, reference pixels.
    static constexpr float kCountryStep = 750;

    class BigMapItem : public UiItemBase {
      public:
        eng::Handle<eng::Image> icon, icongray;
        eng::Handle<eng::Text> headtext;
        eng::Handle<eng::Node> headuse, headin, headlock, line, ban, planebg, hands, guangroot,
            lineguangroot, starguang;
        int cur_type = -1;
        std::string m_iconstr, m_headnamestr;

        void Init(eng::Node& obj) override;
        void SetItem(const std::string& iconstr, const std::string& headnamestr, int type);
        // The glow loop; any loop running before is ended first.
        void GuangAni();
        void GuangShow();
        // Stamps the country, then `action`; linked to `panel`.
        void SetAni(const eng::Node& panel, std::function<void()> action);
        void SetLineShow(bool isshow);
        void StopGlow();

      private:
        std::optional<eng::Sequence> glow_;
    };

    std::array<std::unique_ptr<BigMapItem>, kCountries> bigMapItems;
    eng::Handle<eng::Node> content, plane;
    std::vector<eng::Handle<eng::Node>> path;

    void Init(eng::Node& obj) override;
    void SetShow();
    void SetContePos(int index);
    void PlayAni(int index);
    void Hide() override;
    // The country press: only the current one answers.
    void ClickCountry(int index);

  private:
    eng::Routine Unlock(int c);
    bool stamped_ = false;
};
