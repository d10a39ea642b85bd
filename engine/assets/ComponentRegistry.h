#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

class Node;
class AssetLookup;

// Builds a component named in a template onto a node. `props` is the component's JSON object
// (its "type" included); asset urls in it are resolved through `assets`. A factory logs an error
// naming the property when a value is unusable and builds what it can.
using ComponentFactory =
    std::function<void(Node& node, const nlohmann::json& props, const AssetLookup& assets)>;

// Component types by the name templates use ("Image", "Text", "Button", "RigGraphic", ...).
// Filled at start-up by each module's registration function (engine/ui, engine/rig, the game's
// own behaviours). Main thread.
class ComponentRegistry {
  public:
    static ComponentRegistry& Instance();

    void Register(std::string type, ComponentFactory factory);
    // Null when no factory has that name.
    const ComponentFactory* Find(std::string_view type) const;

  private:
    std::map<std::string, ComponentFactory, std::less<>> factories_;
};

}  // namespace eng
