/*
 * Holds a rig's contents and answers lookups by name or slot index. Three maps built once in the
 * constructor turn names into positions in the vectors, which are not changed afterwards, so those
 * positions stay valid. Unknown names and out-of-range slots come back as -1, null or an empty
 * span.
 */
#include "engine/rig/RigData.h"

namespace eng {

namespace {

template <class T>
std::map<std::string, int, std::less<>> IndexByName(const std::vector<T>& items) {
    std::map<std::string, int, std::less<>> index;
    for (std::size_t i = 0; i < items.size(); ++i) {
        index.emplace(items[i].name, static_cast<int>(i));
    }
    return index;
}

int Lookup(const std::map<std::string, int, std::less<>>& index, std::string_view name) {
    auto it = index.find(name);
    return it == index.end() ? -1 : it->second;
}

}  // namespace

RigData::RigData(std::string name, RigContents contents)
    : name_(std::move(name)),
      contents_(std::move(contents)),
      boneIndex_(IndexByName(contents_.bones)),
      slotIndex_(IndexByName(contents_.slots)),
      animationIndex_(IndexByName(contents_.animations)) {
    // Gives each slot a list, so a short skin still matches the slots.
    contents_.skin.resize(contents_.slots.size());
}

int RigData::FindBone(std::string_view name) const {
    return Lookup(boneIndex_, name);
}

int RigData::FindSlot(std::string_view name) const {
    return Lookup(slotIndex_, name);
}

const Animation* RigData::FindAnimation(std::string_view name) const {
    const int i = Lookup(animationIndex_, name);
    return i < 0 ? nullptr : &contents_.animations[static_cast<std::size_t>(i)];
}

std::span<const Attachment> RigData::SlotAttachments(int slotIndex) const {
    if (slotIndex < 0 || static_cast<std::size_t>(slotIndex) >= contents_.skin.size()) return {};
    return contents_.skin[static_cast<std::size_t>(slotIndex)];
}

std::shared_ptr<const Attachment> RigData::FindAttachment(int slotIndex,
                                                          std::string_view name) const {
    for (const Attachment& a : SlotAttachments(slotIndex)) {
        // Shares ownership with the whole rig while pointing at one attachment inside it;
        // shared_from_this needs the rig to be held by a shared_ptr already.
        if (a.name == name) return std::shared_ptr<const Attachment>(shared_from_this(), &a);
    }
    return nullptr;
}

}  // namespace eng
