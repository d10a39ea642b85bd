#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Handle.h"
#include "engine/core/RectTransform.h"

namespace eng {

class AssetLookup;
class Node;

// One node of a template, as checked when the template was parsed.
struct TemplateNode {
    std::string name;
    bool active = true;
    RectTransform rect;
    // Each a JSON object with a non-empty "type" and the component's own properties.
    std::vector<nlohmann::json> components;
    std::vector<TemplateNode> children;
};

// A node tree in JSON (format in engine/assets/TEMPLATES.md), checked once when parsed and
// instantiated by deep copy any number of times.
class Template : public Object {
  public:
    // The deepest tree a template may describe (the root is depth 1).
    static constexpr int kMaxDepth = 64;

    // Null, with an error naming `url` and what was wrong, when `json` is not a well-formed
    // template (bad JSON, a node without a name, a field of the wrong type, a tree deeper than
    // kMaxDepth). A bad template is refused whole. Safe on any thread.
    static std::shared_ptr<Template> Parse(std::string url, std::span<const std::uint8_t> json);

    Template(std::string url, TemplateNode root) : url_(std::move(url)), root_(std::move(root)) {}

    const std::string& url() const { return url_; }
    const TemplateNode& root() const { return root_; }

    // Builds a copy of the tree as the last child of `parent` and returns its root, in three
    // passes: the whole node tree, then every component (nodes in pre-order), then the bind
    // steps of the types that have one (same order), and only then does any behaviour wake
    // (the copy is activated last). So factories may look up any node of the copy, bind steps
    // and Awake any component of it. Components come from ComponentRegistry::Instance(); an
    // unknown type is an error naming the template and the node path, and that component is
    // skipped; a factory or bind step that throws is logged the same way. Main thread.
    Node& Instantiate(Node& parent, const AssetLookup& assets) const;

  private:
    std::string url_;
    TemplateNode root_;
};

}  // namespace eng
