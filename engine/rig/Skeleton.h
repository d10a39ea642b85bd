#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/rig/RigData.h"

namespace eng {

// A bone's current local pose (relative to its parent) and its transform into rig space.
struct Bone {
    const BoneData* data = nullptr;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    // Bone space to rig space; valid after Skeleton::UpdateWorldTransform.
    Affine2D world;

    Vec2 WorldPosition() const { return {world.tx, world.ty}; }
};

// A slot of a skeleton: its colour and the attachment it shows. The attachment may come from
// another rig; the slot keeps that rig alive while it shows it.
class Slot {
  public:
    Slot(const SlotData& data, const Bone& bone) : color(data.color), data_(&data), bone_(&bone) {}

    const SlotData& data() const { return *data_; }
    const std::string& name() const { return data_->name; }
    int index() const { return data_->index; }
    const Bone& bone() const { return *bone_; }

    // Null when the slot is empty.
    const Attachment* attachment() const { return attachment_.get(); }
    const std::shared_ptr<const Attachment>& attachmentRef() const { return attachment_; }
    // Null clears the slot.
    void SetAttachment(std::shared_ptr<const Attachment> attachment) {
        attachment_ = std::move(attachment);
    }

    // Multiplies the attachment's picture; the setup pose and animations set it.
    Color color;

  private:
    const SlotData* data_;
    const Bone* bone_;
    std::shared_ptr<const Attachment> attachment_;
};

// The live pose of one rig: bones, slots in draw order and their attachments. Starts in the
// setup pose with the setup attachments. Main thread.
class Skeleton {
  public:
    // `data` must not be null (std::invalid_argument).
    explicit Skeleton(std::shared_ptr<const RigData> data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const RigData& data() const { return *data_; }
    const std::shared_ptr<const RigData>& dataRef() const { return data_; }

    std::span<Bone> bones() { return bones_; }
    std::span<const Bone> bones() const { return bones_; }
    std::span<Slot> slots() { return slots_; }
    std::span<const Slot> slots() const { return slots_; }

    // Null when there is none of that name.
    Bone* FindBone(std::string_view name);
    Slot* FindSlot(std::string_view name);

    // Bones back to their setup pose and slot colours to their setup colour; attachments stay.
    void SetToSetupPose();
    // Every slot back to its setup attachment (or empty).
    void SetSlotsToSetupAttachments();
    // Recomputes every bone's rig-space transform from the local poses, parents first.
    void UpdateWorldTransform();

  private:
    std::shared_ptr<const RigData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
};

}  // namespace eng
