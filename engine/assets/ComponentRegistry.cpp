/*
 * Keeps one process-wide map from type name to factory and optional binder, which the two lookups
 * expose as pointers into it.
 */
#include "engine/assets/ComponentRegistry.h"

namespace eng {

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::Register(std::string type, ComponentFactory factory,
                                 ComponentBinder binder) {
    // Replaces both halves: registering a type again without a binder drops its earlier one.
    types_[std::move(type)] = {std::move(factory), std::move(binder)};
}

const ComponentFactory* ComponentRegistry::Find(std::string_view type) const {
    auto it = types_.find(type);
    return it == types_.end() ? nullptr : &it->second.factory;
}

const ComponentBinder* ComponentRegistry::FindBinder(std::string_view type) const {
    auto it = types_.find(type);
    // An empty binder counts as none, so a non-null result can be called.
    return it == types_.end() || !it->second.binder ? nullptr : &it->second.binder;
}

}  // namespace eng
