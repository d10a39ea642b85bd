/*
 * Registers a builder for each UI component type, which adds the component to a node and fills it
 * from JSON. Builders read through Props straight into the component's fields, so a key that is
 * absent or unusable leaves the component's own default. Toggle and InputField add a second,
 * binding step for what refers to other nodes. Problems in the data are logged with the node's
 * name, and building goes on.
 */
#include "engine/ui/UiRegistration.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetFactory.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace eng {
namespace {

using nlohmann::json;

// Reads one property; a value of the wrong kind is logged (naming the node, type and key) and
// the default kept.
class Props {
  public:
    // Keeps references only, so the node and the JSON must outlive this object; the builders use
    // it as a local or a temporary.
    Props(Node& node, const json& props) : node_(node), props_(props) {}

    template <class T>
    void Read(const char* key, T& out) const {
        const json* v = Find(key);
        if (!v) return;
        try {
            // `out` is assigned only after the conversion has succeeded. JSON numbers convert to
            // one another without an error: 2.7 read into an int gives 2.
            out = v->get<T>();
        } catch (const json::exception&) {
            Bad(key, "has the wrong type");
        }
    }
    // A plain overload, like those for Range and Color, so it is chosen over the template for its
    // type. Both elements are checked before either is used, so `out` is never half changed.
    void Read(const char* key, Vec2& out) const {
        const json* v = Find(key);
        if (!v) return;
        if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) {
            Bad(key, "must be [x, y]");
            return;
        }
        out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
    }
    void Read(const char* key, ParticleEmitter::Range& out) const {
        // Starts from the current range, so a missing or bad key writes the same values back.
        Vec2 v{out.min, out.max};
        Read(key, v);
        out = {v.x, v.y};
    }
    // [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
    void Read(const char* key, Color& out) const {
        const json* v = Find(key);
        if (!v) return;
        if (v->is_string()) {
            const std::string s = v->get<std::string>();
            // Length, '#' and digits are all checked first, so substr and stoi in `channel` cannot
            // throw.
            const bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                            s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
            if (!ok) return Bad(key, "must be #RRGGBB or #RRGGBBAA");
            // `i` is the index of a channel's first digit. "#FF8000" gives 255/255 = 1, 128/255 =
            // 0.502 and 0, with alpha 1 as there are only seven characters.
            const auto channel = [&](std::size_t i) {
                return static_cast<float>(std::stoi(s.substr(i, 2), nullptr, 16)) / 255;
            };
            out = {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
            return;
        }
        if (!v->is_array() || (v->size() != 3 && v->size() != 4)) {
            return Bad(key, "must be [r, g, b, a] or \"#RRGGBBAA\"");
        }
        // Alpha stays 1 when three numbers are given. The values are gathered here first, so a bad
        // element at the end leaves `out` untouched.
        float c[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < v->size(); ++i) {
            if (!(*v)[i].is_number()) return Bad(key, "must hold numbers");
            c[i] = (*v)[i].get<float>();
        }
        out = {c[0], c[1], c[2], c[3]};
    }
    // One of `names` (the enum's values in order).
    template <class E, std::size_t N>
    void ReadEnum(const char* key, E& out, const char* const (&names)[N]) const {
        // The index of the matching name becomes the enum value, so `names` must follow the enum's
        // order, starting at 0 and without gaps. The comparison is case-sensitive. A value that is
        // no string and an unknown name end in the same log entry.
        const json* v = Find(key);
        if (!v) return;
        if (v->is_string()) {
            for (std::size_t i = 0; i < N; ++i) {
                if (v->get<std::string>() == names[i]) {
                    out = static_cast<E>(i);
                    return;
                }
            }
        }
        Bad(key, "is not one of its names");
    }
    // A node below this one by path.
    Node* Path(const char* key) const {
        // An absent key and an empty string both give null without a log entry. A value that is no
        // string is logged by Read and then also ends as an empty path.
        std::string path;
        Read(key, path);
        if (path.empty()) return nullptr;
        Node* n = node_.Find(path);
        if (!n) Bad(key, "names no child \"" + path + "\"");
        return n;
    }
    // The component T of the node at the path `key` names; a node without one is logged.
    template <class T>
    T* Widget(const char* key) const {
        // Null has two causes, each logged once: Path reports a path that finds nothing, and this
        // method a node that lacks the component.
        Node* n = Path(key);
        if (!n) return nullptr;
        T* widget = n->GetComponent<T>();
        if (!widget) Bad(key, "names \"" + n->name() + "\", which has no such widget");
        return widget;
    }
    // True for any value, even an empty string, which lets a caller tell "absent" from "set to
    // nothing".
    bool Has(const char* key) const { return Find(key) != nullptr; }

  private:
    // The pointer leads into props_ itself and holds only while that JSON is unchanged.
    const json* Find(const char* key) const {
        auto it = props_.find(key);
        return it == props_.end() ? nullptr : &*it;
    }
    void Bad(const char* key, const std::string& what) const {
        // The component is named by the "type" entry of its own properties, or "component" when
        // there is none.
        Log::Error(node_.name() + ": " + props_.value("type", std::string("component")) + " \"" +
                   key + "\" " + what);
    }

    Node& node_;
    const json& props_;
};

// Index for index the values of TextAnchor, from UpperLeft 0 to LowerRight 8. Text and the layout
// groups both use it, so a change to the enum's order must be repeated here.
constexpr const char* kAnchors[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                    "MiddleLeft", "MiddleCenter", "MiddleRight",
                                    "LowerLeft",  "LowerCenter",  "LowerRight"};
// Used for both axes of ContentSizeFitter. Like the other name tables, it must keep its enum's
// order.
constexpr const char* kFits[] = {"Unconstrained", "PreferredSize"};
constexpr const char* kGridConstraints[] = {"Flexible", "FixedColumnCount"};

// The properties every layout group shares.
void ReadLayoutGroup(const Props& p, LayoutGroup& g) {
    std::vector<float> pad;
    p.Read("padding", pad);
    // Only a list of exactly four numbers is taken; with any other length the group keeps its
    // padding.
    if (pad.size() == 4) g.padding = {pad[0], pad[1], pad[2], pad[3]};
    p.ReadEnum("childAlignment", g.childAlignment, kAnchors);
}

// Null means either that no sprite was named, which is no error, or that it could not be used,
// which is logged and sets `missing`. The flag is never cleared here, so the caller has to start
// it at false.
std::shared_ptr<Sprite> LoadSprite(Node& node, const Props& p, const char* key,
                                   const AssetLookup& assets, bool& missing) {
    std::string url;
    p.Read(key, url);
    if (url.empty()) return nullptr;
    auto sprite = assets.Get<Sprite>(url, AssetKind::Sprite);
    // A sprite without a texture has nothing to draw and is treated like an absent one.
    if (!sprite || !sprite->texture()) {
        Log::Error(node.name() + ": sprite '" + url + "' is missing; nothing is drawn there");
        missing = true;
        return nullptr;
    }
    return sprite;
}

void BuildImage(Node& node, const json& props, const AssetLookup& assets) {
    const Props p(node, props);
    auto& image = node.AddComponent<Image>();
    // missingSprite is passed by reference, so a failed load is recorded on the image itself and
    // can be told from an image that names no sprite.
    image.sprite = LoadSprite(node, p, "sprite", assets, image.missingSprite);
    p.Read("color", image.color);
    p.Read("raycastTarget", image.raycastTarget);
    static constexpr const char* kTypes[] = {"Simple", "Sliced", "Filled"};
    static constexpr const char* kMethods[] = {"Horizontal", "Vertical", "Radial360"};
    p.ReadEnum("imageType", image.type, kTypes);
    p.ReadEnum("fillMethod", image.fillMethod, kMethods);
    p.Read("fillOrigin", image.fillOrigin);
    p.Read("fillAmount", image.fillAmount);
    p.Read("fillClockwise", image.fillClockwise);
    p.Read("preserveAspect", image.preserveAspect);
    std::string material;
    p.Read("material", material);
    // "Grey" and "GuideMask" are reserved: each image naming one gets a new Material made here,
    // and an asset of the same name is not looked up. Any other name that is not empty goes to the
    // assets, and a failed lookup leaves the material null.
    if (material == "Grey") {
        image.material = std::make_shared<Material>("Grey", ShaderKind::Grey);
    } else if (material == "GuideMask") {
        image.material = std::make_shared<Material>("GuideMask", ShaderKind::GuideMask);
    } else if (!material.empty()) {
        image.material = assets.Get<Material>(material, AssetKind::Material);
        if (!image.material) Log::Error(node.name() + ": material '" + material + "' is missing");
    }
    bool native = false;
    p.Read("nativeSize", native);
    // Called last, once the sprite and the other properties are in place.
    if (native) image.SetNativeSize();
}

void BuildText(Node& node, const json& props, const AssetLookup&) {
    const Props p(node, props);
    // No font is read, so Text::font stays null and the label uses the default font.
    auto& text = node.AddComponent<Text>();
    p.Read("text", text.text);
    p.Read("fontSize", text.fontSize);
    p.Read("color", text.color);
    p.ReadEnum("alignment", text.alignment, kAnchors);
    p.Read("wrap", text.wrap);
    p.Read("lineSpacing", text.lineSpacing);
    p.Read("raycastTarget", text.raycastTarget);
    p.Read("shadowColor", text.shadowColor);
    p.Read("shadowOffset", text.shadowOffset);
}

void BuildToggle(Node& node, const json& props, const AssetLookup&) {
    // Only the property that concerns the toggle alone is read here; mark, group and state wait
    // for BindToggle.
    Props(node, props).Read("interactable", node.AddComponent<Toggle>().interactable);
}

// The check mark may sit on a child and the group on an ancestor: both are taken once the whole
// copy is built, then the state is set, so the mark shows it and the group hears of it.
void BindToggle(Node& node, const json& props) {
    auto* toggle = node.GetComponent<Toggle>();
    if (!toggle) return;
    const Props p(node, props);
    // An absent key leaves the mark as it is; a key that is present but yields no widget clears
    // it.
    if (p.Has("graphic")) toggle->SetGraphic(p.Widget<Graphic>("graphic"));
    bool grouped = false;
    p.Read("group", grouped);
    if (grouped) {
        // The search starts at the parent and the nearest group wins; a ToggleGroup on the
        // toggle's own node is not considered.
        for (Node* n = node.parent(); n; n = n->parent()) {
            if (auto* group = n->GetComponent<ToggleGroup>()) {
                toggle->SetGroup(group);
                break;
            }
        }
    }
    bool on = false;
    p.Read("isOn", on);
    // The group is joined first, while the toggle is still off. Were the state set before,
    // SetGroup would turn the others off with notification; this way no listener is called. If
    // several toggles of a group have isOn set, the one bound last stays on.
    toggle->SetIsOn(on, false);
}

void BuildInputField(Node& node, const json& props, const AssetLookup&) {
    const Props p(node, props);
    auto& field = node.AddComponent<InputField>();
    p.Read("interactable", field.interactable);
    p.Read("characterLimit", field.characterLimit);
}

// The text and the placeholder are usually the field's own children: taken once they are built,
// then the value is set so that they show it.
void BindInputField(Node& node, const json& props) {
    auto* field = node.GetComponent<InputField>();
    if (!field) return;
    const Props p(node, props);
    // textComponent must be a Text, while the placeholder may be any Graphic. As in BindToggle, a
    // present key that yields no widget stores null.
    if (p.Has("textComponent")) field->textComponent = p.Widget<Text>("textComponent");
    if (p.Has("placeholder")) field->placeholder = p.Widget<Graphic>("placeholder");
    std::string value;
    p.Read("text", value);
    // Also runs without a "text" key, so the field then starts with the empty string.
    field->SetTextWithoutNotify(value);
}

void BuildScrollRect(Node& node, const json& props, const AssetLookup&) {
    const Props p(node, props);
    auto& scroll = node.AddComponent<ScrollRect>();
    // Assigned only when the node is found, so an absent key or an unknown path keeps the
    // component's own value.
    if (Node* c = p.Path("content")) scroll.content = c;
    if (Node* v = p.Path("viewport")) scroll.viewport = v;
    p.Read("horizontal", scroll.horizontal);
    p.Read("vertical", scroll.vertical);
    static constexpr const char* kMovement[] = {"Unrestricted", "Elastic", "Clamped"};
    p.ReadEnum("movementType", scroll.movementType, kMovement);
    p.Read("elasticity", scroll.elasticity);
    p.Read("inertia", scroll.inertia);
    p.Read("decelerationRate", scroll.decelerationRate);
}

void BuildParticles(Node& node, const json& props, const AssetLookup& assets) {
    const Props p(node, props);
    auto& e = node.AddComponent<ParticleEmitter>();
    // Needed only as LoadSprite's output; for an emitter the log entry is the sole trace of a
    // missing sprite.
    bool missing = false;
    e.sprite = LoadSprite(node, p, "sprite", assets, missing);
    p.Read("color", e.color);
    p.Read("lifetime", e.lifetime);
    p.Read("speed", e.speed);
    p.Read("angle", e.angle);
    p.Read("spread", e.spread);
    p.Read("gravity", e.gravity);
    p.Read("size", e.size);
    p.Read("spin", e.spin);
    p.Read("startColor", e.startColor);
    p.Read("endColor", e.endColor);
    p.Read("startScale", e.startScale);
    p.Read("endScale", e.endScale);
    p.Read("rate", e.rate);
    p.Read("emitFromRect", e.emitFromRect);
    p.Read("unscaledTime", e.unscaledTime);
    int burst = 0;
    p.Read("burst", burst);
    // Comes after all the reads, so the burst cannot start with default settings. A count of 0 or
    // less emits nothing.
    if (burst > 0) e.Burst(burst);
}

}  // namespace

// The strings are the names under which the registry files each builder, so renaming one also
// affects the data that uses it.
void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register("Canvas", [](Node& node, const json& props, const AssetLookup&) {
        // The argument is evaluated before Read runs, so the Canvas is added even when "sortOrder"
        // is absent. Button and ToggleGroup below work the same way.
        Props(node, props).Read("sortOrder", node.AddComponent<Canvas>().sortOrder);
    });
    registry.Register("CanvasScaler", [](Node& node, const json& props, const AssetLookup&) {
        const Props p(node, props);
        auto& s = node.AddComponent<CanvasScaler>();
        p.Read("referenceResolution", s.referenceResolution);
        p.Read("match", s.matchWidthOrHeight);
    });
    registry.Register("Image", BuildImage);
    registry.Register("Text", BuildText);
    registry.Register("Button", [](Node& node, const json& props, const AssetLookup&) {
        Props(node, props).Read("interactable", node.AddComponent<Button>().interactable);
    });
    registry.Register("ToggleGroup", [](Node& node, const json& props, const AssetLookup&) {
        Props(node, props).Read("allowSwitchOff", node.AddComponent<ToggleGroup>().allowSwitchOff);
    });
    // The third argument is the binding step. The types registered without one are finished as
    // soon as their builder returns.
    registry.Register("Toggle", BuildToggle, BindToggle);
    registry.Register("InputField", BuildInputField, BindInputField);
    registry.Register("ScrollRect", BuildScrollRect);
    registry.Register("CanvasGroup", [](Node& node, const json& props, const AssetLookup&) {
        const Props p(node, props);
        auto& g = node.AddComponent<CanvasGroup>();
        p.Read("alpha", g.alpha);
        p.Read("interactable", g.interactable);
        p.Read("blocksRaycasts", g.blocksRaycasts);
    });
    // Takes no properties; adding the component is all there is to set.
    registry.Register("RectMask", [](Node& node, const json&, const AssetLookup&) {
        node.AddComponent<RectMask>();
    });
    registry.Register("HorizontalLayoutGroup",
                      [](Node& node, const json& props, const AssetLookup&) {
                          const Props p(node, props);
                          auto& g = node.AddComponent<HorizontalLayoutGroup>();
                          // Reads the padding and alignment common to the layout groups; only what
                          // is specific to this kind follows.
                          ReadLayoutGroup(p, g);
                          p.Read("spacing", g.spacing);
                      });
    registry.Register("VerticalLayoutGroup", [](Node& node, const json& props, const AssetLookup&) {
        const Props p(node, props);
        auto& g = node.AddComponent<VerticalLayoutGroup>();
        ReadLayoutGroup(p, g);
        p.Read("spacing", g.spacing);
    });
    registry.Register("GridLayoutGroup", [](Node& node, const json& props, const AssetLookup&) {
        const Props p(node, props);
        auto& g = node.AddComponent<GridLayoutGroup>();
        ReadLayoutGroup(p, g);
        p.Read("cellSize", g.cellSize);
        p.Read("spacing", g.spacing);
        p.ReadEnum("constraint", g.constraint, kGridConstraints);
        p.Read("constraintCount", g.constraintCount);
    });
    registry.Register("ContentSizeFitter", [](Node& node, const json& props, const AssetLookup&) {
        const Props p(node, props);
        auto& f = node.AddComponent<ContentSizeFitter>();
        p.ReadEnum("horizontalFit", f.horizontalFit, kFits);
        p.ReadEnum("verticalFit", f.verticalFit, kFits);
    });
    registry.Register("ParticleEmitter", BuildParticles);
}

}  // namespace eng
