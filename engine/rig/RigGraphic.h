#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/rig/AnimationState.h"
#include "engine/rig/RigData.h"
#include "engine/rig/Skeleton.h"
#include "engine/ui/Graphic.h"

namespace eng {

class Node;

// A skeletal character drawn in UI space: the rig's origin sits on the node's pivot, one rig
// unit is one reference pixel of the node's space. Each frame its Update advances the animation
// by the scaled frame time (times its own time scale) and poses the skeleton; Populate emits the
// attachments in slot order. `color` (tweenable) multiplies every slot, under group alpha and
// the masks' clip. Successive slots with different pictures become separate draw commands.
// A Grey material draws it in greys; other materials draw it as it is.
// Does not take the pointer by default (raycastTarget false): its node's rect is not its shape.
class RigGraphic : public Graphic {
  public:
    // Null `data` gives an empty character that draws nothing. `material` may be null.
    explicit RigGraphic(std::shared_ptr<const RigData> data,
                        std::shared_ptr<Material> material = nullptr);

    // Creates a child node of `parent` (last sibling, named "Rig") carrying a RigGraphic.
    static RigGraphic& Create(Node& parent, std::shared_ptr<const RigData> data,
                              std::shared_ptr<Material> material = nullptr);

    const std::shared_ptr<const RigData>& data() const { return skeleton_.dataRef(); }
    Skeleton& skeleton() { return skeleton_; }
    const Skeleton& skeleton() const { return skeleton_; }
    AnimationState& state() { return state_; }

    const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

    // Shortcut for state().SetAnimation.
    std::shared_ptr<TrackEntry> SetAnimation(std::string_view name, bool loop) {
        return state_.SetAnimation(name, loop);
    }

    void Populate(DrawList& list, const UiDrawContext& context) override;

  protected:
    void Update() override;

  private:
    Skeleton skeleton_;
    AnimationState state_;
    std::shared_ptr<Material> material_;
    std::vector<Vertex> scratch_;
};

}  // namespace eng
