#pragma once

#include <memory>
#include <random>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace eng {

// Bursts of sprites (stars, hearts, clouds, sparkles, fireworks) that fly from the node's pivot
// (or from random points of its rect) and live out in node-local space. Lengths are reference
// pixels, angles degrees counter-clockwise from +x (90 is up), times seconds (scaled unless
// `unscaledTime`). Colour and scale go from their start to their end value over each particle's
// life; `color` tints them all. Never a raycast target. Without a sprite a soft round dot is
// drawn. `Reseed` picks another (repeatable) pattern.
class ParticleEmitter : public Graphic {
  public:
    struct Range {
        float min = 0, max = 0;
    };
    std::shared_ptr<Sprite> sprite;
    Range lifetime{0.8f, 1.2f};
    Range speed{200, 400};
    float angle = 90;
    // Full width of the cone the directions are drawn from.
    float spread = 360;
    Vec2 gravity{0, -600};
    // Side of a particle at scale 1.
    float size = 40;
    Range spin{0, 0};
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    float startScale = 1;
    float endScale = 0.3f;
    // Particles per second emitted continuously while enabled (0: bursts only).
    float rate = 0;
    bool emitFromRect = false;
    bool unscaledTime = false;
    std::size_t maxParticles = 2000;

    ParticleEmitter();

    void Burst(int count);
    void Clear() { particles_.clear(); }
    void Reseed(unsigned seed) { random_.seed(seed); }
    std::size_t aliveCount() const { return particles_.size(); }

    void Populate(DrawList& list, const UiDrawContext& context) override;
    bool Raycast(Vec2, const RectF&) const override { return false; }

  protected:
    void Update() override;

  private:
    struct Particle {
        Vec2 position, velocity;
        float age, life, rotation, spin;
    };
    void Emit(int count);
    float Uniform(float a, float b);

    std::vector<Particle> particles_;
    // Particles draw from their own generator: effects never shift the game's random draws,
    // and the same burst always looks the same.
    std::minstd_rand random_{12345};
    float emitDebt_ = 0;
};

}  // namespace eng
