#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace ResourceFramework {

class IResource;
class ResourceManager;

// Completion of an asynchronous load, shared by everyone awaiting the same resource.
// Continuations run on the main thread when the load completes (at once when it already has).
// A routine can wait for it: `co_await *awaiter` resumes once it is completed.
class ResourceAwaiter : public std::enable_shared_from_this<ResourceAwaiter> {
  public:
    bool IsCompleted() const { return m_IsCompleted; }
    // The loaded resource once completed; null before.
    const std::shared_ptr<IResource>& GetResult() const { return result; }
    ResourceAwaiter& GetAwaiter() { return *this; }
    void OnCompleted(std::function<void()> continuation);

    auto operator co_await() {
        return eng::Until([self = shared_from_this()] { return self->IsCompleted(); });
    }

  private:
    friend class ResourceManager;

    void SetResult(std::shared_ptr<IResource> value);

    bool m_IsCompleted = false;
    std::shared_ptr<IResource> result;
    std::vector<std::function<void()>> m_Continuation;
};

}  // namespace ResourceFramework
