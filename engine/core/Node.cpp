/*
 * Maintains the scene tree: nodes own their children and components through unique pointers, so a
 * move between parents or places hands over ownership and leaves the node's address unchanged.
 * Each node caches whether it and its ancestors are active; SetActive and SetParent refresh that
 * cache through PropagateActivity, which also refreshes the behaviours it affects. Destruction has
 * two stages: Destroy marks objects dead and queues them with the World, which frees them later.
 * Dead nodes can therefore still sit in the child lists, and code that walks those lists must
 * allow for it.
 */
#include "engine/core/Node.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

namespace eng {

namespace detail {
// AddComponent sets this slot before building a component and puts the former value back
// afterwards, so a component's constructor may itself add components. Each thread has its own
// slot.
Node*& ConstructingNode() {
    thread_local Node* node = nullptr;
    return node;
}
}  // namespace detail

Node::Node(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

Node::~Node() {
    // Children go first, then components, so a component's destructor still sees its node.
    children_.clear();
    components_.clear();
}

Node& Node::AddChild(std::string name) {
    auto child = std::make_unique<Node>(*world_, std::move(name));
    Node& ref = *child;
    ref.parent_ = this;
    ref.activeInHierarchy_ = activeInHierarchy_;
    children_.push_back(std::move(child));
    // A child added to a dead node is born dead, so a killed subtree gains no living members.
    if (!IsAlive()) ref.MarkDead();
    return ref;
}

Node* Node::GetChild(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

bool Node::IsChildOf(const Node& ancestor) const {
    for (const Node* p = parent_; p; p = p->parent_) {
        if (p == &ancestor) return true;
    }
    return false;
}

bool Node::SetParent(Node* newParent) {
    if (!newParent || !parent_ || !IsAlive() || !newParent->IsAlive()) return false;
    // IsChildOf does not count the node itself, hence the separate test.
    if (newParent == this || newParent->IsChildOf(*this)) return false;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& c) { return c.get() == this; });
    // Ownership is taken out before the erase; erasing a slot that still held the pointer would
    // free this node.
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    parent_ = newParent;
    newParent->children_.push_back(std::move(self));
    PropagateActivity();
    return true;
}

int Node::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    const int last = static_cast<int>(siblings.size()) - 1;
    // `target` is the final place, counted with this node taken out: in A B C D, moving B to 2
    // first leaves A C D, then inserts at 2 to give A C B D.
    const int target = std::clamp(index, 0, last);
    const int current = GetSiblingIndex();
    if (target == current) return;
    std::unique_ptr<Node> self = std::move(siblings[static_cast<std::size_t>(current)]);
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + target, std::move(self));
}

void Node::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

Node* Node::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    const Node* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Node* next = nullptr;
        // The first living match in sibling order wins and there is no backtracking: if two
        // children are named "a" and only the second has a "b", then "a/b" finds nothing.
        for (const auto& child : current->children_) {
            if (child->IsAlive() && child->name_ == segment) {
                next = child.get();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Node*>(current);
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    PropagateActivity();
}

void Node::PropagateActivity() {
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    const bool now = activeSelf_ && parentActive && IsAlive();
    // An unchanged flag ends the walk here. When a parent goes inactive, a child that was already
    // switched off stays false, so its subtree is skipped.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Indexes, not iterators: hooks may add components or children while we walk.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (auto* b = dynamic_cast<Behaviour*>(components_[i].get())) b->Refresh();
    }
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->PropagateActivity();
}

void Node::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    components_.push_back(std::move(component));
    // AddComponent still returns a reference to the component, so it is kept in the list, but
    // killed and not registered with the World.
    if (!IsAlive()) {
        raw->Kill();
        return;
    }
    if (auto* b = dynamic_cast<Behaviour*>(raw)) {
        world_->Register(*b);
        b->Refresh();
    }
}

void Node::MarkDead() {
    Kill();
    for (auto& c : components_) c->Kill();
    for (auto& child : children_) child->MarkDead();
}

// IsAlive is not tested, so behaviours already killed still get the call.
void Node::CallDestroyHooks() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (auto* b = dynamic_cast<Behaviour*>(components_[i].get())) b->CallDestroy();
    }
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->CallDestroyHooks();
}

void Destroy(Node& node) {
    if (!node.IsAlive() || !node.parent_) return;
    // Deactivated while still alive, so the behaviours are refreshed before MarkDead kills them.
    node.SetActive(false);
    if (!node.IsAlive()) return;  // an OnDisable destroyed it already
    node.MarkDead();
    node.world_->QueueFree(node);
}

void Destroy(Component& component) {
    if (!component.IsAlive()) return;
    auto* b = dynamic_cast<Behaviour*>(&component);
    // The kill comes before Refresh, the other way round from Destroy(Node&), so Refresh runs on a
    // component that is already dead.
    component.Kill();
    if (b) b->Refresh();
    component.node().world().QueueFree(component);
}

}  // namespace eng
