#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Delegate.h"
#include "game/foundation/EventNames.h"
#include "game/foundation/TypeName.h"

// The game's global publish-subscribe bus, keyed by enumeration values. Each event has one
// listener signature, fixed by the first listener added while it has none; a listener or a
// broadcast of another signature is refused with an error (a programming error, raised as
// std::runtime_error). Delivery is synchronous and in the order listeners were added; a listener
// added or removed during a broadcast does not change the broadcast in progress. A failure
// inside a listener reaches the broadcaster and stops the listeners after it.
// Listeners are eng::Delegate: the same (object, member) pair added twice is called twice and
// removed one occurrence at a time. Main thread only.
class EventCenter {
  public:
    template <class E, class... A>
    static void AddListener(E eventType, eng::Delegate<void(A...)> callBack);
    template <class E, class T, class... A>
    static void AddListener(E eventType, T* object, void (T::*method)(A...)) {
        AddListener(eventType, eng::Delegate<void(A...)>(object, method));
    }

    template <class E, class... A>
    static void RemoveListener(E eventType, eng::Delegate<void(A...)> callBack);
    template <class E, class T, class... A>
    static void RemoveListener(E eventType, T* object, void (T::*method)(A...)) {
        RemoveListener(eventType, eng::Delegate<void(A...)>(object, method));
    }

    // Arguments are passed with exactly the types given (or deduced): Broadcast(e, 3) is an int.
    template <class E, class... A>
    static void Broadcast(E eventType, A... args);

    // Listener count of an event (0 when it has no entry).
    template <class E>
    static std::size_t ListenerCount(E eventType);

    // Empties the whole table. For test fixtures only, which share this process-wide table and
    // must not pass one test's listeners on to the next when a case fails halfway: the game
    // never clears it (listeners leave with their panels).
    static void ClearTableForTests();

  private:
    using Key = std::pair<std::type_index, long long>;

    struct ListBase {
        virtual ~ListBase() = default;
        virtual std::string SignatureName() const = 0;
        virtual bool Empty() const = 0;
        virtual std::size_t Size() const = 0;
    };

    // Copy on write: a broadcast walks the snapshot it took, so changes during it don't show.
    template <class... A>
    struct List : ListBase {
        std::shared_ptr<const std::vector<eng::Delegate<void(A...)>>> items =
            std::make_shared<const std::vector<eng::Delegate<void(A...)>>>();
        std::string SignatureName() const override { return Signature<A...>(); }
        bool Empty() const override { return items->empty(); }
        std::size_t Size() const override { return items->size(); }
    };

    template <class... A>
    static std::string Signature() {
        if constexpr (sizeof...(A) == 0) {
            return "Callback";
        } else {
            std::string s = "Callback<";
            bool first = true;
            ((s += (first ? "" : ", ") + TypeName(typeid(A)), first = false), ...);
            return s + ">";
        }
    }

    template <class E>
    static Key KeyOf(E e) {
        return {std::type_index(typeid(E)), static_cast<long long>(e)};
    }

    static std::map<Key, std::unique_ptr<ListBase>>& m_EventTable();
    static std::string Format(std::string text, const std::vector<std::string>& args);
    static void LogMessage(const std::string& text);
};

template <class E, class... A>
void EventCenter::AddListener(E eventType, eng::Delegate<void(A...)> callBack) {
    auto& table = m_EventTable();
    auto& slot = table[KeyOf(eventType)];
    if (!slot) slot = std::make_unique<List<A...>>();
    auto* list = dynamic_cast<List<A...>*>(slot.get());
    if (!list) {
        throw std::runtime_error(Format(
            "尝试为事件{0}添加不同类型的委托，当前事件所对应委托是{1}，要添加的委托类型为{2}",
            {EventValueName(eventType), slot->SignatureName(), Signature<A...>()}));
    }
    auto next = std::make_shared<std::vector<eng::Delegate<void(A...)>>>(*list->items);
    next->push_back(std::move(callBack));
    list->items = std::move(next);
}

template <class E, class... A>
void EventCenter::RemoveListener(E eventType, eng::Delegate<void(A...)> callBack) {
    auto& table = m_EventTable();
    auto it = table.find(KeyOf(eventType));
    if (it == table.end()) {
        LogMessage(Format("移除监听错误：没有事件码{0}", {EventValueName(eventType)}));
        return;
    }
    if (it->second->Empty()) {
        LogMessage(Format("移除监听错误：事件{0}没有对应的委托", {EventValueName(eventType)}));
        table.erase(it);
        return;
    }
    auto* list = dynamic_cast<List<A...>*>(it->second.get());
    if (!list) {
        throw std::runtime_error(
            Format("移除监听错误：尝试为事件{0}移除不同类型的委托，当前委托类型为{1}"
                   "，要移除的委托类型为{2}",
                   {EventValueName(eventType), it->second->SignatureName(), Signature<A...>()}));
    }
    const auto& items = *list->items;
    for (auto i = items.size(); i-- > 0;) {
        if (items[i] == callBack) {
            auto next = std::make_shared<std::vector<eng::Delegate<void(A...)>>>(items);
            next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
            list->items = std::move(next);
            break;
        }
    }
    if (list->Empty()) table.erase(it);
}

template <class E, class... A>
void EventCenter::Broadcast(E eventType, A... args) {
    auto& table = m_EventTable();
    auto it = table.find(KeyOf(eventType));
    if (it == table.end()) return;
    auto* list = dynamic_cast<List<A...>*>(it->second.get());
    if (!list) {
        throw std::runtime_error(
            Format("广播事件错误：事件{0}对应的委托有不同类型", {EventValueName(eventType)}));
    }
    const auto snapshot = list->items;
    for (const auto& listener : *snapshot) listener(args...);
}

template <class E>
std::size_t EventCenter::ListenerCount(E eventType) {
    auto& table = m_EventTable();
    auto it = table.find(KeyOf(eventType));
    return it == table.end() ? 0 : it->second->Size();
}
