#pragma once

#include <deque>

#include "engine/core/Handle.h"

namespace eng {
class Node;
}

namespace app {

class Autoplay;

// What the driver does on a visit to the main menu between shows, each through the menu's own
// button: claim what the milestone road offers, buy a suit in the shop when rich, dress up (a few
// items through the tabs and cells, then save), look at the ranking board.
enum class Errand { Road, Shop, Dress, Board };

// The plan of the current visit and where the errand in hand stands.
struct Visit {
    bool goBack = false;  // the city map: go back to the menu before the next show
    bool planned = false;
    bool leaving = false;  // Go Live is pressed: on the way to the city map
    std::deque<Errand> todo;
    int wears = 0;        // dress-up: items still to put on
    bool tabNext = true;  // dress-up: the next press opens a tab (else a cell)
    bool shopDone = false;
    int scrolls = 0;  // notches the road's or the shop's list was turned this visit
    // The node chosen for the next press, kept until it is pressed (a node must hold still for
    // a frame before the finger goes down on it).
    eng::Handle<eng::Node> aim;
};

// The screen handlers of the visit (see ScreenPlay).
bool PlayMenu(Autoplay& d, eng::Node& root);
bool PlayDress(Autoplay& d, eng::Node& root);
bool PlayShop(Autoplay& d, eng::Node& root);
bool PlayRoad(Autoplay& d, eng::Node& root);

}  // namespace app
