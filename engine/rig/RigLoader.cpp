/*
 * Turns the JSON text of a rig into a RigData, keeping whatever part of it is usable. Text that
 * does not parse, or has no object at the top, gives null; below that level a bad entry is logged
 * with its field path and dropped or given a default, and reading goes on. One Reader serves one
 * file: it fills rig_ together with the name tables bones_ and slots_, which later sections use to
 * turn names into indices. Both kinds of timeline pass through one key reader that checks and
 * sorts the times.
 */
#include "engine/rig/RigLoader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetFactory.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

using Json = nlohmann::json;
using Names = std::map<std::string, int, std::less<>>;

// Returns a pointer into the parsed document, so callers can tell an absent field (null pointer)
// from one written as JSON null. It is valid only while that document lives unchanged.
const Json* Member(const Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

std::string Quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// -1 can mark an unknown name because the stored indices are list positions, counted from 0.
int Find(const Names& names, std::string_view name) {
    auto it = names.find(name);
    return it == names.end() ? -1 : it->second;
}

// Reads one rig file into RigContents, reporting each bad entry with its field path.
class Reader {
  public:
    // The url is copied, but the lookup is held by reference and must outlive the reader.
    Reader(std::string_view url, const AssetLookup& assets) : url_(url), assets_(assets) {}

    // The order matters: slots look up bones, the skin looks up slots, and both the setup check
    // and the attachment timelines search the finished skin. The result is moved out of rig_, so a
    // reader is good for one call.
    RigContents Read(const Json& root) {
        ReadBones(root);
        ReadSlots(root);
        ReadSkin(root);
        CheckSetupAttachments();
        ReadAnimations(root);
        return std::move(rig_);
    }

  private:
    void Error(const std::string& field, const std::string& what) const {
        Log::Error("rig " + url_ + ": " + field + ": " + what);
    }

    // ---- fields ----

    float Number(const Json& object, const char* key, float fallback,
                 const std::string& path) const {
        // An absent or null field gives the fallback silently, a wrong type or range gives it with
        // an error. The caller therefore gets a usable number in each case and need not drop the
        // entry.
        const Json* v = Member(object, key);
        if (!v || v->is_null()) return fallback;
        if (!v->is_number()) {
            Error(path + "." + key, "expected a number");
            return fallback;
        }
        const double d = v->get<double>();
        // Checked as a double before the cast: 1e300 is finite as a double but does not fit in a
        // float.
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
            Error(path + "." + key, "number out of range");
            return fallback;
        }
        return static_cast<float>(d);
    }

    // Absent or null: nullopt, silently. Another type: nullopt with an error.
    std::optional<std::string> String(const Json& object, const char* key,
                                      const std::string& path) const {
        const Json* v = Member(object, key);
        if (!v || v->is_null()) return std::nullopt;
        if (!v->is_string()) {
            Error(path + "." + key, "expected a string");
            return std::nullopt;
        }
        return v->get<std::string>();
    }

    // Bones and slots are referred to by name, so callers drop an entry for which this returns
    // nullopt. An empty name counts as missing.
    std::optional<std::string> Name(const Json& object, const std::string& path) const {
        auto name = String(object, "name", path);
        if (!name || name->empty()) {
            Error(path + ".name", "missing");
            return std::nullopt;
        }
        return name;
    }

    // Each pair of hex digits is one channel scaled to 0..1: "ff8000ff" gives 1, 128/255 (about
    // 0.502), 0 and 1. Absent or malformed text gives white, which leaves a multiplied colour
    // unchanged.
    Color ColorField(const Json& object, const char* key, const std::string& path) const {
        const auto text = String(object, key, path);
        if (!text) return Color::White();
        // This test must precede the conversion below, since std::stoi throws on text without
        // digits and would accept a sign or stop early at a bad character. The cast to unsigned
        // char is needed because isxdigit is undefined for negative values, which non-ASCII bytes
        // can have.
        const bool hex = text->size() == 8 && std::all_of(text->begin(), text->end(), [](char c) {
                             return std::isxdigit(static_cast<unsigned char>(c)) != 0;
                         });
        if (!hex) {
            Error(path + "." + key, "expected a colour as rrggbbaa, got " + Quoted(*text));
            return Color::White();
        }
        const auto channel = [&](std::size_t i) {
            return static_cast<float>(std::stoi(text->substr(i * 2, 2), nullptr, 16)) / 255.0f;
        };
        return {channel(0), channel(1), channel(2), channel(3)};
    }

    // A curve of no accepted form is logged and replaced by a linear one, so the key keeps its
    // time and value.
    Curve CurveField(const Json& key, const std::string& path) const {
        const Json* v = Member(key, "curve");
        if (!v || v->is_null()) return Curve::Linear();
        if (v->is_string() && *v == "linear") return Curve::Linear();
        if (v->is_string() && *v == "stepped") return Curve::Stepped();
        if (v->is_array() && v->size() == 4 &&
            std::all_of(v->begin(), v->end(), [](const Json& n) { return n.is_number(); })) {
            double p[4];
            for (std::size_t i = 0; i < 4; ++i) p[i] = (*v)[i].get<double>();
            // The x values must stay in 0..1 because Curve::Apply searches for a time by
            // bisection, which needs x to rise steadily. The y values may overshoot: [0.3, -0.5,
            // 0.7, 1.5] is accepted, while [1.2, 0, 1, 1] is refused.
            const auto inUnit = [](double x) { return x >= 0 && x <= 1; };
            const auto inRange = [](double y) {
                return std::isfinite(y) && std::fabs(y) <= std::numeric_limits<float>::max();
            };
            if (inUnit(p[0]) && inUnit(p[2]) && inRange(p[1]) && inRange(p[3])) {
                return Curve::Bezier(static_cast<float>(p[0]), static_cast<float>(p[1]),
                                     static_cast<float>(p[2]), static_cast<float>(p[3]));
            }
        }
        Error(path + ".curve",
              "expected \"linear\", \"stepped\" or [cx1, cy1, cx2, cy2] with cx1, cx2 in 0..1");
        return Curve::Linear();
    }

    // One bad element rejects the whole list. Leaving just that element out would shift the ones
    // after it and pair x values with the wrong y values.
    std::optional<std::vector<float>> Numbers(const Json& object, const char* key,
                                              const std::string& path) const {
        const Json* v = Member(object, key);
        if (!v || !v->is_array()) {
            Error(path + "." + key, "expected a list of numbers");
            return std::nullopt;
        }
        std::vector<float> out;
        out.reserve(v->size());
        for (const Json& n : *v) {
            // NAN stands in for an element that is not a number, so the finiteness test below
            // catches both cases.
            const double d = n.is_number() ? n.get<double>() : NAN;
            if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
                // out.size() is the index of the failing element, because each earlier one was
                // pushed.
                Error(path + "." + key + "[" + std::to_string(out.size()) + "]",
                      "expected a number");
                return std::nullopt;
            }
            out.push_back(static_cast<float>(d));
        }
        return out;
    }

    // The list or object `key` of `parent`; null (with an error unless `optional` and absent)
    // when it is missing or of another kind.
    const Json* Container(const Json& parent, const char* key, bool wantArray, bool optional,
                          const std::string& path) const {
        const Json* v = Member(parent, key);
        // `optional` excuses only absence. A field that is present but null or of the wrong kind
        // still reaches the error below.
        if (!v && optional) return nullptr;
        if (!v || (wantArray ? !v->is_array() : !v->is_object())) {
            Error(path, wantArray ? "expected a list" : "expected an object");
            return nullptr;
        }
        return v;
    }

    // ---- bones and slots ----

    void ReadBones(const Json& root) {
        const Json* bones = Container(root, "bones", true, false, "bones");
        if (!bones) return;
        for (std::size_t i = 0; i < bones->size(); ++i) {
            const Json& b = (*bones)[i];
            const std::string path = "bones[" + std::to_string(i) + "]";
            if (!b.is_object()) {
                Error(path, "expected an object");
                continue;
            }
            auto name = Name(b, path);
            if (!name) continue;
            if (Find(bones_, *name) >= 0) {
                Error(path + ".name", "a second bone named " + Quoted(*name));
                continue;
            }
            BoneData bone;
            bone.name = *name;
            // The index counts accepted bones, not file entries, so it always equals the bone's
            // position in rig_.bones. If bones[1] is dropped, bones[2] gets index 1, while
            // messages still use the file's number 2.
            bone.index = static_cast<int>(rig_.bones.size());
            if (const auto parent = String(b, "parent", path)) {
                // Only bones accepted earlier are in the table, and this one is added further
                // down. A parent's index is therefore always lower than its child's, and neither
                // cycles nor self-parenting can occur. When a bone is dropped, bones naming it as
                // parent are dropped too, each with its own message.
                bone.parent = Find(bones_, *parent);
                if (bone.parent < 0) {
                    Error(path + ".parent", "no bone named " + Quoted(*parent) + " before it");
                    continue;
                }
            }
            bone.x = Number(b, "x", 0, path);
            bone.y = Number(b, "y", 0, path);
            bone.rotation = Number(b, "rotation", 0, path);
            bone.scaleX = Number(b, "scaleX", 1, path);
            bone.scaleY = Number(b, "scaleY", 1, path);
            // Registered only after the last check that can drop the bone, so the table never
            // names a bone missing from rig_.bones. It must also come before the move, which takes
            // the name away.
            bones_.emplace(bone.name, bone.index);
            rig_.bones.push_back(std::move(bone));
        }
    }

    void ReadSlots(const Json& root) {
        const Json* slots = Container(root, "slots", true, false, "slots");
        if (!slots) return;
        for (std::size_t i = 0; i < slots->size(); ++i) {
            const Json& s = (*slots)[i];
            const std::string path = "slots[" + std::to_string(i) + "]";
            if (!s.is_object()) {
                Error(path, "expected an object");
                continue;
            }
            auto name = Name(s, path);
            if (!name) continue;
            if (Find(slots_, *name) >= 0) {
                Error(path + ".name", "a second slot named " + Quoted(*name));
                continue;
            }
            const auto boneName = String(s, "bone", path);
            // Bone index -1 covers both a missing bone field and an unknown bone name; the message
            // below tells them apart. A slot cannot do without a bone, because its attachments are
            // placed in that bone's space.
            const int bone = boneName ? Find(bones_, *boneName) : -1;
            if (bone < 0) {
                Error(path + ".bone",
                      boneName ? "no bone named " + Quoted(*boneName) : std::string("missing"));
                continue;
            }
            SlotData slot;
            slot.name = *name;
            // As with bones, the index is the position among accepted slots. Pushing in file order
            // makes the file's order the draw order.
            slot.index = static_cast<int>(rig_.slots.size());
            slot.bone = bone;
            slot.color = ColorField(s, "color", path);
            slot.attachmentName = String(s, "attachment", path).value_or("");
            slots_.emplace(slot.name, slot.index);
            rig_.slots.push_back(std::move(slot));
        }
        // Gives each accepted slot a list even when the file has no skin section, so later code
        // can index the skin by slot without a range check.
        rig_.skin.resize(rig_.slots.size());
    }

    // ---- skin ----

    void ReadSkin(const Json& root) {
        const Json* skin = Container(root, "skin", false, true, "skin");
        if (!skin) return;
        // The parsed object holds each key once, so a slot is visited once here and an attachment
        // name occurs at most once in its list.
        for (const auto& [slotName, attachments] : skin->items()) {
            const std::string path = "skin." + slotName;
            const int slot = Find(slots_, slotName);
            if (slot < 0) {
                Error(path, "no slot named " + Quoted(slotName));
                continue;
            }
            if (!attachments.is_object()) {
                Error(path, "expected an object");
                continue;
            }
            for (const auto& [name, a] : attachments.items()) {
                if (auto attachment = ReadAttachment(a, name, path + "." + name)) {
                    rig_.skin[static_cast<std::size_t>(slot)].push_back(std::move(*attachment));
                }
            }
        }
    }

    std::optional<Attachment> ReadAttachment(const Json& a, const std::string& name,
                                             const std::string& path) const {
        if (!a.is_object()) {
            Error(path, "expected an object");
            return std::nullopt;
        }
        Attachment out;
        out.name = name;
        const std::string type = String(a, "type", path).value_or("region");
        if (type != "region" && type != "mesh") {
            Error(path + ".type", "expected \"region\" or \"mesh\", got " + Quoted(type));
            return std::nullopt;
        }
        const auto picture = String(a, "picture", path);
        if (!picture || picture->empty()) {
            Error(path + ".picture", "missing");
            return std::nullopt;
        }
        out.picture = *picture;
        // A missing picture is logged but does not drop the attachment: its name can still be used
        // by slots and animation keys, and DrawSkeleton skips it while the sprite is null.
        out.sprite = assets_.Get<Sprite>(*picture, AssetKind::Sprite);
        if (!out.sprite) Error(path + ".picture", "picture " + Quoted(*picture) + " not found");

        const bool ok = type == "mesh" ? ReadMesh(a, path, out) : ReadRegion(a, path, out);
        if (!ok) return std::nullopt;
        if (out.sprite) {
            // Picture coordinates (0..1 across the sprite) to texture coordinates.
            const RectF r = out.sprite->uv();
            // Maps into the sprite's own part of its texture. With a sprite uv rectangle of x 0.5,
            // y 0.25, w 0.25, h 0.5, picture point (1, 0.5) becomes (0.75, 0.5). This must follow
            // the shape readers, which fill out.uvs.
            for (Vec2& uv : out.uvs) uv = {r.x + uv.x * r.w, r.y + uv.y * r.h};
        }
        return out;
    }

    bool ReadRegion(const Json& a, const std::string& path, Attachment& out) const {
        out.type = Attachment::Type::Region;
        // The picture's own size is the default. Without a sprite the default is 0, so a region
        // that gives no width or height shrinks to a single point instead of failing.
        const float nativeW = out.sprite ? static_cast<float>(out.sprite->rect().w) : 0;
        const float nativeH = out.sprite ? static_cast<float>(out.sprite->rect().h) : 0;
        // Halved because the corners are laid out around the centre. Width 100 and height 40 at x
        // 10, unrotated and unscaled, give a top-left corner of (-40, 20) and a bottom-right
        // corner of (60, -20).
        const float w = Number(a, "width", nativeW, path) / 2;
        const float h = Number(a, "height", nativeH, path) / 2;
        // The rightmost factor applies first: the picture is scaled, then rotated about its
        // centre, then moved. The offset is therefore neither scaled nor rotated.
        const Affine2D place =
            Affine2D::Translate(Number(a, "x", 0, path), Number(a, "y", 0, path)) *
            Affine2D::Rotate(Number(a, "rotation", 0, path)) *
            Affine2D::Scale(Number(a, "scaleX", 1, path), Number(a, "scaleY", 1, path));
        // Top-left, top-right, bottom-right, bottom-left of the picture (y up).
        out.positions = {place.Apply({-w, h}), place.Apply({w, h}), place.Apply({w, -h}),
                         place.Apply({-w, -h})};
        out.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        // Two triangles sharing the diagonal from corner 0 to corner 2, numbered in the order of
        // the positions above.
        out.triangles = {0, 1, 2, 0, 2, 3};
        return true;
    }

    bool ReadMesh(const Json& a, const std::string& path, Attachment& out) const {
        out.type = Attachment::Type::Mesh;
        const auto vertices = Numbers(a, "vertices", path);
        // The uvs are read only if the vertices were usable, so a mesh with a bad vertex list logs
        // one error, not two.
        const auto uvs = vertices ? Numbers(a, "uvs", path) : std::nullopt;
        if (!vertices || !uvs) return false;
        if (vertices->size() % 2 != 0) {
            Error(path + ".vertices", "expected x, y pairs (an even count)");
            return false;
        }
        // Equal sizes also make the uv count even, since the vertex count was just checked.
        // DrawSkeleton reads uvs[i] for each position and depends on this.
        if (uvs->size() != vertices->size()) {
            Error(path + ".uvs", "expected one u, v pair per vertex");
            return false;
        }
        const std::size_t count = vertices->size() / 2;
        for (std::size_t i = 0; i < count; ++i) {
            out.positions.push_back({(*vertices)[2 * i], (*vertices)[2 * i + 1]});
            out.uvs.push_back({(*uvs)[2 * i], (*uvs)[2 * i + 1]});
        }
        const Json* triangles = Member(a, "triangles");
        // An empty list passes, as 0 is a multiple of 3, and gives a mesh without triangles.
        if (!triangles || !triangles->is_array() || triangles->size() % 3 != 0) {
            Error(path + ".triangles", "expected a list of vertex indices, three per triangle");
            return false;
        }
        for (std::size_t i = 0; i < triangles->size(); ++i) {
            const Json& t = (*triangles)[i];
            // Negative and fractional numbers fail the unsigned test. The comparison is made in 64
            // bits before the cast, so a huge value cannot wrap round to a low index. With 4
            // vertices, 0 to 3 are accepted.
            if (!t.is_number_unsigned() || t.get<std::uint64_t>() >= count) {
                Error(path + ".triangles[" + std::to_string(i) + "]",
                      "expected a vertex index below " + std::to_string(count));
                return false;
            }
            out.triangles.push_back(static_cast<std::uint32_t>(t.get<std::uint64_t>()));
        }
        return true;
    }

    // Runs once the skin is complete. A slot whose setup attachment does not exist keeps its place
    // but has the name cleared, which means it starts with no attachment.
    void CheckSetupAttachments() {
        for (SlotData& slot : rig_.slots) {
            if (slot.attachmentName.empty()) continue;
            const auto& list = rig_.skin[static_cast<std::size_t>(slot.index)];
            const bool found = std::any_of(list.begin(), list.end(), [&](const Attachment& a) {
                return a.name == slot.attachmentName;
            });
            if (found) continue;
            Error("slots[" + std::to_string(slot.index) + "].attachment",
                  "no attachment " + Quoted(slot.attachmentName) + " in the skin of slot " +
                      Quoted(slot.name));
            slot.attachmentName.clear();
        }
    }

    // ---- animations ----

    void ReadAnimations(const Json& root) {
        const Json* animations = Container(root, "animations", false, true, "animations");
        if (!animations) return;
        for (const auto& [name, a] : animations->items()) {
            const std::string path = "animations." + name;
            if (!a.is_object()) {
                Error(path, "expected an object");
                continue;
            }
            Animation animation;
            animation.name = name;
            // Both kinds of timeline must be read before the duration, which may be taken from
            // LastKeyTime. An animation whose timelines were all rejected is still added, so it
            // can be found by name.
            ReadBoneTimelines(a, path, animation);
            ReadSlotTimelines(a, path, animation);
            animation.duration = Number(a, "duration", -1, path);
            // The fallback of -1 makes an absent duration take this path as well. The Member test
            // keeps that case silent, while a negative value in the file is logged; both then end
            // at the last key time.
            if (animation.duration < 0) {
                if (Member(a, "duration")) Error(path + ".duration", "must not be negative");
                animation.duration = animation.LastKeyTime();
            }
            rig_.animations.push_back(std::move(animation));
        }
    }

    void ReadBoneTimelines(const Json& a, const std::string& path, Animation& animation) const {
        const Json* bones = Container(a, "bones", false, true, path + ".bones");
        if (!bones) return;
        for (const auto& [boneName, lines] : bones->items()) {
            const std::string bonePath = path + ".bones." + boneName;
            const int bone = Find(bones_, boneName);
            if (bone < 0) {
                Error(bonePath, "no bone named " + Quoted(boneName));
                continue;
            }
            if (!lines.is_object()) {
                Error(bonePath, "expected an object");
                continue;
            }
            for (const auto& [kind, keys] : lines.items()) {
                const std::string linePath = bonePath + "." + kind;
                if (kind == "rotate") {
                    AddTimeline(animation.rotate, bone, keys, linePath,
                                [&](const Json& k, const std::string& p) {
                                    return Number(k, "value", 0, p);
                                });
                } else if (kind == "translate" || kind == "scale") {
                    // The fallback is the value that changes nothing: 1 for scale, 0 for
                    // translation. A key giving only x 2 therefore reads as (2, 1) for scale and
                    // (2, 0) for translation.
                    const float fallback = kind == "scale" ? 1.0f : 0.0f;
                    AddTimeline(
                        kind == "scale" ? animation.scale : animation.translate, bone, keys,
                        linePath, [&](const Json& k, const std::string& p) {
                            return Vec2{Number(k, "x", fallback, p), Number(k, "y", fallback, p)};
                        });
                } else {
                    Error(linePath, "expected rotate, translate or scale");
                }
            }
        }
    }

    void ReadSlotTimelines(const Json& a, const std::string& path, Animation& animation) const {
        const Json* slots = Container(a, "slots", false, true, path + ".slots");
        if (!slots) return;
        for (const auto& [slotName, lines] : slots->items()) {
            const std::string slotPath = path + ".slots." + slotName;
            // Timelines store the slot's index, not its name. An unknown slot costs only its own
            // timelines; the animation's other slots are still read.
            const int slot = Find(slots_, slotName);
            if (slot < 0) {
                Error(slotPath, "no slot named " + Quoted(slotName));
                continue;
            }
            if (!lines.is_object()) {
                Error(slotPath, "expected an object");
                continue;
            }
            for (const auto& [kind, keys] : lines.items()) {
                const std::string linePath = slotPath + "." + kind;
                if (kind == "color") {
                    AddTimeline(animation.color, slot, keys, linePath,
                                [&](const Json& k, const std::string& p) {
                                    return ColorField(k, "color", p);
                                });
                } else if (kind == "attachment") {
                    AddAttachmentTimeline(animation, slot, keys, linePath);
                } else {
                    Error(linePath, "expected attachment or color");
                }
            }
        }
    }

    // Calls `read(key, path)` for each key object of the list `keys` with a valid time; returns
    // the keys in time order.
    template <class K, class F>
    std::vector<K> ReadKeys(const Json& keys, const std::string& path, F&& read) const {
        std::vector<K> out;
        if (!keys.is_array()) {
            Error(path, "expected a list of keys");
            return out;
        }
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const Json& k = keys[i];
            const std::string keyPath = path + "[" + std::to_string(i) + "]";
            if (!k.is_object()) {
                Error(keyPath, "expected an object");
                continue;
            }
            // A key without a time sits at 0, so the first key of a list may leave it out.
            const float time = Number(k, "time", 0, keyPath);
            if (time < 0) {
                Error(keyPath + ".time", "must not be negative");
                continue;
            }
            // The callback returns an optional, and an empty one drops this key alone. It has
            // already logged the reason by then.
            if (auto key = read(k, keyPath, time)) out.push_back(std::move(*key));
        }
        const auto byTime = [](const K& a, const K& b) { return a.time < b.time; };
        if (!std::is_sorted(out.begin(), out.end(), byTime)) {
            Error(path, "keys are not in time order (sorted them)");
            // The stable sort keeps keys of equal time in file order, so the result is
            // predictable. Times 0, 0.5, 0.2, 0.5 become 0, 0.2, 0.5, 0.5, with the two at 0.5 in
            // their written order. Equal neighbours alone do not count as unsorted.
            std::stable_sort(out.begin(), out.end(), byTime);
        }
        return out;
    }

    // `value` reads only the part that differs between timelines; time and curve are handled the
    // same way for each. A bad value or curve falls back to a default, so this callback never
    // drops a key.
    template <class V, class F>
    void AddTimeline(std::vector<Timeline<V>>& lines, int target, const Json& keys,
                     const std::string& path, F&& value) const {
        Timeline<V> line;
        line.target = target;
        line.keys =
            ReadKeys<Key<V>>(keys, path, [&](const Json& k, const std::string& p, float time) {
                return std::optional<Key<V>>(Key<V>{time, value(k, p), CurveField(k, p)});
            });
        // Timelines without a usable key are left out, so a stored timeline has at least one key.
        if (!line.keys.empty()) lines.push_back(std::move(line));
    }

    void AddAttachmentTimeline(Animation& animation, int slot, const Json& keys,
                               const std::string& path) const {
        Animation::AttachmentTimeline line;
        line.slot = slot;
        const auto& skin = rig_.skin[static_cast<std::size_t>(slot)];
        line.keys = ReadKeys<AttachmentKey>(
            keys, path,
            [&](const Json& k, const std::string& p, float time) -> std::optional<AttachmentKey> {
                // Member is asked first because String treats absent and null alike, and here they
                // differ: a missing name is an error that drops the key, while null is a valid key
                // that empties the slot.
                const Json* name = Member(k, "name");
                if (!name) {
                    Error(p + ".name", "missing (null clears the slot)");
                    return std::nullopt;
                }
                if (name->is_null()) return AttachmentKey{time, std::nullopt};
                const auto text = String(k, "name", p);
                if (!text) return std::nullopt;
                // Only names from this slot's own skin list are accepted, so a key cannot name an
                // attachment that belongs to another slot. The skin must have been read before
                // this point.
                const bool known = std::any_of(
                    skin.begin(), skin.end(), [&](const Attachment& a) { return a.name == *text; });
                if (!known) {
                    Error(p + ".name", "no attachment " + Quoted(*text) + " in the skin of slot " +
                                           Quoted(rig_.slots[static_cast<std::size_t>(slot)].name));
                    return std::nullopt;
                }
                return AttachmentKey{time, *text};
            });
        if (!line.keys.empty()) animation.attachment.push_back(std::move(line));
    }

    std::string url_;
    const AssetLookup& assets_;
    RigContents rig_;
    // Filled as entries are accepted, so a lookup sees only what has been read so far; the values
    // are positions in rig_.bones, and in rig_.slots for the table below.
    Names bones_;
    Names slots_;
};

}  // namespace

std::shared_ptr<RigData> LoadRigData(std::string_view url, std::span<const std::uint8_t> bytes,
                                     const AssetLookup& assets) {
    Json root;
    // The parser reports bad text by throwing, so the exception is turned into a log message and a
    // null result here.
    try {
        root = Json::parse(bytes.begin(), bytes.end());
    } catch (const Json::exception& e) {
        Log::Error("rig " + std::string(url) + ": malformed or truncated JSON: " + e.what());
        return nullptr;
    }
    if (!root.is_object()) {
        Log::Error("rig " + std::string(url) + ": expected a JSON object at the top");
        return nullptr;
    }
    // From here on the result is not null, however many entries were dropped: an empty JSON object
    // logs its missing bones and slots and gives an empty rig.
    return std::make_shared<RigData>(std::string(url), Reader(url, assets).Read(root));
}

}  // namespace eng
