/*
 * Simulates particles in node-local space and draws each as a tinted, rotated quad. Burst and the
 * steady rate both create particles through Emit, which stops at maxParticles. Update ages, moves
 * and removes the existing ones before it emits, so the particles it adds start at age zero.
 * Populate only reads the list and works out colour and scale from each particle's age.
 */
#include "engine/ui/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/Layout.h"

namespace eng {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// A white disc with a soft edge, shared by every emitter without a sprite.
const Texture& SoftDot() {
    // Built on first use and kept for the rest of the program.
    static const std::shared_ptr<Texture> dot = [] {
        constexpr int n = 64;
        std::vector<std::uint8_t> px(n * n * 4, 255);
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                const float dx = (static_cast<float>(x) + 0.5f) / n * 2 - 1;
                const float dy = (static_cast<float>(y) + 0.5f) / n * 2 - 1;
                const float d = std::sqrt(dx * dx + dy * dy);
                // Opaque up to 0.6 of the radius, then falling to zero at the rim. Squaring
                // softens the fall: at 0.8 the value is 0.5 and the alpha about a quarter.
                const float a = std::clamp((1 - d) * 2.5f, 0.0f, 1.0f);
                px[(y * n + x) * 4 + 3] = static_cast<std::uint8_t>(a * a * 255);
            }
        }
        return std::make_shared<Texture>(n, n, std::move(px), "soft dot");
    }();
    return *dot;
}

}  // namespace

ParticleEmitter::ParticleEmitter() {
    raycastTarget = false;
}

void ParticleEmitter::Burst(int count) {
    Emit(count);
}

float ParticleEmitter::Uniform(float a, float b) {
    // An empty or reversed range yields `a` and takes no number from the generator, so changing a
    // range to or from empty shifts the pattern that follows.
    return b > a ? std::uniform_real_distribution<float>(a, b)(random_) : a;
}

void ParticleEmitter::Emit(int count) {
    const RectF r = GetLocalRect(node());
    for (int i = 0; i < count && particles_.size() < maxParticles; ++i) {
        Particle p{};
        if (emitFromRect) {
            p.position = {Uniform(r.x, r.x + r.w), Uniform(r.y, r.y + r.h)};
        }
        const float a = (angle + Uniform(-spread / 2, spread / 2)) * kDegToRad;
        const float v = Uniform(speed.min, speed.max);
        p.velocity = {std::cos(a) * v, std::sin(a) * v};
        // The floor keeps life above zero, as Populate divides by it.
        p.life = std::max(0.01f, Uniform(lifetime.min, lifetime.max));
        // Particles that do not spin stay upright instead of starting at a random angle.
        p.rotation = spin.max != 0 || spin.min != 0 ? Uniform(0.0f, 360.0f) : 0;
        p.spin = Uniform(spin.min, spin.max);
        particles_.push_back(p);
    }
}

void ParticleEmitter::Update() {
    const float dt = unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = p.velocity + gravity * dt;
        p.position = p.position + p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (rate > 0) {
        // Carries the fraction over between frames: a rate of 90 at 60 frames per second owes 1.5,
        // so one particle comes now and two the next time. Those refused by the cap are not owed
        // again.
        emitDebt_ += rate * dt;
        const int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        Emit(n);
    }
}

void ParticleEmitter::Populate(DrawList& list, const UiDrawContext& ctx) {
    if (particles_.empty()) return;
    const Texture* texture = &SoftDot();
    RectF uv{0, 0, 1, 1};
    if (sprite && sprite->texture()) {
        texture = sprite->texture().get();
        uv = sprite->uv();
    }
    // `size` is the height and the width follows the sprite's shape: a 200 by 100 sprite at size
    // 40 is drawn 80 by 40. A sprite of zero height counts as square.
    const float aspect = sprite && sprite->rect().h > 0
                             ? static_cast<float>(sprite->rect().w) / sprite->rect().h
                             : 1.0f;
    for (const Particle& p : particles_) {
        const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
        Color c = Lerp(startColor, endColor, t);
        c = {c.r * color.r, c.g * color.g, c.b * color.b, c.a * color.a * ctx.groupAlpha};
        if (c.a <= 0) continue;
        const float half = size * Lerp(startScale, endScale, t) / 2;
        const Vec2 hx{half * aspect, 0}, hy{0, half};
        // Applied from right to left: the quad turns about its own centre, moves to the particle's
        // position, then goes to the screen.
        const Affine2D m = ctx.toScreen * Affine2D::Translate(p.position.x, p.position.y) *
                           Affine2D::Rotate(p.rotation);
        // Local y points up, so the +y corners take the uv rect's starting v.
        list.AddQuad(texture, {m.Apply({-hx.x, hy.y}), c, {uv.x, uv.y}},
                     {m.Apply({hx.x, hy.y}), c, {uv.x + uv.w, uv.y}},
                     {m.Apply({hx.x, -hy.y}), c, {uv.x + uv.w, uv.y + uv.h}},
                     {m.Apply({-hx.x, -hy.y}), c, {uv.x, uv.y + uv.h}});
    }
}

}  // namespace eng
