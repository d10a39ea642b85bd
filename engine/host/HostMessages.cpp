/*
 * Carries messages from a sending thread to the components of a named node. Attach stores a weak
 * pointer to the dispatcher, and Send locks it and posts a closure that owns its strings. The node
 * and its receivers are looked up when that closure runs, so the message reaches whichever active
 * node has the name then, not at the time of sending.
 */
#include "engine/host/HostMessages.h"

#include <mutex>
#include <utility>

#include "engine/core/Dispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"

namespace eng {
namespace {

struct Target {
    // Guards `dispatcher`, which Attach writes and Send reads, possibly on different threads.
    std::mutex mutex;
    std::weak_ptr<Dispatcher> dispatcher;
};

Target& CurrentTarget() {
    static Target target;
    return target;
}

// Tests a node before its children and goes through one child's subtree before the next sibling. A
// dead or inactive child is skipped with all below it, and `parent` itself is not tested.
Node* FindActiveByName(const Node& parent, std::string_view name) {
    for (const auto& child : parent.children()) {
        if (!child->IsAlive() || !child->activeInHierarchy()) continue;
        if (child->name() == name) return child.get();
        if (Node* found = FindActiveByName(*child, name)) return found;
    }
    return nullptr;
}

void Deliver(const std::string& objectName, const std::string& method,
             const std::string& argument) {
    World* world = World::Current();
    Node* node = world ? FindActiveByName(world->Root(), objectName) : nullptr;
    if (!node) {
        Log::Warning("host message " + method + ": no active object named '" + objectName + "'");
        return;
    }
    bool handled = false;
    // Receivers may add or destroy components: walk a snapshot, skipping the dead.
    std::vector<Handle<Component>> receivers;
    for (const auto& c : node->components()) {
        if (c->IsAlive() && dynamic_cast<HostMessageReceiver*>(c.get())) receivers.emplace_back(*c);
    }
    for (const auto& h : receivers) {
        // The handle is resolved only now, as an earlier receiver may have destroyed this
        // component; a null pointer makes the cast give null.
        if (auto* r = dynamic_cast<HostMessageReceiver*>(h.get())) {
            // The call stands left of ||, so later receivers still get the message after one has
            // handled it.
            handled = r->OnHostMessage(method, argument) || handled;
        }
    }
    if (!handled) {
        Log::Warning("host message " + method + ": object '" + objectName +
                     "' has no receiver for it");
    }
}

}  // namespace

void HostMessages::Attach(const std::shared_ptr<Dispatcher>& mainThread) {
    Target& t = CurrentTarget();
    std::lock_guard lock(t.mutex);
    t.dispatcher = mainThread;
}

void HostMessages::Send(std::string objectName, std::string method, std::string argument) {
    std::shared_ptr<Dispatcher> dispatcher;
    {
        Target& t = CurrentTarget();
        std::lock_guard lock(t.mutex);
        // The strong pointer keeps the dispatcher alive through Post, which runs after the mutex
        // is released.
        dispatcher = t.dispatcher.lock();
    }
    if (!dispatcher) {
        Log::Warning("host message " + method + " for '" + objectName +
                     "' dropped: no running scene");
        return;
    }
    dispatcher->Post([o = std::move(objectName), m = std::move(method), a = std::move(argument)] {
        Deliver(o, m, a);
    });
}

}  // namespace eng
