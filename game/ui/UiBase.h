#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {
class Node;
}

// The base of every full-screen panel: a behaviour on the panel's root node. `Init` runs once
// per instantiation, before the first `Show` (see UiPanel).
class UiBase : public eng::Behaviour {
  public:
    eng::Handle<eng::Node> _obj;

    virtual void Init(eng::Node& obj);
    virtual void Show();
    virtual void Hide();

    // (0,0,0) or null when the panel's node is gone.
    eng::Vec3 GetLocolPos() const;
    eng::Vec3 GetWorldPos() const;
    eng::Node* GetNode() const { return _obj.get(); }
    // Draws the panel above its siblings.
    void SetPanelFirst();
    // Sibling index 1000, which the tree clamps to the last place.
    void SetPanelByIndex();
};
