#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRequest.h"
#include "engine/tween/detail/TweenSlot.h"

namespace eng {

class Object;
class World;
namespace detail {
struct TweenAccess;
}

// The tweens of one World: a pool of tween records, advanced once per frame in the World's
// Tweens phase by its scaled or unscaled delta (World.h).
//
// One manager per World, created on first use by Of(world) (the shortcuts and NewSequence call
// it) and destroyed with the World: it lives as a component on the scene root. Records are
// pooled in fixed chunks that never move, so advancing allocates nothing, and callbacks may
// create, kill or complete tweens while the manager advances: new tweens first advance in the
// next frame, killed ones are recycled after the pass.
//
// Everything runs on the main thread. Callbacks run behind the exception barrier.
class TweenManager {
  public:
    // The manager of `world`, created when it has none.
    static TweenManager& Of(World& world);
    // The manager of the World `target` lives in (a node's or component's; otherwise the
    // current World's). Throws std::logic_error when there is no World.
    static TweenManager& For(const Object& target);
    // The manager of the current World; null when none exists yet.
    static TweenManager* Current();

    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // A playing tween; `request.seconds` below 0 counts as 0. A setter (from DOValue) is stored
    // with the record and handed to `request.apply` as its target.
    Tween Create(const TweenRequest& request, detail::ValueSetter setter = {});
    Sequence CreateSequence();

    // One frame: advances every playing top-level tween by `delta` (scaled seconds) or
    // `unscaledDelta`. The World's Tweens hook calls it; benchmarks may call it directly.
    void Advance(float delta, float unscaledDelta);

    // Tweens and sequences whose target is `target`; nested ones are made skipped by their
    // sequence. Returns how many were found. A node's tweens are those made on the node (move,
    // scale, rotate, size); a widget's colour or fade tweens belong to the widget.
    int KillTweensOf(const Object& target, bool complete = false);
    int PauseTweensOf(const Object& target);
    int PlayTweensOf(const Object& target);
    // Kills every top-level tween and sequence, without callbacks.
    void KillAll();

    // Top-level tweens and sequences that are active (not killed).
    std::size_t ActiveCount() const;

  private:
    friend struct detail::TweenAccess;
    friend class TweenHost;

    static constexpr std::uint32_t kChunkSize = 256;
    struct Chunk {
        std::array<detail::TweenClock, kChunkSize> clock;
        std::array<detail::TweenTarget, kChunkSize> target;
        std::array<detail::TweenTiming, kChunkSize> timing;
        std::array<detail::TweenCold, kChunkSize> cold;
    };
    using Slot = detail::TweenSlotRef;

    explicit TweenManager(World& world);

    detail::TweenClock& Clock(std::uint32_t i) const {
        return chunks_[i / kChunkSize]->clock[i % kChunkSize];
    }
    detail::TweenTiming& Timing(std::uint32_t i) const {
        return chunks_[i / kChunkSize]->timing[i % kChunkSize];
    }
    detail::TweenCold& Cold(std::uint32_t i) const {
        return chunks_[i / kChunkSize]->cold[i % kChunkSize];
    }
    Slot Get(std::uint32_t i) const {
        Chunk& chunk = *chunks_[i / kChunkSize];
        const std::uint32_t k = i % kChunkSize;
        return {chunk.clock[k], chunk.target[k], chunk.timing[k]};
    }
    std::uint32_t Allocate(bool sequence);
    void Recycle(std::uint32_t index);
    detail::TweenId IdOf(std::uint32_t index);
    // The live slot a handle names, or kNoSlot.
    std::uint32_t Resolve(const detail::TweenId& id);
    // Whether an entry stays in the active list; killed ones are queued for recycling.
    bool Keep(std::uint32_t index);

    // --- playback (TweenPlayback.cpp) ---
    void Step(std::uint32_t index, float dt);
    void Start(std::uint32_t index);
    float Layout(std::uint32_t index, bool lock);
    void WalkTo(std::uint32_t index, int loop, float position, bool fire);
    void Segment(std::uint32_t index, int loop, float from, float to, bool fire);
    void RenderTween(const Slot& s, int loop, float position);
    void TimelineMove(std::uint32_t index, float from, float to, bool fire, bool inclusive);
    float NextEvent(std::uint32_t index, float after, bool inclusive);
    void ChildSeek(std::uint32_t index, float local, bool fire, bool backward);
    void CompleteSlot(std::uint32_t index);
    void KillSlot(std::uint32_t index, bool complete);
    void FireOwn(std::uint32_t index, std::uint16_t flag,
                 std::function<void()> detail::TweenCold::*which, const char* what);
    void FireStep(std::uint32_t index);
    void FireComplete(std::uint32_t index);
    bool Aborted() const;
    bool Walking(std::uint32_t root) const;
    bool LinkGone(std::uint32_t index) const;

    World* world_;
    std::uint32_t serial_;
    std::uint64_t hook_ = 0;
    std::uint64_t lastDeaths_ = 0;  // Object::DeathCount() when the last pass began
    std::vector<std::unique_ptr<Chunk>> chunks_;
    std::uint32_t used_ = 0;  // slots handed out so far (free ones included)
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> active_;   // top-level slots, in creation order
    std::vector<std::uint32_t> dead_;     // killed in this pass, recycled after it
    std::vector<std::uint32_t> walking_;  // roots being advanced (callbacks may nest them)
};

// KillTweensOf, PauseTweensOf and PlayTweensOf of the current World's manager (0 when it has
// none yet).
int KillTweensOf(const Object& target, bool complete = false);
int PauseTweensOf(const Object& target);
int PlayTweensOf(const Object& target);

}  // namespace eng
