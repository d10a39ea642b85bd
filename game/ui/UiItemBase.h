#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"

namespace eng {
class Node;
}

// The base of every entry inside a panel (list rows, buttons with state, effect items): a plain
// object over a node it does not own. Every accessor tolerates the node being gone.
class UiItemBase {
  public:
    virtual ~UiItemBase() = default;

    eng::Handle<eng::Node> _obj;

    virtual void Init(eng::Node& obj);
    virtual void Show();
    virtual void Hide();

    eng::Vec3 GetLocolPos() const;
    eng::Vec3 GetWorldPos() const;
    eng::Node* GetNode() const { return _obj.get(); }
    // The entry's rectangle; null once the node is gone (it lives with the node).
    eng::RectTransform* GetRect() const;
    void SetPanelFirst();
};
