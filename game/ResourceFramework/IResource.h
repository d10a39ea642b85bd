#pragma once

#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {
class Node;
}

namespace ResourceFramework {

// A loaded asset as callers see it: shared by url and reference-counted by the resource
// manager. Each successful load owns one reference, given back with ResourceManager::Unload
// (or handed to a node through an Instantiate form with autoUnload). Main thread.
class IResource {
  public:
    virtual ~IResource() = default;

    virtual const std::string& url() const = 0;
    // The asset as loaded; null until it is loaded, and when it is absent.
    virtual std::shared_ptr<eng::Object> GetAsset() = 0;
    // The asset as T, or null when it is not a T. A picture asked for as an eng::Sprite is a
    // sprite even when it is stored as a texture.
    template <class T>
    std::shared_ptr<T> GetAsset() {
        return std::dynamic_pointer_cast<T>(GetAssetOfType(typeid(T)));
    }
    // The asset for a request of `type`, before the cast GetAsset<T> makes.
    virtual std::shared_ptr<eng::Object> GetAssetOfType(const std::type_info& type) = 0;

    // Copies of an object template (null when the asset is no template); the copy's root is
    // returned. Instantiating takes no reference; with `autoUnload` the copy gets an AutoUnload
    // that hands this resource's reference back when the copy is destroyed.
    // Without a parent the copy goes under the scene root.
    virtual eng::Node* Instantiate() = 0;
    virtual eng::Node* Instantiate(bool autoUnload) = 0;
    // At a world position, with local euler angles in degrees.
    virtual eng::Node* Instantiate(eng::Vec3 position, eng::Vec3 rotation) = 0;
    virtual eng::Node* Instantiate(eng::Vec3 position, eng::Vec3 rotation, bool autoUnload) = 0;
    // Under `parent` (the scene root when null). With `instantiateInWorldSpace` the template's
    // position is kept as a world position; otherwise it is the position under the parent.
    virtual eng::Node* Instantiate(eng::Node* parent, bool instantiateInWorldSpace) = 0;
    virtual eng::Node* Instantiate(eng::Node* parent, bool instantiateInWorldSpace,
                                   bool autoUnload) = 0;
};

}  // namespace ResourceFramework
