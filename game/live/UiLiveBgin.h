#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/ui/UiItemBase.h"
#include "game/ui/UiPanel.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

// The opening duel card: the two streamers' cards crash together under the versus badge, then
// slide off. At 2.7 s (scaled) it runs the action (the show opens beneath) and moves itself back
// on top; at 3.4 s it is torn down.
class UiLiveBgin : public UiPanel<UiLiveBgin> {
  public:
    static inline const std::string LoadPath = PanelUrl("UiLiveBgin");

    class PeoplePkItem : public UiItemBase {
      public:
        explicit PeoplePkItem(eng::Node& node);
        eng::Handle<eng::Image> Icon;
        eng::Handle<eng::Node> fansroot;
        eng::Handle<eng::Text> name;
        eng::Handle<eng::Text> fanstext;

        void SetItem(const std::string& name, int roleid, int fans);
        void SetFansRootShow(bool isactive, bool needani);
    };

    std::unique_ptr<PeoplePkItem> peopleLive1Item;
    std::unique_ptr<PeoplePkItem> peopleLive2Item;
    eng::Handle<eng::Node> left, right, line, vs, guang0, guang1, BigXin;
    std::function<void()> action;

    void Init(eng::Node& obj) override;
    void SetShow(std::function<void()> m_action, const std::string& ainame, int aniiconindex,
                 int aifans);
    void Hide() override;

  private:
    eng::Routine Opening();
};
