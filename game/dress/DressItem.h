#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "game/dress/ImageItem.h"
#include "game/ui/UiItemBase.h"

struct DressUpExcelItem;

// An item cell of the dress-up panel, living on its cell node (named by the item id while it
// shows one). Cells are pooled (DressItemPool) and outlive the panel: the click reaches the
// open panel through DressPanel::_ins when it happens.
//
// A cell is locked exactly while its `ad` mark is fully opaque.
class DressItem : public eng::Behaviour, public UiItemBase {
  public:
    eng::Handle<eng::Node> trans;
    std::unique_ptr<ImageItem> imageItem;
    eng::Handle<eng::Node> bg;
    eng::Handle<eng::CanvasGroup> check;
    eng::Handle<eng::CanvasGroup> vip;
    eng::Handle<eng::CanvasGroup> ad;
    eng::Handle<eng::CanvasGroup> diamond;
    eng::Handle<eng::CanvasGroup> levelBan;
    eng::Handle<eng::Node> spr;
    eng::Handle<eng::Node> clickBtn;
    int index = 0;
    int id = -1;
    // The item is worn by the main character.
    bool isClick = false;
    // Null when the cell shows nothing.
    const DressUpExcelItem* dressData = nullptr;

    // The cell on a fresh copy of the cell template; its click is wired for its whole life.
    static DressItem& Create(eng::Node& node);

    // Shows item `dressID` at grid position `PosIndex`: thumbnail, marks cleared, hidden when
    // the item is neither listed (`Show` 1) nor unlocked, and a short pop-in.
    void InitItem(eng::Node& node, int dressID, int PosIndex);
    // Refreshes the worn check and the video lock.
    void OnSelete();
    // Back to an empty, inactive cell.
    void Clean();

    bool Locked() const;

  private:
    void OnClick();
};
