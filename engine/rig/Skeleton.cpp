/*
 * Builds a live skeleton from shared rig data and computes where its bones stand. Bones and slots
 * are laid out in the order of the data, so an index found there is valid here. Local pose values
 * are written first; UpdateWorldTransform must follow for the rig-space transforms to match them.
 */
#include "engine/rig/Skeleton.h"

#include <cmath>
#include <stdexcept>

namespace eng {

Skeleton::Skeleton(std::shared_ptr<const RigData> data) : data_(std::move(data)) {
    if (!data_) throw std::invalid_argument("Skeleton needs rig data");
    bones_.reserve(data_->bones().size());
    for (const BoneData& b : data_->bones()) {
        Bone bone;
        bone.data = &b;
        bones_.push_back(bone);
    }
    // Each slot points at an element of bones_, so bones_ must be complete before this loop and
    // must not be resized later.
    slots_.reserve(data_->slots().size());
    for (const SlotData& s : data_->slots()) {
        slots_.emplace_back(s, bones_[static_cast<std::size_t>(s.bone)]);
    }
    SetToSetupPose();
    SetSlotsToSetupAttachments();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
    const int i = data_->FindBone(name);
    return i < 0 ? nullptr : &bones_[static_cast<std::size_t>(i)];
}

Slot* Skeleton::FindSlot(std::string_view name) {
    const int i = data_->FindSlot(name);
    return i < 0 ? nullptr : &slots_[static_cast<std::size_t>(i)];
}

// Leaves `world` as it was until the next UpdateWorldTransform.
void Skeleton::SetToSetupPose() {
    for (Bone& b : bones_) {
        b.x = b.data->x;
        b.y = b.data->y;
        b.rotation = b.data->rotation;
        b.scaleX = b.data->scaleX;
        b.scaleY = b.data->scaleY;
    }
    for (Slot& s : slots_) s.color = s.data().color;
}

void Skeleton::SetSlotsToSetupAttachments() {
    for (Slot& s : slots_) {
        const std::string& name = s.data().attachmentName;
        s.SetAttachment(name.empty() ? nullptr : data_->FindAttachment(s.index(), name));
    }
}

void Skeleton::UpdateWorldTransform() {
    constexpr float kRadians = 3.14159265358979f / 180.0f;
    // One pass is enough only because a parent stands before its children: its `world` is already
    // new when a child reads it.
    for (Bone& b : bones_) {
        const float r = b.rotation * kRadians;
        const float cs = std::cos(r), sn = std::sin(r);
        // Scale applies before rotation: 90 degrees, scaleX 2, scaleY 1 at (5, 0) give about {0,
        // 2, -1, 0, 5, 0}.
        const Affine2D local{cs * b.scaleX, sn * b.scaleX, -sn * b.scaleY, cs * b.scaleY, b.x, b.y};
        const int parent = b.data->parent;
        b.world = parent < 0 ? local : bones_[static_cast<std::size_t>(parent)].world * local;
    }
}

}  // namespace eng
