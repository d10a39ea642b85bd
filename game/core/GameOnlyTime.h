#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"

// Counts the seconds of game time the player spends in each play-time category into
// PlayerData::GameTime. The panels set the category as they show:
//   0 main menu (also when the dress-up panel hides and when a city is entered from the world
//     map), 1 case selection, 2 world map, 3 loading panel, 4 dress-up panel.
// It also hosts the routine with which the loader delivers a picture loaded in the background.
// One object in the first scene.
class GameOnlyTime : public eng::Behaviour {
  public:
    static inline eng::Handle<GameOnlyTime> _instance;

    // The category counted; -1 counts none.
    int gametypeid = -1;

    // An id that is no category (below -1, above 5) is refused with an error.
    void ChangeGameTypeId(int id);

    // Loads `url` through the resource manager in the background and, once it has completed
    // with a picture, calls `action` (when set) with it as a sprite; a load that finds no
    // picture calls nothing. The reference this load takes is kept.
    void SetASprite(const std::string& url,
                    std::function<void(std::shared_ptr<eng::Sprite>)> action);

  protected:
    void Awake() override;
    void Start() override;

  private:
    eng::Routine CountPlayTime();
    eng::Routine WaitLoadAndSet(std::string url,
                                std::function<void(std::shared_ptr<eng::Sprite>)> action);
};
