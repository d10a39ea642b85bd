#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Guard.h"

namespace eng {

// A widget's event (a button's onClick, a toggle's onValueChanged): an ordered listener list.
// Invoke calls a snapshot of the list, each listener behind the exception barrier, so listeners
// may add or remove listeners (the change applies from the next Invoke) and a failing listener
// stops only itself. Listeners whose owner object died are skipped.
template <class... A>
class UiEvent {
  public:
    using Listener = Delegate<void(A...)>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    template <class T, class M>
    void AddListener(T* object, M member) {
        AddListener(Listener(object, member));
    }
    // Removes the first listener equal to `listener` (same object and member, or a copy).
    void RemoveListener(const Listener& listener) {
        auto it = std::find(listeners_.begin(), listeners_.end(), listener);
        if (it != listeners_.end()) listeners_.erase(it);
    }
    template <class T, class M>
    void RemoveListener(T* object, M member) {
        RemoveListener(Listener(object, member));
    }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t ListenerCount() const { return listeners_.size(); }

    void Invoke(A... args) const {
        const std::vector<Listener> snapshot = listeners_;
        for (const Listener& l : snapshot) {
            Guarded("a UI event listener", [&] { l(args...); });
        }
    }

  private:
    std::vector<Listener> listeners_;
};

}  // namespace eng
