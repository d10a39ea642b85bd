#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {
class Node;
class RigGraphic;
}  // namespace eng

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

    // What the streamer wears, in the order put on, and its default animation id.
    const std::vector<int>& Worn() const { return worn_; }
    int DefaultAnimation() const { return defaultAnimation_; }
    int LastAnimation() const { return lastAnimation_; }

  private:
    eng::Handle<eng::Node> node_;
    eng::Handle<eng::RigGraphic> graphic_;
    int peopleId_ = 0;
    int defaultAnimation_ = -1;
    int lastAnimation_ = -1;
    std::vector<int> worn_;
};
