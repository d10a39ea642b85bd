#pragma once

#include "engine/assets/detail/FrameGate.h"

namespace eng {

// An operation the caller polls once per frame until isDone(). Main thread.
class UnloadOperation {
  public:
    bool isDone() const { return gate_.Passed(); }
    float progress() const { return isDone() ? 1.0f : 0.0f; }

  private:
    detail::FrameGate gate_;
};

// Releases what the asset system keeps for assets nothing references any more. Objects
// themselves are freed by their last holder; what is left to release are the bundles'
// records of them. The work is done at once; the operation reports done from the next frame
// on (at once when no World runs).
UnloadOperation UnloadUnusedAssets();

}  // namespace eng
