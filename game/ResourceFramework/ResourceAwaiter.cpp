/*
 * Completes an awaiter: flag and result are set before the queued continuations run in the order
 * added, so each can already read GetResult.
 */
#include "game/ResourceFramework/ResourceAwaiter.h"

#include "game/ResourceFramework/IResource.h"

namespace ResourceFramework {

void ResourceAwaiter::OnCompleted(std::function<void()> continuation) {
    if (m_IsCompleted)
        continuation();
    else
        m_Continuation.push_back(std::move(continuation));
}

void ResourceAwaiter::SetResult(std::shared_ptr<IResource> value) {
    m_IsCompleted = true;
    result = std::move(value);
    // Moved out first, so the loop never walks the member list.
    const std::vector<std::function<void()>> continuations = std::move(m_Continuation);
    m_Continuation.clear();
    for (const auto& continuation : continuations) continuation();
}

}  // namespace ResourceFramework
