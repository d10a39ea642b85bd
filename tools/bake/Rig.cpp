/*
 * Turns a JSON description of bones and slots into a skeleton, then poses it, exports it as a rig
 * and draws pieces on it. Parse derives each bone's world transform from its parent's, and Posed
 * repeats that walk with the animation's changes mixed in. Pieces find their bone through their
 * slot's name, and the slot's index in the list is also its depth when drawn. Rig coordinates have
 * y pointing up while Cairo's points down, so the drawing code scales y by a negative factor.
 */
#include "tools/bake/Rig.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace bake {

Affine Affine::operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine Affine::Local(double x, double y, double rotationDeg, double sx, double sy) {
    // A point is scaled, then rotated, then moved. With a rotation of 90 and sx = 2, (1, 0) is
    // stretched to (2, 0) and turned to (0, 2) before x and y are added.
    const double r = rotationDeg * M_PI / 180, cs = std::cos(r), sn = std::sin(r);
    return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
}

Skeleton Skeleton::Parse(const nlohmann::json& j, const std::string& source) {
    auto fail = [&](const std::string& what) { throw std::runtime_error(source + ": " + what); };
    Skeleton s;
    s.id = j.value("id", 0);
    if (!j.contains("bones") || !j["bones"].is_array()) fail("\"bones\" is missing");
    for (const auto& b : j["bones"]) {
        Bone bone;
        bone.name = b.at("name").get<std::string>();
        if (b.contains("parent")) {
            const std::string parent = b["parent"].get<std::string>();
            // The search covers just the bones read so far, so a bone naming itself as parent is
            // rejected too. A parent's index is thus lower than its child's, which the world
            // transforms here and in Posed depend on.
            auto it = std::find_if(s.bones.begin(), s.bones.end(),
                                   [&](const Bone& x) { return x.name == parent; });
            if (it == s.bones.end())
                fail("bone \"" + bone.name + "\" names parent \"" + parent +
                     "\" before it is listed");
            bone.parent = static_cast<int>(it - s.bones.begin());
        }
        bone.x = b.value("x", 0.0);
        bone.y = b.value("y", 0.0);
        bone.rotation = b.value("rotation", 0.0);
        bone.scaleX = b.value("scaleX", 1.0);
        bone.scaleY = b.value("scaleY", 1.0);
        const Affine local = Affine::Local(bone.x, bone.y, bone.rotation, bone.scaleX, bone.scaleY);
        bone.world = bone.parent < 0 ? local : s.bones[bone.parent].world * local;
        s.bones.push_back(bone);
    }
    for (const auto& sl : j.at("slots")) {
        Slot slot{sl.at("name").get<std::string>(), -1};
        const std::string bone = sl.at("bone").get<std::string>();
        for (std::size_t i = 0; i < s.bones.size(); ++i)
            if (s.bones[i].name == bone) slot.bone = static_cast<int>(i);
        if (slot.bone < 0) fail("slot \"" + slot.name + "\" is on unknown bone \"" + bone + "\"");
        s.slots.push_back(slot);
    }
    // nlohmann::json iterates an object by sorted key, so `body` comes out in alphabetical order
    // of slot names, not in file order. Drawing order comes from `slots` instead.
    for (const auto& [slot, part] : j.at("body").items()) {
        if (s.SlotIndex(slot) < 0) fail("body part on unknown slot \"" + slot + "\"");
        s.body.push_back({slot, part.at("shape").get<std::string>(), part.at("x").get<double>(),
                          part.at("y").get<double>(), part.at("width").get<double>(),
                          part.at("height").get<double>()});
    }
    s.skin = Rgba::Hex(j.value("skin", std::string("f6d5c0")));
    s.animations = j.value("animations", nlohmann::json::object());
    return s;
}

int Skeleton::SlotIndex(const std::string& name) const {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == name) return static_cast<int>(i);
    return -1;
}

namespace {

// The value of a timeline at `time`: its first key before the first, its last after the last.
std::pair<double, double> Sample(const nlohmann::json& keys, double time, const char* a,
                                 const char* b) {
    if (!keys.is_array() || keys.empty()) return {0, 0};
    auto at = [&](const nlohmann::json& k) {
        return std::pair{k.value(a, 0.0), b ? k.value(b, 0.0) : 0.0};
    };
    if (time <= keys.front().value("time", 0.0)) return at(keys.front());
    // Keys must be in rising time. With values 0 at 0 s and 20 at 0.5 s, time 0.2 gives u = 0.4
    // and the value 8. Two keys at the same time make a step: that very time takes the first, and
    // later times start from the second.
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const double t0 = keys[i - 1].value("time", 0.0), t1 = keys[i].value("time", 0.0);
        if (time <= t1) {
            const double u = t1 > t0 ? (time - t0) / (t1 - t0) : 1;
            const auto [x0, y0] = at(keys[i - 1]);
            const auto [x1, y1] = at(keys[i]);
            return {x0 + (x1 - x0) * u, y0 + (y1 - y0) * u};
        }
    }
    return at(keys.back());
}

}  // namespace

Skeleton Posed(const Skeleton& s, const std::string& name, double time) {
    // Works on a copy whose setup fields stay as they were; just `world` takes the pose. RigJson
    // on the result would still write the setup positions.
    Skeleton out = s;
    const nlohmann::json bones = s.animations.contains(name)
                                     ? s.animations[name].value("bones", nlohmann::json::object())
                                     : nlohmann::json::object();
    for (Skeleton::Bone& b : out.bones) {
        double x = b.x, y = b.y, rot = b.rotation, sx = b.scaleX, sy = b.scaleY;
        if (bones.contains(b.name)) {
            const auto& ch = bones[b.name];
            if (ch.contains("rotate")) rot += Sample(ch["rotate"], time, "value", nullptr).first;
            if (ch.contains("translate")) {
                const auto [dx, dy] = Sample(ch["translate"], time, "x", "y");
                x += dx, y += dy;
            }
            if (ch.contains("scale")) {
                const auto [fx, fy] = Sample(ch["scale"], time, "x", "y");
                sx *= fx, sy *= fy;
            }
        }
        const Affine local = Affine::Local(x, y, rot, sx, sy);
        b.world = b.parent < 0 ? local : out.bones[b.parent].world * local;
    }
    return out;
}

nlohmann::json RigJson(const Skeleton& s, const std::vector<Piece>& pieces,
                       const std::string& folder, bool allSlots, bool animations) {
    nlohmann::json rig;
    rig["bones"] = nlohmann::json::array();
    for (const auto& b : s.bones) {
        nlohmann::json jb{{"name", b.name}};
        if (b.parent >= 0) {
            jb["parent"] = s.bones[b.parent].name;
            jb["x"] = b.x;
            jb["y"] = b.y;
            if (b.rotation != 0) jb["rotation"] = b.rotation;
        }
        rig["bones"].push_back(jb);
    }
    // Pointers into `pieces`, used within this call. A rig holds one piece per slot: when two
    // pieces name the same slot, the later one wins.
    std::vector<const Piece*> bySlot(s.slots.size(), nullptr);
    for (const Piece& p : pieces) {
        const int i = s.SlotIndex(p.slot);
        if (i < 0) throw std::runtime_error("a piece names unknown slot \"" + p.slot + "\"");
        bySlot[i] = &p;
    }
    rig["slots"] = nlohmann::json::array();
    rig["skin"] = nlohmann::json::object();
    for (std::size_t i = 0; i < s.slots.size(); ++i) {
        const Piece* p = bySlot[i];
        if (!p && !allSlots) continue;
        nlohmann::json js{{"name", s.slots[i].name}, {"bone", s.bones[s.slots[i].bone].name}};
        if (p) {
            js["attachment"] = p->slot;
            rig["skin"][p->slot][p->slot] = {
                {"type", "region"},  {"picture", folder + "/" + p->slot + ".png"},
                {"x", p->x},         {"y", p->y},
                {"width", p->width}, {"height", p->height}};
        }
        rig["slots"].push_back(js);
    }
    rig["animations"] = animations ? s.animations : nlohmann::json::object();
    return rig;
}

std::vector<std::uint8_t> PiecePng(const Piece& p) {
    // Rounding up keeps a fractional edge inside the picture: a width of 50.3 at resolution 2
    // gives 101 pixels. The minimum of 1 keeps a piece of zero size from asking for an empty
    // canvas.
    const int w = std::max(1, static_cast<int>(std::ceil(p.width * p.resolution)));
    const int h = std::max(1, static_cast<int>(std::ceil(p.height * p.resolution)));
    Canvas canvas(w, h);
    cairo_translate(canvas.cr(), w / 2.0, h / 2.0);
    cairo_scale(canvas.cr(), p.resolution, -p.resolution);
    p.draw(canvas.cr());
    return canvas.Png();
}

void ComposeInto(cairo_t* cr, const Skeleton& s, const std::vector<Piece>& pieces, double left,
                 double top, double width, double height, double margin, std::size_t fitFirst) {
    struct Placed {
        int order;
        const Piece* piece;
        Affine m;
    };
    std::vector<Placed> placed;
    // The limits start inside out, so the first corner sets all four. At least one of the first
    // `fitFirst` pieces must be on a known slot, or they stay that way and the scale below has no
    // meaning.
    double x0 = std::numeric_limits<double>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        const int slot = s.SlotIndex(p.slot);
        if (slot < 0) continue;
        const Affine m = s.bones[s.slots[slot].bone].world * Affine::Local(p.x, p.y, 0, 1, 1);
        placed.push_back({slot, &p, m});
        if (i >= fitFirst) continue;
        for (double cx : {-0.5, 0.5})
            for (double cy : {-0.5, 0.5}) {
                const double lx = cx * p.width, ly = cy * p.height;
                const double wx = m.a * lx + m.c * ly + m.tx, wy = m.b * lx + m.d * ly + m.ty;
                x0 = std::min(x0, wx), x1 = std::max(x1, wx), y0 = std::min(y0, wy),
                y1 = std::max(y1, wy);
            }
    }
    if (placed.empty()) return;
    // Stable, so pieces sharing a slot keep the order they were passed in.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.order < b.order; });
    // The tighter side decides. For a 200 x 100 box with margin 10 and pieces spanning 90 x 160,
    // this is min(180 / 90, 80 / 160) = 0.5.
    const double k = std::min((width - 2 * margin) / (x1 - x0), (height - 2 * margin) / (y1 - y0));
    for (const Placed& pl : placed) {
        cairo_save(cr);
        // Cairo applies the last call first: a point goes from piece to rig by `m`, is centred on
        // the fitted bounds, scaled with y flipped, and moved to the middle of the box. The calls
        // can't be reordered without changing the result.
        cairo_translate(cr, left + width / 2.0, top + height / 2.0);
        cairo_scale(cr, k, -k);
        cairo_translate(cr, -(x0 + x1) / 2, -(y0 + y1) / 2);
        cairo_matrix_t m{pl.m.a, pl.m.b, pl.m.c, pl.m.d, pl.m.tx, pl.m.ty};
        cairo_transform(cr, &m);
        pl.piece->draw(cr);
        cairo_restore(cr);
    }
}

std::vector<std::uint8_t> ComposePng(const Skeleton& s, const std::vector<Piece>& pieces, int width,
                                     int height, double margin) {
    Canvas canvas(width, height);
    ComposeInto(canvas.cr(), s, pieces, 0, 0, width, height, margin, pieces.size());
    return canvas.Png();
}

}  // namespace bake
