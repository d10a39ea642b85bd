#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "engine/core/Handle.h"

namespace eng {

template <class Sig>
class Delegate;

// A callable with identity, so listener lists can remove what they added:
// - built from (object, member function) it equals every delegate of the same pair;
// - built from any other callable it equals only its own copies.
// It records its owner (the object, or the one given to Bind) and the owner's class; when the
// owner is an eng::Object the delegate goes dead with it and a call does nothing (returning a
// value-initialised result).
template <class R, class... A>
class Delegate<R(A...)> {
  public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    // Any callable; identity is this delegate and its copies.
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Delegate> && std::is_invocable_r_v<R, F&, A...>)
        Delegate(F&& f)
        : fn_(std::forward<F>(f)), id_(NextId()) {}

    // (object, member function): identity is the pair.
    template <class T, class M>
    requires std::is_member_function_pointer_v<M> Delegate(T* object, M member)
        : fn_([object, member](A... args) -> R {
              return std::invoke(member, object, std::forward<A>(args)...);
          }),
          owner_(object),
          ownerType_(&typeid(T)) {
        static_assert(sizeof(M) <= sizeof(memberKey_), "member pointer too large");
        std::memcpy(memberKey_, &member, sizeof(M));
        memberSize_ = sizeof(M);
        TrackOwner(object);
    }

    // A callable owned by `owner`: dies with it when it is an eng::Object, and records its class
    // (for clearing everything one object or class registered).
    template <class T, class F>
    static Delegate Bind(T* owner, F&& f) {
        Delegate d(std::forward<F>(f));
        d.owner_ = owner;
        d.ownerType_ = &typeid(T);
        d.TrackOwner(owner);
        return d;
    }

    R operator()(A... args) const {
        if (!fn_ || !OwnerAlive()) {
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R{};
        }
        return fn_(std::forward<A>(args)...);
    }

    explicit operator bool() const { return static_cast<bool>(fn_); }
    // False once a tracked owner has been destroyed.
    bool OwnerAlive() const { return !tracked_ || !ownerLife_.expired(); }

    const void* Owner() const { return owner_; }
    // The owner's class; null for an unowned callable.
    const std::type_info* OwnerTypeInfo() const { return ownerType_; }
    // The owner's class; typeid(void) for an unowned callable.
    std::type_index OwnerType() const {
        return ownerType_ ? std::type_index(*ownerType_) : std::type_index(typeid(void));
    }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        if (a.memberSize_ != 0 || b.memberSize_ != 0) {
            return a.memberSize_ == b.memberSize_ && a.owner_ == b.owner_ &&
                   std::memcmp(a.memberKey_, b.memberKey_, a.memberSize_) == 0;
        }
        return a.id_ == b.id_;
    }

  private:
    static std::uint64_t NextId() {
        static std::atomic<std::uint64_t> next{1};
        return next++;
    }

    template <class T>
    void TrackOwner(T* owner) {
        if constexpr (std::is_base_of_v<Object, T>) {
            if (owner) {
                ownerLife_ = Handle<T>(owner).lifeToken();
                tracked_ = true;
            }
        }
    }

    std::function<R(A...)> fn_;
    std::uint64_t id_ = 0;
    const void* owner_ = nullptr;
    const std::type_info* ownerType_ = nullptr;
    std::weak_ptr<char> ownerLife_;
    bool tracked_ = false;
    alignas(std::max_align_t) unsigned char memberKey_[2 * sizeof(void*)]{};
    std::size_t memberSize_ = 0;
};

}  // namespace eng
