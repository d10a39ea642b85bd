#pragma once

#include <mutex>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "game/foundation/TypeName.h"

// A behaviour that lives once in the scene. Instance() takes the one the scene holds, or makes
// a node "(Singleton) <type name>" carrying a new one. The instance is held by handle, so a new
// World (tests) gets a new one.
template <class T>
class SceneSingleton : public eng::Behaviour {
  public:
    static T* Instance() {
        std::lock_guard lock(_lock);
        if (T* existing = _instance.get()) return existing;
        eng::World* world = eng::World::Current();
        if (!world) return nullptr;
        const auto found = world->Root().template GetComponentsInChildren<T>();
        if (!found.empty()) _instance = found.front();
        if (found.size() > 1) {
            eng::Log::Error("不能重复创建单例");
            return _instance.get();
        }
        if (found.empty()) {
            eng::Node& node = world->CreateNode("(Singleton) " + TypeName(typeid(T)));
            _instance = &node.template AddComponent<T>();
        } else {
            eng::Log::Message("单例已经创建过了 " + found.front()->node().name());
        }
        return _instance.get();
    }

  protected:
    static inline eng::Handle<T> _instance;
    // Reentrant: a behaviour's Awake may read Instance() of another singleton.
    static inline std::recursive_mutex _lock;
};
