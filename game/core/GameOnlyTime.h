#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

// Counts the seconds of game time the player spends in each play-time category into
// PlayerData::GameTime. The panels set the category as they show:
//   0 main menu (also when the dress-up panel hides and when a city is entered from the world
//     map), 1 case selection, 2 world map, 3 loading panel, 4 dress-up panel.
// One object in the first scene.
class GameOnlyTime : public eng::Behaviour {
  public:
    static inline eng::Handle<GameOnlyTime> _instance;

    // The category counted; -1 counts none.
    int gametypeid = -1;

    // An id that is no category (below -1, above 5) is refused with an error.
    void ChangeGameTypeId(int id);

  protected:
    void Awake() override;
    void Start() override;

  private:
    eng::Routine CountPlayTime();
};
