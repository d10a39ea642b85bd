#pragma once

#include <memory>

// One instance per class, created with T's default constructor on the first read of Instance();
// SetInstance replaces it. For plain objects that live for the whole process.
template <class T>
class SingleTon {
  public:
    static T& Instance() {
        auto& slot = Slot();
        if (!slot) slot = std::make_unique<T>();
        return *slot;
    }
    static void SetInstance(std::unique_ptr<T> value) { Slot() = std::move(value); }

  private:
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> instance;
        return instance;
    }
};
