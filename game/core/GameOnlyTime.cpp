/*
 * Runs two kinds of routine on one scene object: an endless one that adds a second at a time to
 * the current category, and one per requested picture that waits for its load. Awake publishes the
 * object and the picture callback before Start begins the counting.
 */
#include "game/core/GameOnlyTime.h"

#include "engine/core/Log.h"
#include "game/ResourceFramework/IResource.h"
#include "game/ResourceFramework/Loader.h"
#include "game/ResourceFramework/ResourceAwaiter.h"
#include "game/ResourceFramework/ResourceManager.h"
#include "game/core/PlayerData.h"

void GameOnlyTime::Awake() {
    _instance = this;
    gametypeid = -1;
    // The callback looks the object up through the handle at each call instead of capturing it, so
    // it can outlive the object.
    ResourceFramework::Loader::startup.setASprite =
        [](const std::string& url, std::function<void(std::shared_ptr<eng::Sprite>)> action) {
            if (GameOnlyTime* host = _instance.get()) {
                host->SetASprite(url, std::move(action));
            } else {
                eng::Log::Error(url + ": the play-time service is gone; the picture is not loaded");
            }
        };
}

void GameOnlyTime::SetASprite(const std::string& url,
                              std::function<void(std::shared_ptr<eng::Sprite>)> action) {
    StartRoutine(WaitLoadAndSet(url, std::move(action)));
}

// Both parameters are taken by value because the routine goes on after SetASprite has returned.
eng::Routine GameOnlyTime::WaitLoadAndSet(
    std::string url, std::function<void(std::shared_ptr<eng::Sprite>)> action) {
    const std::shared_ptr<ResourceFramework::ResourceAwaiter> awaiter =
        ResourceFramework::ResourceManager::instance.LoadWithAwaiter(url);
    while (!awaiter->IsCompleted()) co_await eng::NextFrame();
    // A load that found nothing (the asset missing, or no picture) calls nothing: the callers
    // keep what they show.
    const std::shared_ptr<ResourceFramework::IResource>& resource = awaiter->GetResult();
    std::shared_ptr<eng::Sprite> sprite = resource ? resource->GetAsset<eng::Sprite>() : nullptr;
    if (sprite && action) action(std::move(sprite));
}

void GameOnlyTime::Start() {
    StartRoutine(CountPlayTime());
}

void GameOnlyTime::ChangeGameTypeId(int id) {
    // This range check is what lets CountPlayTime index GameTime unchecked; -1 passes and pauses
    // the counting.
    if (id < -1 || id >= static_cast<int>(PlayerData::GameTime.size())) {
        eng::Log::Error("GameOnlyTime.ChangeGameTypeId: no play-time category " +
                        std::to_string(id));
        return;
    }
    gametypeid = id;
}

eng::Routine GameOnlyTime::CountPlayTime() {
    while (true) {
        co_await eng::Wait(1.0f);
        // The category is read after the wait, so the full second goes to whichever is set then: a
        // change from 2 to 4 midway credits 4.
        if (gametypeid != -1) ++PlayerData::GameTime[static_cast<std::size_t>(gametypeid)];
    }
}
