#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"

namespace eng {

using detail::kNoSlot;
using detail::SlotState;

namespace {
TweenManager* g_current = nullptr;
std::uint32_t g_nextSerial = 1;
}  // namespace

// Owns the manager of a World from the scene root, so the manager dies with the World.
class TweenHost final : public Component {
  public:
    TweenHost() : manager(new TweenManager(world())) {}
    std::unique_ptr<TweenManager> manager;
};

TweenManager& TweenManager::Of(World& world) {
    if (g_current && g_current->world_ == &world) return *g_current;
    if (g_current) throw std::logic_error("TweenManager: another World's tweens are still alive.");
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
        if (used_ == chunks_.size() * kChunkSize) chunks_.push_back(std::make_unique<Chunk>());
        index = used_++;
    }
    detail::TweenSlot& s = Hot(index);
    s.state = SlotState::Playing;
    s.flags = detail::kAutoKill | (sequence ? detail::kSequenceSlot : 0);
    active_.push_back(index);
    return index;
}

void TweenManager::Recycle(std::uint32_t index) {
    detail::TweenCold& c = Cold(index);
    for (const auto& item : c.items) {
        if (item.child != kNoSlot) Recycle(item.child);
    }
    detail::TweenSlot& s = Hot(index);
    const std::uint32_t generation = s.generation + 1;
    s = detail::TweenSlot{};
    s.generation = generation;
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
    return {serial_, index, Hot(index).generation};
}

std::uint32_t TweenManager::Resolve(const detail::TweenId& id) {
    if (id.manager != serial_ || id.index >= used_) return kNoSlot;
    const detail::TweenSlot& s = Hot(id.index);
    if (s.generation != id.generation) return kNoSlot;
    if (s.state == SlotState::Free || s.state == SlotState::Killed) return kNoSlot;
    if (s.flags & detail::kDisabled) return kNoSlot;
    return id.index;
}

Tween TweenManager::Create(const TweenSpec& spec, detail::ValueSetter setter) {
    if (!spec.apply)
        throw std::invalid_argument("TweenManager.Create: the spec has no apply function");
    const std::uint32_t index = Allocate(false);
    detail::TweenSlot& s = Hot(index);
    detail::TweenCold& c = Cold(index);
    s.duration = spec.seconds > 0 ? spec.seconds : 0;  // NaN counts as 0 too
    s.target = spec.target;
    s.capture = spec.capture;
    s.apply = spec.apply;
    s.from = spec.from;
    s.to = spec.to;
    if (spec.owner) {
        c.owner = spec.owner;
        s.life = Handle<const Object>(spec.owner).lifeToken();
        s.flags |= detail::kHasOwner;
    }
    if (!std::holds_alternative<std::monostate>(setter)) {
        c.setter = std::move(setter);
        s.target = &c.setter;
    }
    return Tween(IdOf(index));
}

Sequence TweenManager::CreateSequence() {
    return Sequence(IdOf(Allocate(true)));
}

void TweenManager::Advance(float delta, float unscaledDelta) {
    const std::size_t n = active_.size();  // tweens made by callbacks wait for the next frame
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t index = active_[i];
        detail::TweenSlot& s = Hot(index);
        if (s.state != SlotState::Playing || s.parent != kNoSlot) continue;
        if (((s.flags & detail::kHasOwner) && s.life.expired()) ||
            ((s.flags & detail::kLinked) && LinkGone(index))) {
            s.state = SlotState::Killed;
            continue;
        }
        Step(index, (s.flags & detail::kUnscaled) ? unscaledDelta : delta);
    }
    Compact();
}

void TweenManager::Compact() {
    std::erase_if(active_, [this](std::uint32_t index) {
        detail::TweenSlot& s = Hot(index);
        if (s.parent != kNoSlot || s.state == SlotState::Free) return true;
        if (s.state != SlotState::Killed) return false;
        Recycle(index);
        return true;
    });
}

bool TweenManager::LinkGone(std::uint32_t index) {
    const detail::TweenCold& c = Cold(index);
    return c.linkLife.expired() || !c.link->activeInHierarchy();
}

int TweenManager::KillTweensOf(const Object& target, bool complete) {
    int found = 0;
    const std::uint32_t used = used_;  // not the tweens that completion callbacks make
    for (std::uint32_t i = 0; i < used; ++i) {
        const detail::TweenSlot& s = Hot(i);
        if (s.state == SlotState::Free || s.state == SlotState::Killed) continue;
        if ((s.flags & detail::kDisabled) || Cold(i).owner != &target) continue;
        KillSlot(i, complete);
        ++found;
    }
    return found;
}

int TweenManager::PauseTweensOf(const Object& target) {
    int found = 0;
    for (std::uint32_t index : active_) {
        detail::TweenSlot& s = Hot(index);
        if (s.parent != kNoSlot || Cold(index).owner != &target) continue;
        if (s.state == SlotState::Playing) {
            s.state = SlotState::Paused;
            ++found;
        }
    }
    return found;
}

int TweenManager::PlayTweensOf(const Object& target) {
    int found = 0;
    for (std::uint32_t index : active_) {
        detail::TweenSlot& s = Hot(index);
        if (s.parent != kNoSlot || Cold(index).owner != &target) continue;
        if (s.state == SlotState::Paused) {
            s.state = SlotState::Playing;
            ++found;
        }
    }
    return found;
}

void TweenManager::KillAll() {
    for (std::uint32_t index : active_) {
        detail::TweenSlot& s = Hot(index);
        if (s.parent == kNoSlot && s.state != SlotState::Free) s.state = SlotState::Killed;
    }
}

std::size_t TweenManager::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(active_.begin(), active_.end(), [this](std::uint32_t index) {
            const detail::TweenSlot& s = chunks_[index / kChunkSize]->hot[index % kChunkSize];
            return s.parent == kNoSlot && s.state != SlotState::Free &&
                   s.state != SlotState::Killed;
        }));
}

int KillTweensOf(const Object& target, bool complete) {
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
