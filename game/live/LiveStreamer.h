#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {
class Node;
}  // namespace eng

class RigPeopleItem;

// One streamer on the show's stage: the character of a People row, dressed piece by piece as the
// turns go. It lives on its own node under the stage's "peopleroot" and dies with it; every call
// does nothing once that node is gone. Main thread.
class LiveStreamer {
  public:
    // Builds the character of People row `peopleId` (its Body rig) under `parent`. A row or rig
    // that is missing gives a streamer that draws nothing (logged with the table and id).
    LiveStreamer(eng::Node& parent, int peopleId);

    eng::Node* node() const { return node_.get(); }
    int peopleId() const { return peopleId_; }

    // Who is shown and their initial outfit (the People row's dressing).
    void InitData(int peopleID, int defaultaniid);
    void DressBody();
    // The player's saved wardrobe outfit as the dressing map (drawn by DressBody); false, and the
    // People row's dressing kept, when nothing is saved.
    bool UseSavedOutfit();
    // Puts the People row's outfit over what is worn.
    void SetRig(int id);
    // Wears a DressUp piece and records it.
    void TakeOn(int id, bool isSave);
    void ClearAllSlotData();
    // Plays a move-animation: as the new default, or once over the default.
    bool SetAnimation(int AnimeId, bool setdefault);
    // Tints the character (grey while the other side is presented); `needani` tweens it 0.5 s.
    void SetColor(eng::Color color, bool needani);
    void SetRotate(float x, float y, float z);
    void SetShowBorder(bool bordershow);
    void PlayGuanghuan();

    // The pieces put on during this show, in order, and the last animation asked for.
    const std::vector<int>& Worn() const { return worn_; }
    int LastAnimation() const { return lastAnimation_; }
    RigPeopleItem* people() const { return people_.get(); }

  private:
    eng::Handle<eng::Node> node_;
    eng::Handle<RigPeopleItem> people_;
    int peopleId_ = 0;
    int lastAnimation_ = -1;
    std::vector<int> worn_;
};
