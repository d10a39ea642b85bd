#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <type_traits>

namespace eng {

// Base of everything that can die while others still refer to it (nodes, components, assets).
// Killing an object makes every Handle to it read empty at once, even though its memory may be
// freed only later (nodes are freed at the end of the frame).
class Object {
  public:
    Object() : life_(std::make_shared<char>(0)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() {
        if (life_) NoteDeath();
    }

    bool IsAlive() const { return life_ != nullptr; }
    // Makes every handle to this object read empty. Called by the object's owner only.
    void Kill() {
        if (!life_) return;
        life_.reset();
        NoteDeath();
    }

    // How many objects have died so far (killed, or destroyed while alive). Code that checks
    // many handles every frame may skip the checks while this number has not changed.
    static std::uint64_t DeathCount() { return deaths_.load(std::memory_order_relaxed); }

  private:
    template <class>
    friend class Handle;
    static void NoteDeath() { deaths_.fetch_add(1, std::memory_order_relaxed); }

    std::shared_ptr<char> life_;
    inline static std::atomic<std::uint64_t> deaths_{0};
};

// A weak reference to an Object. Reads empty once the target is killed; never dangles.
// Copyable, cheap; compare with == on the target address.
template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : ptr_(target) {
        if (target) life_ = static_cast<const Object*>(target)->life_;
    }
    Handle(T& target) : Handle(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other)
        : life_(other.life_), ptr_(other.ptr_) {}

    T* get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return !life_.expired(); }
    void reset() { *this = Handle(); }

    // Identity of the target, alive or not (for lookups keyed by object).
    const void* address() const { return ptr_; }
    // The liveness token, for holders that track an object without its type.
    std::weak_ptr<char> lifeToken() const { return life_; }

    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }

  private:
    template <class>
    friend class Handle;
    std::weak_ptr<char> life_;
    T* ptr_ = nullptr;
};

// Downcast of a handle; empty when the target is gone or of another type.
template <class T, class U>
Handle<T> HandleCast(const Handle<U>& h) {
    return Handle<T>(dynamic_cast<T*>(h.get()));
}

}  // namespace eng
