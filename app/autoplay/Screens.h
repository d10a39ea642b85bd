#pragma once

#include <string>
#include <vector>

namespace eng {
class Node;
}

namespace app {

class Autoplay;

// How the driver plays one screen: `panel` is the name of the screen's root node; `play` looks
// at it, presses at most one button, and says whether the screen took this frame (pressed, or
// busy and waiting). A screen that lets the frame pass (a guide showing only a hand) leaves it to
// the screens below. Screens are tried top-most first.
struct ScreenPlay {
    std::string panel;
    bool (*play)(Autoplay& driver, eng::Node& root);
};

const std::vector<ScreenPlay>& Screens();

// The last city has its four stops passed.
bool CareerOver();

}  // namespace app
