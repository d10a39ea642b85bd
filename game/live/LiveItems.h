#pragma once

#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/ui/UiItemBase.h"

namespace eng {
class Image;
class Node;
class RigGraphic;
class Text;
}  // namespace eng

class UiLive;

// One of the three offered pieces of a turn: its thumbnail, the ad-lock mark, the selection
// frame and the confirm button. Calls back into the show through UiLive::_ins, so it does
// nothing once the show is gone.
class LiveChooseItem : public UiItemBase {
  public:
    LiveChooseItem(eng::Node& node, int index, eng::Object& owner);

    eng::Handle<eng::Image> icon;
    eng::Handle<eng::Node> ad;
    eng::Handle<eng::Node> selectobj;
    eng::Handle<eng::Node> Bt_Apple;
    bool m_isad = false;
    int index = 0;
    int DressId = 0;

    void SetItem(int DressId, int isad);
    void SetSelect(bool select);
    void ClickChoose();
    void ClickAply();
};

// One judge's badge: the mark and the badge picture that goes with it.
class SorceItem : public UiItemBase {
  public:
    explicit SorceItem(eng::Node& node);

    eng::Handle<eng::Text> txt_sorce;
    eng::Handle<eng::Image> ban;

    void SetSource(int nub);
    void PlayAni(bool ison);
};

// One animated stage background rig.
class MapBodyItem : public UiItemBase {
  public:
    MapBodyItem(eng::Node& parent, int id);

    eng::Handle<eng::RigGraphic> graphic;
    int m_id = -1;
};

// The stage background animation: the rigs loaded under the "MapManager" node.
class MapManager : public UiItemBase {
  public:
    explicit MapManager(eng::Node& node);

    std::vector<std::unique_ptr<MapBodyItem>> mapBodyItems;

    void LoadMapItem(int id);
    void SetItemPos(int id, eng::Vec3 position);
    void SetItemAni(int id, const std::string& aniname, bool isloop, float speed);
};
