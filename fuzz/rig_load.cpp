// Reads arbitrary bytes as a rig file, then poses, plays and draws whatever loaded.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/AssetFactory.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/rig/AnimationState.h"
#include "engine/rig/RigDraw.h"
#include "engine/rig/RigLoader.h"
#include "engine/rig/Skeleton.h"

namespace {

// Every picture whose url ends in "png" exists; the rest are missing.
class Pictures : public eng::AssetLookup {
  public:
    std::shared_ptr<eng::Object> Load(std::string_view url, eng::AssetKind) const override {
        // A missing picture comes back as null, so a rig can reach the loader with some of its
        // pictures absent.
        if (!url.ends_with("png")) return nullptr;
        return sprite_;
    }

  private:
    // One sprite serves for every picture found; 4 by 4 pixels of 4 bytes make the 64 bytes of
    // 255.
    std::shared_ptr<eng::Sprite> sprite_ = eng::Sprite::FromTexture(
        std::make_shared<eng::Texture>(4, 4, std::vector<std::uint8_t>(4 * 4 * 4, 255)));
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::Log::SetStderr(false);
    static const Pictures pictures;
    const auto rig = eng::LoadRigData("fuzz.rig.json", {data, size}, pictures);
    if (!rig) return 0;
    eng::Skeleton skeleton(rig);
    eng::AnimationState state(rig);
    eng::DrawList list;
    std::vector<eng::Vertex> scratch;
    for (const eng::Animation& animation : rig->animations()) {
        // Skeleton and state carry over between runs, so each animation begins on the pose the
        // last one left.
        for (bool loop : {true, false}) {
            auto entry = state.SetAnimation(animation.name, loop);
            // The listener holds the skeleton by reference, so the skeleton must stay declared
            // before the state and be destroyed after it.
            entry->AddCompleteListener(
                [&](eng::TrackEntry&) { skeleton.SetSlotsToSetupAttachments(); });
            // The zero step applies the animation before time has passed; the four together
            // advance it by 3.486.
            for (float step : {0.0f, 0.016f, 0.37f, 3.1f}) {
                state.Update(step);
                state.Apply(skeleton);
                skeleton.UpdateWorldTransform();
                eng::DrawSkeleton(list, skeleton, {}, eng::Color::White(), scratch);
            }
        }
    }
    return 0;
}
