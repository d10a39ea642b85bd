/*
 * Hands out pooled tween slots, runs the per-frame pass over them and answers bulk requests by
 * target. Allocate takes a slot and lists it in `active_`, Create fills it, and Advance, called
 * from the World's frame hook, moves it inline or through Step. Killing a top-level slot only
 * marks it; the pass then drops it from `active_`, queues it in `dead_` and recycles it at the
 * end. Recycling raises the slot's generation, so ids handed out earlier no longer resolve. One
 * file-wide pointer names the current manager, so it must be destroyed before another World can
 * get its own.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/tween/detail/EaseCurves.h"

namespace eng {

using detail::kNoSlot;
using detail::SlotState;

namespace {
TweenManager* g_current = nullptr;
// Each manager takes a fresh serial, so an id from an earlier manager fails in Resolve even when
// its index and generation happen to match.
std::uint32_t g_nextSerial = 1;

// A plain tween looping forever without a step callback: nothing can see its loop ends, so the
// per-frame loop wraps `u` (seconds past the current loop's start, at least one loop) and the
// loop counter itself. Returns the position in the new loop, or -1 when the tween must walk
// through its loop ends in Step.
float Wrapped(detail::TweenClock& c, float u) {
    // Written as a negated comparison so that a NaN duration is turned away along with zero.
    if ((c.flags & (detail::kForever | detail::kOnStep)) != detail::kForever || !(c.duration > 0)) {
        return -1;
    }
    // With a duration of 0.5 and `u` at 1.3, `whole` is 2, the position becomes 0.3 and the loop
    // counter rises by 2.
    const float whole = std::floor(u / c.duration);
    if (whole > detail::kMaxLoopsPerStep) return -1;
    u -= whole * c.duration;
    // Rounding in the subtraction can leave `u` just outside the loop. Nothing in the clock has
    // changed yet, so Step can still take over from the same state.
    if (!(u >= 0 && u < c.duration)) return -1;
    c.loop += static_cast<int>(whole);
    // Bounds the counter for endless tweens. Yoyo reads its lowest bit, so the direction survives
    // the wrap only while kLoopWrap is even.
    if (c.loop >= detail::kLoopWrap) c.loop -= detail::kLoopWrap;
    return u;
}
}  // namespace

// Owns the manager of a World from the scene root, so the manager dies with the World.
class TweenHost final : public Component {
  public:
    // The manager's constructor is private and this class is its friend, so it calls `new` itself;
    // std::make_unique could not reach it.
    TweenHost() : manager(new TweenManager(world())) {}
    std::unique_ptr<TweenManager> manager;
};

TweenManager& TweenManager::Of(World& world) {
    if (g_current && g_current->world_ == &world) return *g_current;
    if (g_current) throw std::logic_error("TweenManager: another World's tweens are still alive.");
    // Adding the component runs the manager's constructor, which sets `g_current`, so later calls
    // return at the first test.
    return *world.Root().AddComponent<TweenHost>().manager;
}

TweenManager& TweenManager::For(const Object& target) {
    if (const auto* node = dynamic_cast<const Node*>(&target)) return Of(node->world());
    if (const auto* component = dynamic_cast<const Component*>(&target)) {
        return Of(component->world());
    }
    World* world = World::Current();
    if (!world) throw std::logic_error("TweenManager: no World exists to tween in");
    return Of(*world);
}

TweenManager* TweenManager::Current() {
    return g_current;
}

TweenManager::TweenManager(World& world) : world_(&world), serial_(g_nextSerial++) {
    g_current = this;
    // The hook captures `this`, so the destructor has to remove it before the manager goes away.
    hook_ = world.AddHook(FramePhase::Tweens, [this] {
        Advance(world_->clock().deltaTime, world_->clock().unscaledDeltaTime);
    });
}

TweenManager::~TweenManager() {
    world_->RemoveHook(hook_);
    if (g_current == this) g_current = nullptr;
}

std::uint32_t TweenManager::Allocate(bool sequence) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        // Chunks are added, not resized, so references into slots stay valid. With one chunk and
        // `used_` at 256, a second chunk is made and index 256 is its first slot.
        if (used_ == chunks_.size() * kChunkSize) chunks_.push_back(std::make_unique<Chunk>());
        index = used_++;
    }
    detail::TweenClock& c = Clock(index);
    c.state = SlotState::Playing;
    c.flags = detail::kAutoKill | (sequence ? detail::kSequenceSlot : 0);
    // This may reallocate `active_` while Advance is walking it, which is why that loop uses
    // indices and not iterators.
    active_.push_back(index);
    return index;
}

void TweenManager::Recycle(std::uint32_t index) {
    detail::TweenCold& c = Cold(index);
    // A sequence's children are freed here, with it. Keep drops nested entries without queueing
    // them, so they do not reach Recycle through `dead_` as well.
    for (const auto& item : c.items) {
        if (item.child != kNoSlot) Recycle(item.child);
    }
    const Slot s = Get(index);
    // Saved before the timing record is reset and written back one higher; a plain reset would let
    // old ids match the slot's next user.
    const std::uint32_t generation = s.t.generation + 1;
    s.c = detail::TweenClock{};
    s.v = detail::TweenTarget{};
    s.t = detail::TweenTiming{};
    s.t.generation = generation;
    // Clearing the callbacks and the setter releases whatever they captured. The two vectors are
    // cleared but not replaced, so the next user can reuse their storage.
    c.owner = nullptr;
    c.onComplete = nullptr;
    c.onStepComplete = nullptr;
    c.setter = std::monostate{};
    c.linkLife.reset();
    c.link = nullptr;
    c.items.clear();
    c.order.clear();
    free_.push_back(index);
}

detail::TweenId TweenManager::IdOf(std::uint32_t index) {
    return {serial_, index, Timing(index).generation};
}

std::uint32_t TweenManager::Resolve(const detail::TweenId& id) {
    // The range test must come before the generation is read, since a foreign index could lie
    // beyond the last chunk.
    if (id.manager != serial_ || id.index >= used_) return kNoSlot;
    if (Timing(id.index).generation != id.generation) return kNoSlot;
    const detail::TweenClock& c = Clock(id.index);
    if (c.state == SlotState::Free || c.state == SlotState::Killed) return kNoSlot;
    // A nested slot is killed by this flag and not by its state, so it has to be tested
    // separately.
    if (c.flags & detail::kDisabled) return kNoSlot;
    return id.index;
}

Tween TweenManager::Create(const TweenRequest& request, detail::ValueSetter setter) {
    // Tested before Allocate, so the throw leaves no half-filled slot behind.
    if (!request.apply)
        throw std::invalid_argument("TweenManager.Create: the request has no apply function");
    const std::uint32_t index = Allocate(false);
    const Slot s = Get(index);
    detail::TweenCold& cold = Cold(index);
    s.c.duration = request.seconds > 0 ? request.seconds : 0;  // NaN counts as 0 too
    s.c.rate = s.c.duration > 0 ? 1 / s.c.duration : 0;
    s.v.target = request.target;
    s.v.apply = request.apply;
    s.v.from = request.from;
    s.v.to = request.to;
    s.t.capture = request.capture;
    if (request.owner) {
        cold.owner = request.owner;
        // The token tells when the owner has died without touching the owner. The raw pointer
        // beside it is only compared by address in this file.
        s.t.life = Handle<const Object>(request.owner).lifeToken();
        s.c.flags |= detail::kHasOwner;
    }
    if (!std::holds_alternative<std::monostate>(setter)) {
        cold.setter = std::move(setter);
        s.v.target = &cold.setter;
    }
    return Tween(IdOf(index));
}

Sequence TweenManager::CreateSequence() {
    return Sequence(IdOf(Allocate(true)));
}

void TweenManager::Advance(float delta, float unscaledDelta) {
    // One pass steps the playing tweens and packs the list: entries that were nested into a
    // sequence or recycled with one leave it, killed ones are recycled after the pass (so
    // nothing a callback can reach is freed while it runs).
    constexpr std::uint16_t kPlain = detail::kStarted | detail::kCaptured;
    // Compared with kPlain, this mask demands that the tween is started and captured and that the
    // other four flags are clear.
    constexpr std::uint16_t kFast =
        kPlain | detail::kSequenceSlot | detail::kNested | detail::kDelaying | detail::kLinked;
    // While no object has died since the last check, no target can be gone.
    const std::uint64_t deaths = lastDeaths_;
    // Taken at the start of the pass, so a death during the pass differs from the stored count
    // both for the remaining entries now and for all entries next frame.
    lastDeaths_ = Object::DeathCount();
    std::size_t kept = 0;
    const std::size_t n = active_.size();  // tweens made by callbacks wait for the next frame
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t index = active_[i];
        Chunk& chunk = *chunks_[index / kChunkSize];
        detail::TweenClock& c = chunk.clock[index % kChunkSize];
        if (c.state == SlotState::Playing && !(c.flags & detail::kNested)) {
            const detail::TweenTarget& v = chunk.target[index % kChunkSize];
            const float dt = (c.flags & detail::kUnscaled) ? unscaledDelta : delta;
            float u = c.position + dt;
            if ((c.flags & detail::kHasOwner) && Object::DeathCount() != deaths &&
                chunk.timing[index % kChunkSize].life.expired()) {
                c.state = SlotState::Killed;
            } else if ((c.flags & kFast) == kPlain && c.position >= 0 &&
                       (u < c.duration || (u = Wrapped(c, u)) >= 0)) {
                // The common case, inline: a plain tween playing inside its current loop.
                // Branch-free reversal: the loop parity of neighbouring tweens is unpredictable.
                float t = u * c.rate;
                const bool back = (c.flags & detail::kYoyo) && (c.loop & 1);
                // At t = 0.25 a reversed loop adds 1 - 0.5 and gives 0.75; a forward loop adds 0.
                t += static_cast<float>(back) * (1 - 2 * t);
                v.apply(v.target, v.from, v.to, detail::EvaluateInline(c.ease, t));
                c.position = u;
                active_[kept++] = index;
                continue;
            } else if ((c.flags & detail::kLinked) && LinkGone(index)) {
                c.state = SlotState::Killed;
            } else {
                Step(index, dt);
            }
        }
        // `kept` never exceeds `i`, so packing in place cannot overwrite an entry that is still to
        // be read.
        if (Keep(index)) active_[kept++] = index;
    }
    // Tweens made during the pass are not stepped, but a callback may already have nested or
    // killed them, so they are filtered too.
    for (std::size_t i = n; i < active_.size(); ++i) {
        if (Keep(active_[i])) active_[kept++] = active_[i];
    }
    active_.resize(kept);
    for (std::uint32_t index : dead_) Recycle(index);
    dead_.clear();
}

bool TweenManager::Keep(std::uint32_t index) {
    const detail::TweenClock& c = Clock(index);
    if ((c.flags & detail::kNested) || c.state == SlotState::Free) return false;
    if (c.state != SlotState::Killed) return true;
    dead_.push_back(index);
    return false;
}

bool TweenManager::LinkGone(std::uint32_t index) const {
    const detail::TweenCold& c = Cold(index);
    // The expiry test comes first, so a dead link is not dereferenced.
    return c.linkLife.expired() || !c.link->activeInHierarchy();
}

int TweenManager::KillTweensOf(const Object& target, bool complete) {
    int found = 0;
    const std::uint32_t used = used_;  // not the tweens that completion callbacks make
    // Scans the pool and not `active_`, because nested tweens leave that list and must be found as
    // well.
    for (std::uint32_t i = 0; i < used; ++i) {
        const detail::TweenClock& c = Clock(i);
        if (c.state == SlotState::Free || c.state == SlotState::Killed) continue;
        if ((c.flags & detail::kDisabled) || Cold(i).owner != &target) continue;
        KillSlot(i, complete);
        ++found;
    }
    return found;
}

int TweenManager::PauseTweensOf(const Object& target) {
    int found = 0;
    for (std::uint32_t index : active_) {
        detail::TweenClock& c = Clock(index);
        if ((c.flags & detail::kNested) || Cold(index).owner != &target) continue;
        // Only slots that change are counted: with two playing and one already paused, the result
        // is 2.
        if (c.state == SlotState::Playing) {
            c.state = SlotState::Paused;
            ++found;
        }
    }
    return found;
}

int TweenManager::PlayTweensOf(const Object& target) {
    int found = 0;
    for (std::uint32_t index : active_) {
        detail::TweenClock& c = Clock(index);
        if ((c.flags & detail::kNested) || Cold(index).owner != &target) continue;
        // Only paused slots resume; a completed one that was kept is not restarted.
        if (c.state == SlotState::Paused) {
            c.state = SlotState::Playing;
            ++found;
        }
    }
    return found;
}

void TweenManager::KillAll() {
    for (std::uint32_t index : active_) {
        detail::TweenClock& c = Clock(index);
        // No callback runs here, so the list cannot change under the loop. The slots themselves
        // are freed by a pass of Advance.
        if (!(c.flags & detail::kNested) && c.state != SlotState::Free) c.state = SlotState::Killed;
    }
}

std::size_t TweenManager::ActiveCount() const {
    // Killed and newly nested entries stay in `active_` until a pass packs it, so its size would
    // count too many.
    return static_cast<std::size_t>(
        std::count_if(active_.begin(), active_.end(), [this](std::uint32_t index) {
            const detail::TweenClock& c = Clock(index);
            return !(c.flags & detail::kNested) && c.state != SlotState::Free &&
                   c.state != SlotState::Killed;
        }));
}

int KillTweensOf(const Object& target, bool complete) {
    // Uses Current and not For, so asking about a target does not create a manager.
    TweenManager* m = TweenManager::Current();
    return m ? m->KillTweensOf(target, complete) : 0;
}

int PauseTweensOf(const Object& target) {
    TweenManager* m = TweenManager::Current();
    return m ? m->PauseTweensOf(target) : 0;
}

int PlayTweensOf(const Object& target) {
    TweenManager* m = TweenManager::Current();
    return m ? m->PlayTweensOf(target) : 0;
}

}  // namespace eng
