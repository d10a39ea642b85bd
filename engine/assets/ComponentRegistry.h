#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace eng {

class Node;
class AssetLookup;

// Builds a component named in a template onto a node. `props` is the component's JSON object
// (its "type" included); asset urls in it are resolved through `assets`. A factory logs an error
// naming the property when a value is unusable and builds what it can. The other nodes of the
// copy exist, but their components may not be built yet: a reference to another node's
// component belongs in the type's bind step.
using ComponentFactory =
    std::function<void(Node& node, const nlohmann::json& props, const AssetLookup& assets)>;

// The second step of a type whose component refers to components of other nodes (an input
// field's Text, a toggle's check mark or group). A template runs it on `node`, the node the
// factory built on, once every component of the whole copy has been built, so it may take any
// of them, its own children's included. It runs only when the factory succeeded.
using ComponentBinder = std::function<void(Node& node, const nlohmann::json& props)>;

// Component types by the name templates use ("Image", "Text", "Button", "RigGraphic", ...).
// Filled at start-up by each module's registration function (engine/ui, engine/rig, the game's
// own behaviours). Main thread.
class ComponentRegistry {
  public:
    static ComponentRegistry& Instance();

    // Registers (or replaces) `type`; `binder` may be empty.
    void Register(std::string type, ComponentFactory factory, ComponentBinder binder = {});
    // Null when no factory has that name.
    const ComponentFactory* Find(std::string_view type) const;
    // Null when the type is unknown or has no bind step.
    const ComponentBinder* FindBinder(std::string_view type) const;

  private:
    struct Entry {
        ComponentFactory factory;
        ComponentBinder binder;
    };
    std::map<std::string, Entry, std::less<>> types_;
};

}  // namespace eng
