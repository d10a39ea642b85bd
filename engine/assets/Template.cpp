/*
 * Parses JSON into a checked tree of TemplateNode and builds live nodes from that tree. All format
 * checks happen once in Checker, and the code that instantiates relies on them and doesn't repeat
 * them. Instantiate flattens the new nodes into a list of Built records, then walks that list once
 * to run component factories and once more to run bind steps. The copy's root stays inactive
 * throughout, and a throwing factory or binder costs only its own component.
 */
#include "engine/assets/Template.h"

#include <cmath>
#include <string_view>

#include "engine/assets/AssetFactory.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace eng {
namespace {

using nlohmann::json;

// Checks a parsed document against the template format, building the node tree. Stops at the
// first fault and keeps its description; unknown keys only warn.
class Checker {
  public:
    // Keeps a view, so the url's string has to outlive the checker and stay unmoved while it
    // works.
    explicit Checker(std::string_view url) : url_(url) {}

    const std::string& error() const { return error_; }

    // `parentPath` is empty for the root; `index` is the node's place among its siblings.
    // Component objects are moved out of `j` into `out`.
    bool ParseNode(json& j, TemplateNode& out, const std::string& parentPath, std::size_t index,
                   int depth) {
        // Names a node whose own name is not yet known to be good, by its position: the third
        // child of "Shop" is "Shop/children[2]".
        auto where = [&] {
            return parentPath.empty() ? std::string("(root)")
                                      : parentPath + "/children[" + std::to_string(index) + "]";
        };
        // Tested on entry, before any recursion, so it also bounds the stack used here. The root
        // comes in as depth 1; depth 64 is accepted and 65 refused.
        if (depth > Template::kMaxDepth) {
            return Fail(where(), "nodes nested deeper than " + std::to_string(Template::kMaxDepth));
        }
        if (!j.is_object()) return Fail(where(), "a node must be a JSON object");
        auto name = j.find("name");
        if (name == j.end() || !name->is_string()) return Fail(where(), "\"name\" must be text");
        out.name = name->get<std::string>();
        // Needed by the messages of the loop below, which is why the name is looked up ahead of
        // the other keys.
        const std::string path = parentPath.empty() ? out.name : parentPath + "/" + out.name;

        for (auto& [key, value] : j.items()) {
            if (key == "name") continue;
            if (key == "active") {
                if (!value.is_boolean()) return Fail(path, "\"active\" must be true or false");
                out.active = value.get<bool>();
            } else if (key == "rect") {
                if (!Rect(value, out.rect, path)) return false;
            } else if (key == "components") {
                if (!Components(value, out, path)) return false;
            } else if (key == "children") {
                if (!value.is_array()) return Fail(path, "\"children\" must be an array");
                // Sized before the recursion so that each child is filled in place and the
                // references handed down stay valid.
                out.children.resize(value.size());
                for (std::size_t i = 0; i < value.size(); ++i) {
                    if (!ParseNode(value[i], out.children[i], path, i, depth + 1)) return false;
                }
            } else {
                Log::Warning(std::string(url_) + ": " + path + ": unknown key \"" + key +
                             "\" ignored");
            }
        }
        return true;
    }

  private:
    // Returns false so that a check can record its fault and leave in one statement. Callers pass
    // that false straight up, which keeps the first description from being overwritten.
    bool Fail(const std::string& where, const std::string& what) {
        error_ = where + ": " + what;
        return false;
    }

    bool Components(json& value, TemplateNode& out, const std::string& path) {
        if (!value.is_array()) return Fail(path, "\"components\" must be an array");
        out.components.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            json& c = value[i];
            auto at = [&] { return path + " component " + std::to_string(i); };
            if (!c.is_object()) return Fail(at(), "a component must be a JSON object");
            auto type = c.find("type");
            if (type == c.end() || !type->is_string() ||
                type->get_ref<const std::string&>().empty()) {
                return Fail(at(), "\"type\" must be a component type name");
            }
            // Moving avoids copying the component's properties but leaves an empty shell in the
            // document, so the document can't be checked a second time. The "type" test above is
            // what lets BuildComponents read the type without testing it.
            out.components.push_back(std::move(c));
        }
        return true;
    }

    // `n` numbers, or `n - optional` of them with the rest left as they are.
    bool Numbers(const json& v, std::size_t n, std::size_t optional, float* out) {
        // With n = 3 and optional = 1, sizes 2 and 3 pass, while 1 fails because 1 + 1 < 3. With n
        // = 2 and optional = 0 only size 2 passes.
        if (!v.is_array() || v.size() > n || v.size() + optional < n) return false;
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number() || !std::isfinite(v[i].get<double>())) return false;
            out[i] = v[i].get<float>();
        }
        return true;
    }

    bool Rect(const json& j, RectTransform& r, const std::string& path) {
        if (!j.is_object()) return Fail(path, "\"rect\" must be an object");
        for (const auto& [key, value] : j.items()) {
            // At most one of v2 and v3 is set, and the pointer selects both the field to fill and
            // the number of values it takes. With neither set, the key is "z" or unknown.
            Vec2* v2 = key == "anchorMin"          ? &r.anchorMin
                       : key == "anchorMax"        ? &r.anchorMax
                       : key == "pivot"            ? &r.pivot
                       : key == "anchoredPosition" ? &r.anchoredPosition
                       : key == "sizeDelta"        ? &r.sizeDelta
                                                   : nullptr;
            Vec3* v3 = key == "localScale"         ? &r.localScale
                       : key == "localEulerAngles" ? &r.localEulerAngles
                                                   : nullptr;
            if (v2) {
                float xy[2] = {v2->x, v2->y};
                if (!Numbers(value, 2, 0, xy))
                    return Fail(path, "\"rect." + key + "\" must be [x, y]");
                *v2 = {xy[0], xy[1]};
            } else if (v3) {
                // Starts from the present values so that a two-number form keeps z: [2, 2] for
                // localScale changes x and y only.
                float xyz[3] = {v3->x, v3->y, v3->z};
                if (!Numbers(value, 3, 1, xyz)) {
                    return Fail(path, "\"rect." + key + "\" must be [x, y] or [x, y, z]");
                }
                *v3 = {xyz[0], xyz[1], xyz[2]};
            } else if (key == "z") {
                if (!value.is_number() || !std::isfinite(value.get<double>())) {
                    return Fail(path, "\"rect.z\" must be a number");
                }
                r.z = value.get<float>();
            } else {
                Log::Warning(std::string(url_) + ": " + path + ": unknown key \"rect." + key +
                             "\" ignored");
            }
        }
        return true;
    }

    std::string_view url_;
    std::string error_;
};

// One created node paired with its description. The desc and toBind pointers refer into the
// template's own tree, so a record is good only while that template lives and is unchanged.
struct Built {
    Node* node;
    const TemplateNode* desc;
    std::string path;
    // The components of `desc` whose factory succeeded and whose type has a bind step.
    std::vector<const json*> toBind;
};

// Creates the nodes of `desc`'s subtree under `node`, recording each in pre-order.
void BuildNodes(Node& node, const TemplateNode& desc, const std::string& path,
                std::vector<Built>& built) {
    node.rect() = desc.rect;
    // Recorded before the children are visited, which gives the pre-order that both later passes
    // follow: parent, first child, that child's subtree, then the next child.
    built.push_back({&node, &desc, path, {}});
    for (const auto& childDesc : desc.children) {
        Node& child = node.AddChild(childDesc.name);
        // Only children get their active flag here. The root's flag is held back by Instantiate
        // until everything is built.
        child.SetActive(childDesc.active);
        BuildNodes(child, childDesc, path + "/" + childDesc.name, built);
    }
}

std::string Where(const std::string& url, const Built& at, const std::string& type) {
    return "template " + url + ": node " + at.path + ": component " + type;
}

void BuildComponents(Built& at, const std::string& url, const AssetLookup& assets) {
    const auto& registry = ComponentRegistry::Instance();
    for (const auto& props : at.desc->components) {
        // Checked before each component, since a factory that ran earlier may have destroyed this
        // node; the rest of its components are then dropped.
        if (!at.node->IsAlive()) return;
        const auto& type = props["type"].get_ref<const std::string&>();
        const ComponentFactory* factory = registry.Find(type);
        if (!factory) {
            Log::Error("template " + url + ": node " + at.path + ": unknown component type \"" +
                       type + "\" skipped");
            continue;
        }
        const bool built = Guarded([&] { return Where(url, at, type); },
                                   [&] { (*factory)(*at.node, props, assets); });
        // A component whose factory threw is left out, so no bind step runs for something that was
        // not fully built.
        if (built && registry.FindBinder(type)) at.toBind.push_back(&props);
    }
}

void BindComponents(const Built& at, const std::string& url) {
    const auto& registry = ComponentRegistry::Instance();
    for (const json* props : at.toBind) {
        if (!at.node->IsAlive()) return;
        const auto& type = (*props)["type"].get_ref<const std::string&>();
        // FindBinder is dereferenced without a test because BuildComponents recorded only types
        // for which it found a binder.
        Guarded([&] { return Where(url, at, type) + " (binding)"; },
                [&] { (*registry.FindBinder(type))(*at.node, *props); });
    }
}

}  // namespace

std::shared_ptr<Template> Template::Parse(std::string url, std::span<const std::uint8_t> bytes) {
    json doc;
    try {
        const auto* text = reinterpret_cast<const char*>(bytes.data());
        // This form of parse throws, unlike the one used for materials and sprites, and the
        // exception's text goes into the log as the reason.
        doc = json::parse(text, text + bytes.size());
    } catch (const json::exception& e) {
        Log::Error(url + ": bad template: " + e.what());
        return nullptr;
    }
    TemplateNode root;
    Checker checker(url);
    if (!checker.ParseNode(doc, root, "", 0, 1)) {
        Log::Error(url + ": bad template: " + checker.error());
        return nullptr;
    }
    // The url may be moved only now, because the checker held a view of it and the error messages
    // used it.
    return std::make_shared<Template>(std::move(url), std::move(root));
}

Node& Template::Instantiate(Node& parent, const AssetLookup& assets) const {
    Node& root = parent.AddChild(root_.name);
    // Has to come before any child or component is added; otherwise behaviours could wake while
    // the copy is half built.
    root.SetActive(false);
    std::vector<Built> built;
    BuildNodes(root, root_, root_.name, built);
    // Factories may add or destroy nodes; the recorded nodes stay valid until the frame ends.
    // Every component is built before any is bound, so a bind step finds the widgets of the
    // nodes below its own.
    for (auto& at : built) BuildComponents(at, url_, assets);
    // Needs a loop of its own: merged with the one above, a parent would be bound before its
    // children had their components.
    for (const auto& at : built) BindComponents(at, url_);
    // Waking happens here, after all binding. A template whose root is marked inactive simply
    // stays inactive.
    root.SetActive(root_.active);
    return root;
}

}  // namespace eng
