#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"

namespace eng {
class Image;
class Node;
}  // namespace eng

// The pictures of a panel that is kept while closed (it holds state a new instance would lose)
// but whose pictures are too large to keep: Release empties its images when it closes, Restore
// gives them back when it shows again, so a closed panel costs its nodes only.
//
// Release walks the panel's nodes along its template (by child name; nodes the panel made at
// run time are left alone) and empties every image that holds a picture. Restore gives each of
// those images the picture its template names, through the manager's assets, as a new instance
// would load it; a picture the panel set itself (none in the template) it sets again when shown.
// Afterwards the manager's caches let go of what no one else holds, as after an unload. Main
// thread; without a manager or a template both do nothing.
class PanelPictures {
  public:
    void Release(const std::string& templateUrl, eng::Node& panel);
    void Restore();
    bool released() const { return !released_.empty(); }

  private:
    // An emptied image and the picture its template names ("" when none).
    std::vector<std::pair<eng::Handle<eng::Image>, std::string>> released_;
};
