/*
 * Draws shapes, backgrounds and an avatar in code and returns each as a sprite on a texture of its
 * own. Each public function describes its picture as a shader, and Paint turns that into pixels.
 * Since Paint averages many samples, the shaders can use hard inside-or-outside tests and still
 * get smooth edges. They capture local values by reference, which holds because Paint has finished
 * calling them before it returns.
 */
#include "app/SampleArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace app {
namespace {

using eng::Color;
using eng::Vec2;

constexpr float kPi = 3.14159265358979f;

// A picture from a shader: `shade` returns the straight-alpha colour at a point (pixel units,
// y down); coverage comes from 4x4 samples per pixel.
using Shader = std::function<Color(Vec2)>;

// Colours are summed weighted by alpha and divided by the alpha sum, so clear samples do not
// darken an edge. With 4 opaque red samples and 12 clear ones the pixel keeps full red, and its
// alpha is 4/16, stored as 64.
std::shared_ptr<eng::Sprite> Paint(int w, int h, const char* name, const Shader& shade) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    // Samples sit at the centres of the sixteen cells, at 0.125, 0.375, 0.625 and
                    // 0.875 of a pixel each way.
                    const Color c =
                        shade({static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4,
                               static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4});
                    r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
                }
            }
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
            // A pixel with no coverage keeps the zeros it was created with, which also avoids
            // dividing by zero.
            if (a > 0) {
                p[0] = static_cast<std::uint8_t>(std::lround(std::clamp(r / a, 0.0f, 1.0f) * 255));
                p[1] = static_cast<std::uint8_t>(std::lround(std::clamp(g / a, 0.0f, 1.0f) * 255));
                p[2] = static_cast<std::uint8_t>(std::lround(std::clamp(b / a, 0.0f, 1.0f) * 255));
            }
            p[3] = static_cast<std::uint8_t>(std::lround(std::clamp(a / 16, 0.0f, 1.0f) * 255));
        }
    }
    auto texture = std::make_shared<eng::Texture>(w, h, std::move(px), name);
    return std::make_shared<eng::Sprite>(texture, eng::RectI{0, 0, w, h}, name);
}

// Signed distance to a rounded box centred at `c` with half sizes `hs`.
float RoundedBox(Vec2 p, Vec2 c, Vec2 hs, float r) {
    // The result is negative inside, zero on the edge and positive outside. With half sizes of 50
    // and a radius of 10, a point 50 to the right of the centre has qx 10 and qy -40, which gives
    // 10 + 0 - 10 = 0.
    const float qx = std::abs(p.x - c.x) - (hs.x - r);
    const float qy = std::abs(p.y - c.y) - (hs.y - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

Color Mix(Color a, Color b, float t) {
    return eng::Lerp(a, b, std::clamp(t, 0.0f, 1.0f));
}

// Even-odd test: each edge crossed by a level ray running right from p flips the answer. An edge
// counts only when its ends lie on different sides of p.y, so level edges drop out before the
// division and a shared corner is not counted twice.
bool InPolygon(Vec2 p, const std::vector<Vec2>& poly) {
    bool in = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
            p.x <
                (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x) {
            in = !in;
        }
    }
    return in;
}

}  // namespace

std::shared_ptr<eng::Sprite> RoundedRect(int width, int height, int radius, Color top,
                                         Color bottom) {
    const Vec2 c{width / 2.0f, height / 2.0f}, hs{width / 2.0f, height / 2.0f};
    auto s = Paint(width, height, "rounded rect", [&](Vec2 p) {
        if (RoundedBox(p, c, hs, static_cast<float>(radius)) > 0) return Color::Clear();
        return Mix(top, bottom, p.y / static_cast<float>(height));
    });
    const float r = static_cast<float>(radius);
    // The corner curves lie within radius pixels of the sides, so slicing there keeps them out of
    // the stretched middle.
    s->SetBorder({r, r, r, r});
    return s;
}

std::shared_ptr<eng::Sprite> RoundedOutline(int width, int height, int radius, int thickness,
                                            Color color) {
    const Vec2 c{width / 2.0f, height / 2.0f}, hs{width / 2.0f, height / 2.0f};
    auto s = Paint(width, height, "rounded outline", [&](Vec2 p) {
        const float d = RoundedBox(p, c, hs, static_cast<float>(radius));
        // The band lies inward from the edge: a thickness of 3 keeps distances above -3 and up to
        // 0, so the outer size stays width by height.
        return d <= 0 && d > -static_cast<float>(thickness) ? color : Color::Clear();
    });
    const float r = static_cast<float>(radius);
    s->SetBorder({r, r, r, r});
    return s;
}

std::shared_ptr<eng::Sprite> Disc(int size, Color from, Color to) {
    const float R = size / 2.0f;
    return Paint(size, size, "disc", [&](Vec2 p) {
        const float dx = p.x - R, dy = p.y - R;
        if (dx * dx + dy * dy > R * R) return Color::Clear();
        // The blend runs from 0 at the top left corner of the square through 0.5 at the centre to
        // 1 at the bottom right.
        Color c = Mix(from, to, (p.x + p.y) / (2.0f * static_cast<float>(size)));
        // A soft highlight at the upper left.
        const float hx = p.x - R * 0.65f, hy = p.y - R * 0.55f;
        // Fades from 1 at the highlight's centre to 0 at 0.7 R away, and the blend below uses at
        // most 35% white.
        const float h = std::max(0.0f, 1 - std::sqrt(hx * hx + hy * hy) / (R * 0.7f));
        return Mix(c, Color::White(), h * 0.35f);
    });
}

std::shared_ptr<eng::Sprite> Ring(int size, float thickness, Color color) {
    const float R = size / 2.0f;
    return Paint(size, size, "ring", [&](Vec2 p) {
        const float d = std::sqrt((p.x - R) * (p.x - R) + (p.y - R) * (p.y - R));
        // The ring grows inward from the sprite's edge; a thickness of R or more fills the whole
        // disc.
        return d <= R && d >= R - thickness ? color : Color::Clear();
    });
}

std::shared_ptr<eng::Sprite> Star(int size, Color color) {
    std::vector<Vec2> poly;
    const float R = size / 2.0f;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, alternating between tips and notches. With y down, -kPi /
        // 2 puts the first tip straight up.
        const float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
        const float r = (i % 2 == 0 ? 0.98f : 0.42f) * R;
        // The lower tips reach less far down than the top one reaches up, so the centre sits a
        // little low, at 1.06 R. That leaves about 0.08 R free above and 0.15 R below.
        poly.push_back({R + r * std::cos(a), R * 1.06f + r * std::sin(a)});
    }
    return Paint(size, size, "star", [&](Vec2 p) {
        if (!InPolygon(p, poly)) return Color::Clear();
        return Mix(color, Color::White(), std::max(0.0f, 0.45f - p.y / static_cast<float>(size)));
    });
}

std::shared_ptr<eng::Sprite> Heart(int size, Color color) {
    const float s = static_cast<float>(size);
    return Paint(size, size, "heart", [&](Vec2 p) {
        // The classic implicit heart curve, y up, fitted into the square.
        const float x = (p.x / s - 0.5f) * 2.6f;
        // Across the square x runs from -1.3 to 1.3 and y from about 1.46 at the top to -1.14 at
        // the bottom, which leaves room for the curve on all sides.
        const float y = (0.56f - p.y / s) * 2.6f;
        const float q = x * x + y * y - 1;
        if (q * q * q - x * x * y * y * y > 0) return Color::Clear();
        return Mix(color, Color::White(), std::max(0.0f, 0.35f - p.y / s * 0.6f));
    });
}

std::shared_ptr<eng::Sprite> CheckMark(int size, Color color) {
    const float s = static_cast<float>(size);
    const Vec2 a{0.22f * s, 0.52f * s}, b{0.43f * s, 0.72f * s}, c{0.8f * s, 0.3f * s};
    const float w = 0.075f * s;
    // Distance from p to the stroke from u to v. Clamping t to the ends rounds the caps and the
    // joint at b; u and v must differ, as the squared length is the divisor.
    const auto segment = [](Vec2 p, Vec2 u, Vec2 v) {
        const Vec2 d = v - u;
        const float t = std::clamp(
            ((p.x - u.x) * d.x + (p.y - u.y) * d.y) / (d.x * d.x + d.y * d.y), 0.0f, 1.0f);
        return (p - (u + d * t)).Length();
    };
    return Paint(size, size, "check", [&](Vec2 p) {
        return std::min(segment(p, a, b), segment(p, b, c)) <= w ? color : Color::Clear();
    });
}

std::shared_ptr<eng::Sprite> Gradient(int width, int height, Color top, Color mid, Color bottom) {
    return Paint(width, height, "gradient", [&](Vec2 p) {
        const float t = p.y / static_cast<float>(height);
        // Both halves reach mid at t = 0.5, so there is no step in the middle.
        return t < 0.5f ? Mix(top, mid, t * 2) : Mix(mid, bottom, (t - 0.5f) * 2);
    });
}

std::shared_ptr<eng::Sprite> Avatar(int size, Color skin, Color hair, Color dress, Color back) {
    const float s = static_cast<float>(size), R = s / 2;
    // The first test that matches decides the colour, so the order is front to back: dress, neck,
    // face, hair, then the backdrop. Moving a test changes what covers what.
    return Paint(size, size, "avatar", [&](Vec2 p) {
        const float dx = p.x - R, dy = p.y - R;
        if (dx * dx + dy * dy > R * R) return Color::Clear();
        const Vec2 head{R, s * 0.4f};
        const float hr = s * 0.17f;
        const float dHead = (p - head).Length();
        // Dress: a trapezoid below the head.
        const float top = s * 0.6f;
        if (p.y > top) {
            const float t = (p.y - top) / (s - top);
            // Half the dress's width grows from 0.12 of the size at the top to 0.42 at the bottom,
            // where the disc test above cuts it round.
            const float half = s * (0.12f + 0.3f * t);
            if (std::abs(p.x - R) < half) return Mix(dress, Color::White(), 0.15f * (1 - t));
        }
        // The neck starts at 0.52 of the size, above the chin at 0.57, so no gap shows between
        // head and dress.
        if (p.y > s * 0.52f && p.y <= top && std::abs(p.x - R) < s * 0.05f) return skin;
        if (dHead <= hr) {
            // The hairline lies a quarter of the head's radius above its centre; the rest of the
            // head is skin.
            if (p.y < head.y - hr * 0.25f) return hair;
            return skin;
        }
        // Hair falling beside the face.
        if (dHead <= hr * 1.3f && p.y < head.y + hr * 0.9f) return hair;
        return Mix(back, Color::White(), 0.25f * (1 - p.y / s));
    });
}

}  // namespace app
