#pragma once

#include <string>
#include <vector>

namespace eng {
class Node;
}

namespace app {

class Autoplay;

// How the driver plays one screen: `panel` is the name of the screen's root node; `play` looks
// at it and presses at most one button. Screens are tried top-most first; the first whose root
// is active is the one played this frame.
struct ScreenPlay {
    std::string panel;
    void (*play)(Autoplay& driver, eng::Node& root);
};

const std::vector<ScreenPlay>& Screens();

}  // namespace app
