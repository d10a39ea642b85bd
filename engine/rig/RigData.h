#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/rig/Animation.h"

namespace eng {

// Setup pose of a bone relative to its parent (reference pixels, degrees counter-clockwise).
struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1;  // always below `index`; -1 for a bone hanging from the rig's origin
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

// A slot, in draw order. `attachmentName` is the setup attachment; empty for none.
struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;
    Color color = Color::White();
    std::string attachmentName;
};

// A picture on a slot, as triangles in the slot's bone space. Regions are stored as their four
// corners, so every attachment draws the same way.
struct Attachment {
    enum class Type { Region, Mesh };

    std::string name;
    Type type = Type::Region;
    std::string picture;                   // asset url
    std::shared_ptr<const Sprite> sprite;  // null when the picture could not be loaded
    std::vector<Vec2> positions;           // bone space, reference pixels
    std::vector<Vec2> uvs;  // texture coordinates (u right, v down), one per position
    std::vector<std::uint32_t> triangles;  // indices into positions, three per triangle
};

// Everything a rig file describes, as read. Indices refer into the vectors (validated by the
// reader). `skin[slot]` lists that slot's attachments.
struct RigContents {
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<std::vector<Attachment>> skin;
    std::vector<Animation> animations;
};

// A loaded rig, immutable and shared (`std::shared_ptr<const RigData>`) by every skeleton shown
// from it. Always owned by a shared_ptr: attachments handed out keep it alive. Killed (Object)
// when the bundle it came from is unloaded with its objects; graphics then stop drawing it.
class RigData : public Object, public std::enable_shared_from_this<RigData> {
  public:
    // `name` is the file's url, used in messages.
    RigData(std::string name, RigContents contents);

    const std::string& name() const { return name_; }
    std::span<const BoneData> bones() const { return contents_.bones; }
    std::span<const SlotData> slots() const { return contents_.slots; }
    std::span<const Animation> animations() const { return contents_.animations; }

    // -1 when there is none of that name.
    int FindBone(std::string_view name) const;
    int FindSlot(std::string_view name) const;
    // Null when there is none of that name.
    const Animation* FindAnimation(std::string_view name) const;

    // The default skin's attachment `name` of slot `slotIndex`; null when there is none. The
    // pointer keeps this rig alive, so it may be set on a skeleton of another rig.
    std::shared_ptr<const Attachment> FindAttachment(int slotIndex, std::string_view name) const;
    std::span<const Attachment> SlotAttachments(int slotIndex) const;

  private:
    std::string name_;
    RigContents contents_;
    std::map<std::string, int, std::less<>> boneIndex_;
    std::map<std::string, int, std::less<>> slotIndex_;
    std::map<std::string, int, std::less<>> animationIndex_;
};

}  // namespace eng
