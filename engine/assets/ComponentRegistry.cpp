#include "engine/assets/ComponentRegistry.h"

namespace eng {

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::Register(std::string type, ComponentFactory factory) {
    factories_[std::move(type)] = std::move(factory);
}

const ComponentFactory* ComponentRegistry::Find(std::string_view type) const {
    auto it = factories_.find(type);
    return it == factories_.end() ? nullptr : &it->second;
}

}  // namespace eng
