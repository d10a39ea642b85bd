#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/RectTransform.h"

namespace eng {

class World;

namespace detail {
// The node whose component is being constructed (see Component's constructor).
Node*& ConstructingNode();
}  // namespace detail

// A scene object: a name, a parent, ordered children (sibling order is draw order, later on
// top), an active flag, rect-transform data and components. Owned by its parent; the World owns
// the scene root. Destroy() kills a node and its subtree at once and frees them at the end of
// the frame; a dead node stays in its parent's child list until then but Find skips it.
class Node final : public Object {
  public:
    Node(World& world, std::string name);
    ~Node() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    World& world() const { return *world_; }

    // --- hierarchy ---
    Node* parent() const { return parent_; }
    // Creates a child at the last sibling place. Active, with default rect data.
    Node& AddChild(std::string name);
    std::size_t ChildCount() const { return children_.size(); }
    Node* GetChild(std::size_t index) const;
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    // Moves this node under `newParent` (last place); refused (returns false) when that would
    // make a cycle, when either node is dead or when `newParent` is null.
    bool SetParent(Node* newParent);
    bool IsChildOf(const Node& ancestor) const;

    int GetSiblingIndex() const;
    // Index clamped to [0, last place].
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Follows child names ("a/b/c"), inactive children included, dead ones skipped.
    // Null when a segment is missing or the path is empty.
    Node* Find(std::string_view path) const;

    // --- activity ---
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // --- layout data ---
    RectTransform& rect() { return rect_; }
    const RectTransform& rect() const { return rect_; }

    // --- components ---
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Depth first, this node included.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class World;
    friend void Destroy(Node& node);
    friend void Destroy(Component& component);

    void Attach(std::unique_ptr<Component> component);
    void PropagateActivity();
    void MarkDead();
    void CallDestroyHooks();

    World* world_;
    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    RectTransform rect_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
};

// Kills `node` and its subtree now (handles read empty, OnDisable runs) and frees them at the
// end of the frame, after OnDestroy. Destroying twice is harmless.
void Destroy(Node& node);
// Kills one component now and frees it at the end of the frame.
void Destroy(Component& component);

template <class T, class... Args>
T& Node::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
    Node*& constructing = detail::ConstructingNode();
    Node* saved = std::exchange(constructing, this);
    std::unique_ptr<T> component;
    try {
        component = std::make_unique<T>(std::forward<Args>(args)...);
    } catch (...) {
        constructing = saved;
        throw;
    }
    constructing = saved;
    T& ref = *component;
    Attach(std::move(component));
    return ref;
}

template <class T>
T* Node::GetComponent() const {
    for (const auto& c : components_) {
        if (!c->IsAlive()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (!c->IsAlive()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
T* Node::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& child : children_) {
        if (!child->IsAlive()) continue;
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (const auto& child : children_) {
        if (!child->IsAlive()) continue;
        for (auto* t : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    }
    return out;
}

}  // namespace eng
