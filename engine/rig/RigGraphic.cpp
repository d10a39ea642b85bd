/*
 * Ties one skeleton, its animation state and a drawing pass to a node. Each Update advances time,
 * poses the skeleton, then computes world transforms, in that order because each step uses the
 * previous one's result; Populate draws from them.
 */
#include "engine/rig/RigGraphic.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/rig/RigDraw.h"

namespace eng {

namespace {

std::shared_ptr<const RigData> OrEmpty(std::shared_ptr<const RigData> data) {
    return data ? std::move(data) : std::make_shared<RigData>(std::string(), RigContents{});
}

}  // namespace

// Reading the rig back from skeleton_ gives both members the same data; skeleton_ is declared
// first, so it is ready by then.
RigGraphic::RigGraphic(std::shared_ptr<const RigData> data, std::shared_ptr<Material> material)
    : skeleton_(OrEmpty(std::move(data))),
      state_(skeleton_.dataRef()),
      material_(std::move(material)) {
    raycastTarget = false;
}

RigGraphic& RigGraphic::Create(Node& parent, std::shared_ptr<const RigData> data,
                               std::shared_ptr<Material> material) {
    return parent.AddChild("Rig").AddComponent<RigGraphic>(std::move(data), std::move(material));
}

void RigGraphic::Update() {
    state_.Update(world().clock().deltaTime);
    state_.Apply(skeleton_);
    skeleton_.UpdateWorldTransform();
}

void RigGraphic::Populate(DrawList& list, const UiDrawContext& context) {
    if (!skeleton_.data().IsAlive()) return;
    Color tint = color;
    tint.a *= context.groupAlpha;
    const bool grey = material_ && material_->shader() == ShaderKind::Grey;
    DrawSkeleton(list, skeleton_, context.toScreen, tint, scratch_, grey);
}

}  // namespace eng
