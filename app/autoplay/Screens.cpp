#include "app/autoplay/Screens.h"

#include "app/autoplay/Autoplay.h"

namespace app {
namespace {

// The title screen: play as soon as the button can be pressed.
void PlayTitle(Autoplay& d, eng::Node& root) {
    d.Press(root, "bt_next");
}

}  // namespace

const std::vector<ScreenPlay>& Screens() {
    static const std::vector<ScreenPlay> screens{
        {"UiLoading", PlayTitle},
    };
    return screens;
}

}  // namespace app
